#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/StoreResult.h"

namespace velmora::store {

enum class ColumnType {
    Text,      // sized text: stored as typed, never null
    LongText,  // notes: sized as well, but wide
    Date,      // 'yyyy-MM-dd'
    Time,      // 'HH:mm:ss'
    Boolean,   // 0 or 1
    Integer,   // work tables
    Real,      // work tables
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;  // text columns only
};

struct ForeignKeyDef {
    QStringList columns;
    QString parent;
    QStringList parentColumns;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList key;  // empty for the work tables
    QList<ForeignKeyDef> foreignKeys;
};

// The name of the database file the program opens in its own folder.
inline constexpr const char* kDatabaseFileName = "VLMRA.mdb";

// Every table of a database file, parents before their dependents.
const QList<TableDef>& schemaTables();
const TableDef* findTable(const QString& name);

// The CREATE TABLE statements for schemaTables(), in order.
QStringList schemaStatements();

// States, provinces, territories and countries for tbStates.
const QStringList& statesAndCountries();

// Creates a new database file at path with every table, its keys, sizes and
// relationships, and tbStates filled. Refuses (Engine error) when a file is
// already there, and leaves no half-made file behind on failure.
StoreResult createDatabaseFile(const QString& path);

}  // namespace velmora::store
