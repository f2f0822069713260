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

// The statements that set up who may write what in a league database (see
// LeagueAccess.h): the rule, then the rights of the league's two kinds of
// account. Run by createDatabase() for a server and by upgrade(), in their
// transaction, as the administrator. schema: see leagueAccess.
QStringList leagueRuleStatements(const QString& schema);
// The schema the connection works in, where the league's tables are; a
// name the rule cannot be written with is refused.
StoreResult leagueSchema(QSqlQuery& q, QString& schema);

// Brings a league database made by an earlier version of the program to
// this one's (its rule and its version), in one transaction, as its
// administrator: on error nothing is changed. from receives the version
// the database held. A database already of this version is made again the
// same (the rule's objects replaced); one of a newer version is refused.
StoreResult upgrade(const QString& url, int* from = nullptr);

// Adds a login account as a scorekeeper of a team of a league (or, with an
// empty team, as a secretary), or changes an account of this league to that
// kind, taking back what its other kind gave. url is the league database,
// opened by an account that may make roles. An existing account that is not
// one of this league's is refused, and left as it is. A password, when
// given, is set for the account: only its SCRAM verifier, made on this
// computer, reaches the server.
StoreResult addAccount(const QString& url, const QString& user, const QString& league,
                       const QString& team, const QString& password = {});

}  // namespace velmora::store::serverAdmin
