#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/Dialect.h"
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

// The version of the tables this program makes and works with. 1: the files
// and server databases made before the version was written down (a file is
// still read and written as it is; a server database must be upgraded, see
// serverAdmin::upgrade()). 2: the server's rule of who may write what made
// unbreakable (see LeagueAccess.h). A database of a newer version is never
// used.
inline constexpr int kSchemaVersion = 2;

// The name of the database file the program opens in its own folder.
inline constexpr const char* kDatabaseFileName = "VLMRA.mdb";

// Every table of a database file, parents before their dependents.
const QList<TableDef>& schemaTables();
const TableDef* findTable(const QString& name);

// The CREATE TABLE and CREATE INDEX statements for schemaTables(), in
// order, in the engine's spelling.
QStringList schemaStatements(Engine engine = Engine::SQLite);
// The indexes that find a team's or a field's games at a date and time
// (made with the tables; an upgrade makes them where they are missing).
QStringList scheduleTimeIndexes(Engine engine, bool whereMissing = false);
// The report work tables (standings, leaders) as tables of one
// connection's own, made on every connection the program opens: what one
// user's report writes there no other user sees.
QStringList workTableStatements(Engine engine);
// Whether a table is one of the report work tables.
bool isWorkTable(const TableDef& table);

// States, provinces, territories and countries for tbStates.
const QStringList& statesAndCountries();

// Creates a new database file at path with every table, its keys, sizes and
// relationships, and tbStates filled. Refuses (Engine error) when a file is
// already there, and leaves no half-made file behind on failure.
StoreResult createDatabaseFile(const QString& path);
// The same for a file path or a server's connection URL. On a server the
// database must exist and hold no table of the program's; the tables are
// made in one transaction, so a failure leaves the database as it was.
StoreResult createDatabase(const QString& where);

}  // namespace velmora::store
