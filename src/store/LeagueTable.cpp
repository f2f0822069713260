/*
 * Builds the league lists and the one-league record over tbLeague. Each list is a ListQuery whose
 * SQL holds no ORDER BY: byName is League, so ListQuery::text() appends the engine's case-blind
 * order, and none binds a value. The record methods hand the table's name to RecordSet, and the
 * name check goes to the shared refuseNameVariant with no scope, so every league's name is
 * compared.
 */
#include "store/LeagueTable.h"

#include "store/NameCheck.h"
#include "store/ScheduleTable.h"

namespace velmora::store {

const QString LeagueTable::kTable = QStringLiteral("tbLeague");

namespace {
// Every list of leagues goes by name, alphabetically without regard to
// case; names that differ only in case (possible in files made before they
// were refused) keep a fixed order.
const QString kLeague = QStringLiteral("League");
}  // namespace

ListQuery LeagueTable::all()
{
    return {QStringLiteral("SELECT League FROM tbLeague"), kLeague, {}, kLeague};
}

ListQuery LeagueTable::withTeams()
{
    return {QStringLiteral("SELECT League FROM tbLeague WHERE EXISTS "
                           "(SELECT 1 FROM tbTeam WHERE tbTeam.League = tbLeague.League)"),
            kLeague,
            {},
            kLeague};
}

ListQuery LeagueTable::withTeamsAndFields()
{
    return {QStringLiteral("SELECT League FROM tbLeague WHERE EXISTS "
                           "(SELECT 1 FROM tbTeam WHERE tbTeam.League = tbLeague.League) "
                           "AND EXISTS (SELECT 1 FROM tbFields WHERE tbFields.League = tbLeague.League)"),
            kLeague,
            {},
            kLeague};
}

ListQuery LeagueTable::withScheduledGames()
{
    // The join to tbTeam counts only games whose team has a row in that league, so a schedule row
    // for a team missing from tbTeam does not list the league.
    return {QStringLiteral("SELECT League FROM tbLeague WHERE EXISTS "
                           "(SELECT 1 FROM tbSchedule INNER JOIN tbTeam ON tbTeam.League = tbSchedule.League "
                           "AND tbTeam.Team = tbSchedule.Team WHERE tbTeam.League = tbLeague.League)"),
            kLeague,
            {},
            kLeague};
}

ListQuery LeagueTable::withPlayedGamesAndPlayers()
{
    // The played-game test and the roster test both apply to the same joined team, so the league
    // needs one team that has both a played game and roster players.
    return {QStringLiteral("SELECT League FROM tbLeague WHERE EXISTS "
                           "(SELECT 1 FROM tbSchedule INNER JOIN tbTeam ON tbTeam.League = tbSchedule.League "
                           "AND tbTeam.Team = tbSchedule.Team WHERE tbTeam.League = tbLeague.League AND ")
                + ScheduleTable::playedGame(ScheduleTable::kTable)
                + QStringLiteral(" AND EXISTS (SELECT 1 FROM tbRoster WHERE tbRoster.League = tbTeam.League "
                                 "AND tbRoster.Team = tbTeam.Team))"),
            kLeague,
            {},
            kLeague};
}

RecordSet LeagueTable::load(const Database& db, const QString& league)
{
    return RecordSet::dynaset(db, kTable, QStringLiteral("WHERE League = ?"), {league});
}

RecordSet LeagueTable::newRecord(const Database& db)
{
    return RecordSet::newRow(db, kTable);
}

StoreResult LeagueTable::refuseNameVariant(const Database& db, const QString& league,
                                           const QString& loadedName)
{
    // With no scope columns or values, the check reads the League column of every row of tbLeague.
    return store::refuseNameVariant(db, kTable, kLeague, {}, {}, league, loadedName);
}

}  // namespace velmora::store
