#include "store/NavigationQueries.h"

#include "store/Database.h"
#include "store/ScheduleTable.h"

namespace velmora::store {

bool NavigationQueries::anyRow(const Database& db, const char* table)
{
    // The name is one of the program's own tables, never the user's text.
    return db.hasRows(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table)));
}

bool NavigationQueries::leagueWithTeam(const Database& db)
{
    return db.hasRows(QStringLiteral(
        "SELECT 1 FROM tbLeague INNER JOIN tbTeam ON tbTeam.League = tbLeague.League LIMIT 1"));
}

bool NavigationQueries::leagueWithTeamAndField(const Database& db)
{
    return db.hasRows(QStringLiteral(
        "SELECT 1 FROM tbLeague INNER JOIN tbTeam ON tbTeam.League = tbLeague.League "
        "WHERE EXISTS (SELECT 1 FROM tbFields WHERE tbFields.League = tbLeague.League) LIMIT 1"));
}

bool NavigationQueries::playedGameWithPlayers(const Database& db)
{
    return db.hasRows(
        QStringLiteral(
            "SELECT 1 FROM tbSchedule "
            "INNER JOIN tbTeam ON tbTeam.League = tbSchedule.League AND tbTeam.Team = tbSchedule.Team "
            "INNER JOIN tbLeague ON tbLeague.League = tbTeam.League WHERE ")
        + ScheduleTable::playedGame(ScheduleTable::kTable)
        + QStringLiteral(" AND EXISTS (SELECT 1 FROM tbRoster WHERE tbRoster.League = tbSchedule.League "
                         "AND tbRoster.Team = tbSchedule.Team) LIMIT 1"));
}

}  // namespace velmora::store
