#pragma once

#include <QList>
#include <QString>

#include "store/Dialect.h"

namespace velmora::store {

// One statement of the program, by a name that says what it is for, as
// the engine runs it.
struct CataloguedStatement {
    QString name;
    QString text;
};

// Every statement the store runs against the program's tables, built by
// the same functions the program calls, with representative arguments
// where a statement varies (each table of game lines, each shape of a
// report, each leaders ranking): the reports' statements, the lists, the
// navigation questions, the table classes' reads and checks, the work
// tables' fills and reads. Values are never part of a statement: each is
// a ? to be bound.
QList<CataloguedStatement> statementCatalogue(Engine engine);

}  // namespace velmora::store
