#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "store/Dialect.h"

namespace velmora::store {

class Database;

// The query that fills a list: one column of each row, in the query's
// order, with the user's values bound to its ? placeholders.
struct ListQuery {
    QString sql;
    QString column;
    QVariantList binds;
    // A name column the rows are ordered by, alphabetically without regard
    // to letter case (dialect::byName()), after what sql holds; empty when
    // sql holds its whole order.
    QString byName = {};

    // The statement as the engine runs it.
    QString text(Engine engine) const;

    // The column of every row, read into a record set of its own. A failing
    // query reports through the database's failure handler and gives no
    // entries.
    QStringList entries(const Database& db) const;
    // Whether the query yields a row.
    bool hasRows(const Database& db) const;
};

}  // namespace velmora::store
