#pragma once

#include <QString>
#include <QStringList>

namespace velmora::store::leagueAccess {

// Who may write what in a league database on a PostgreSQL server, enforced
// by the server itself, whatever statement reaches it:
//
// - a secretary (a member of the group role "<database>_secretary", or the
//   administrator who made the database) reads and writes everything;
// - a team's scorekeeper (a member of "<database>_scorekeeper" listed in
//   velmora_scorekeepers for his league and team) reads everything and
//   writes only his team's batting, pitching and fielding lines and his own
//   row of his team's games (runs and result notes); the opponent's row of
//   the game becomes its mirror on the server, its notes stay its own;
// - anyone else writes nothing.
//
// The checks are functions that run as their owner with a fixed search path
// (pg_catalog, the league's schema, pg_temp last), name every table with its
// schema, and ask session_user, which SET ROLE does not change. A listing
// removed (by a team's deletion, say) leaves its account writing nothing.
//
// Scorekeepers hold no table-wide right to change or delete rows (only
// INSERT and per-column UPDATE): LOCK TABLE beyond ROW EXCLUSIVE, TRUNCATE
// and DELETE are refused them, and they delete their own lines through
// velmora_delete_line().

// The statements that set the rule up, or replace an earlier one, in the
// league database: run as its administrator, inside one transaction, after
// the program's tables exist. schema is the name of the schema that holds
// the tables (letters, digits and underscores only; see safeSchemaName()).
QStringList ruleStatements(const QString& schema);
// The statements that make the league's two group roles where they are
// missing and give them their rights on the tables, taking back any other
// right they held: run by ruleStatements()'s caller, and again before an
// account is added (a database copied from another one gets its own).
QStringList grantStatements();
// Whether a schema name can be written into the rule's functions as it is.
bool safeSchemaName(const QString& schema);

// The statement that deletes one of the game lines as the scorekeeper may:
// bound to the table's name and the row's id; yields the number of rows
// deleted (0: the row is gone). Refused with insufficient_privilege for a
// row of a team the account may not write.
QString deleteLineStatement();
// A query, bound to a league and a team, whose one value tells whether the
// connected account may write that team's rows.
QString mayWriteQuery();

// The channel on which the server tells every connected program of a stored
// or deleted row; the payload is JSON: {"table", "op" (I, U or D), "rowid",
// "league"}.
inline constexpr const char* kChangeChannel = "velmora_changed";

}  // namespace velmora::store::leagueAccess
