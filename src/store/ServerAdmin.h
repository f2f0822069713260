#pragma once

#include <QString>

#include "store/StoreResult.h"

#include <functional>

class QSqlQuery;

namespace velmora::store::serverAdmin {

// Work on a PostgreSQL server as its administrator, given by a connection
// URL to any database of the server (usually "postgres").

// Runs work on a connection of its own to the server database at url (as
// the account the URL names), and closes it.
StoreResult onConnection(const QString& url, const std::function<StoreResult(QSqlQuery&)>& work);

// Makes a new, empty database on the server, ordering text by character
// codes ("C") as the program does; url receives the new database's URL.
StoreResult createDatabase(const QString& adminUrl, const QString& name, QString* url = nullptr);
// Removes a database, ending the connections still open on it.
StoreResult dropDatabase(const QString& adminUrl, const QString& name);

// The statements that make a league database's two kinds of account, run by
// createDatabase() for a server, in its transaction: the group roles
// "<database>_secretary" (reads and writes everything) and
// "<database>_scorekeeper" (reads everything; writes only the batting,
// pitching and fielding lines of his own team and the results of its
// games), the table of which team each scorekeeper keeps, and the row-level
// security policies and checks that make the server itself refuse anything
// else.
QStringList accountStatements();

// Adds a login account as a scorekeeper of a team of a league (or, with an
// empty team, as a secretary). url is the league database, opened by an
// account that may make roles. A password, when given, is set for the
// account; it is sent to the server only.
StoreResult addAccount(const QString& url, const QString& user, const QString& league,
                       const QString& team, const QString& password = {});

}  // namespace velmora::store::serverAdmin
