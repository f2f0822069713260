#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "store/StoreResult.h"

class QSqlError;

namespace velmora::store {

struct ColumnDef;

// The two engines a league's data can live on: a file of its own, or a
// database on a PostgreSQL server shared by the league's scorekeepers.
enum class Engine { SQLite, PostgreSQL };

// Where the data lives: a file path, or a server database given as a
// PostgreSQL connection URL
//   postgresql://user@host:port/database?sslmode=require
// (also postgres://; host may be a socket folder given as ?host=/path).
// A password in the URL is kept for the connection only: text() and
// display() never show it.
struct Location {
    Engine engine = Engine::SQLite;
    QString path;      // the file, for SQLite
    QString host;      // empty: the default socket
    int port = -1;     // -1: the default port
    QString database;
    QString user;
    QString password;
    QString options;   // libpq options, "key=value;..." (sslmode, connect_timeout, ...)

    // A path or a URL, as the user gave it. A text that starts with
    // postgresql:// or postgres:// is a server; anything else is a file.
    static Location parse(const QString& text);
    static bool isServerUrl(const QString& text);
    bool isServer() const { return engine == Engine::PostgreSQL; }
    // The location as a path or a URL, without the password.
    QString text() const;
    // A path or URL as the user gave it, fit to show in a message or a log:
    // a URL loses its password. Everything that shows a location the user
    // typed goes through here.
    static QString shown(const QString& text);
    // For the window caption and messages: the file's path, or
    // "league on host" for a server.
    QString display() const;
};

// Everything the two engines spell differently, in one place. A statement
// is built for the engine it runs on where it is written, with the helpers
// below for what the engines spell differently (a case-blind order, a
// count stored as text, a quoted name); the text is then run as it is.
namespace dialect {

// Qt's driver name.
QString driver(Engine engine);
// A value as the engine's driver binds it (the server has no booleans in
// the program's tables: they are small integers there, as in the file).
QVariant bindable(Engine engine, const QVariant& value);

// Statements run on every new connection before anything else.
QStringList sessionStatements(Engine engine, int busyTimeoutMs);
// The statement that begins a unit of work that writes: one that takes the
// file's write lock at once, or, on the server, a unit that sees what other
// users committed before each of its statements. There, a row is written
// only as it was read (RecordSet), two rows of one key are refused by the
// keys, and the checks that read other rows take a lock first
// (lockGameTime): users who write different rows never refuse each other.
QString beginWrite(Engine engine);
// The statement that begins a report's refill of its work tables: the same
// as beginWrite() on the file; on the server, a plain unit (the work tables
// are the connection's own).
QString beginReport(Engine engine);
// A query of the version of the tables a database holds (one value; no row,
// or 0, for a database made before the version was written down).
QString versionQuery(Engine engine);
// The statements that write the version into a database.
QStringList versionStatements(Engine engine, int version);
// A statement, bound to a game's date-and-time prefix, that a save runs
// before it checks whether a team or field is already busy at that time,
// so that two saves of clashing games cannot both pass their checks; empty
// where the unit of work itself keeps other saves out (the file's write
// lock, taken when the unit begins).
QString lockGameTime(Engine engine);
// A query of the names of every table (one column).
QString tablesQuery(Engine engine);
// A query of every column of every table, in one answer (a connection made
// anew reads them all at once, not table by table): "tbl", "name", "type"
// (the declared type, with its size where it has one) and "size" (the
// server's size of a text column), ordered by table.
QString columnsQuery(Engine engine);
// The defined size of a column from its declared type and the size column
// of columnsQuery() (0 when none).
int declaredSize(Engine engine, const QString& type, const QVariant& length);
// A column's definition in CREATE TABLE.
QString columnDefinition(Engine engine, const ColumnDef& column);
// A table or column name as the engine's catalogue spells it.
QString name(Engine engine, const QString& name);
// A unique index's expression for a name that is one name whatever its
// letter case.
QString caseBlindKey(Engine engine, const QString& column);
// A table or column name in double quotes, as the engine's catalogue
// spells it (the server's names are lower case).
QString quoted(Engine engine, const QString& name);
// An expression compared or ordered without regard to the letters A to Z's
// case: "X COLLATE NOCASE" on the file, lower(X) on the server.
QString caseBlind(Engine engine, const QString& expression);
// The order of a name column as the lists and reports show names:
// alphabetical without regard to case, names that differ only in case in a
// fixed order ("X COLLATE NOCASE, X").
QString byName(Engine engine, const QString& column);
// A count stored as text read as a whole number: an empty text reads 0 on
// both engines (the file's CAST gives 0; the server's would refuse it).
QString storedCount(Engine engine, const QString& expression);
// The file engine's own checks and settings (a server has none of them):
// the check of every page and index of the file, the check of every row's
// relationships, the cheapest read of the file's header (it finds a file
// moved, damaged or locked), the page cache in kibibytes, and relationships
// enforced on the connection.
QString fileQuickCheck();
QString fileRelationshipCheck();
QString fileHeaderRead();
QString filePageCache(int kibibytes);
QString fileRelationshipsEnforced();
// The server's tables carry a row id of their own, as the file's tables
// have one built in; empty for the file.
QString rowIdDefinition(Engine engine);
// Whether two values are the same, nulls alike: "X IS ?" / "X IS NOT
// DISTINCT FROM ?".
QString sameValue(Engine engine, const QString& column);
// Makes an INSERT return the new row's id (the server's driver gives none).
QString returningRowId(Engine engine, const QString& insert);
// "CREATE TEMP TABLE" prefix for a connection's own work table.
QString temporaryTable(Engine engine);

// Sorts an engine's error into the kinds the program tells apart.
StoreResult classify(Engine engine, const QSqlError& error);

}  // namespace dialect

}  // namespace velmora::store
