#pragma once

#include <QString>
#include <memory>

class QSqlQuery;

namespace velmora::store {

class Database;

// The statements a connection keeps prepared for the next run of the same
// text. Qt's driver prepares a statement with bound values, runs it and
// deallocates it again: on a server three trips there and back. A query
// taken here and given back after a good run stays prepared on its
// connection, so that the next statement of the same text (the same
// report filled again) is one trip; the file engine is spared parsing it
// again. What a connection holds goes with it (Database drops it before
// the connection closes or is made anew); a query given back after that
// is dropped.
namespace preparedStatements {

// A query to run sql with bound values on the connection db uses now
// (forward only): one held prepared for the same text when there is one,
// else a new one. withValues: the statement has values to bind (on the
// server only such statements are prepared; the others run as they are).
// The query is the caller's until given back. Ask after db.connection()
// may have made a lost connection anew (take() asks it itself).
std::unique_ptr<QSqlQuery> take(const Database& db, const QString& sql, bool withValues);
// Gives a query of take() back. keep: it ran well and its rows were read
// as far as wanted; it then stays prepared for the next take() of its
// text on its connection, while that connection is the one in use.
void giveBack(std::unique_ptr<QSqlQuery> query, bool keep);
// Whether query was taken already prepared for text (the engine's
// spelling): Database::execute() then runs it without preparing it again.
bool isPreparedFor(const QSqlQuery& query, const QString& text);
// Drops every query held for the connection of that name in Qt's
// registry, before it closes; queries of it given back later are dropped.
void forget(const QString& connectionName);
// How many statements are held prepared for the connection db uses now.
int held(const Database& db);

}  // namespace preparedStatements

}  // namespace velmora::store
