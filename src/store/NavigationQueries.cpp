/*
 * Each navigation question is one fixed SELECT 1 … LIMIT 1 text, and Database::hasRows() reports
 * whether it returned a row. The same helpers and constants feed both the question methods and
 * statements(), so the catalogue lists exactly the text each question runs. statements() ignores
 * its engine argument because these texts are the same for every engine.
 */
#include "store/NavigationQueries.h"

#include "store/Database.h"
#include "store/ScheduleTable.h"

namespace velmora::store {

namespace {

// The name is one of the program's own tables, never the user's text.
QString anyRowStatement(const char* table)
{
    return QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table));
}

const QString kLeagueWithTeam = QStringLiteral(
    "SELECT 1 FROM tbLeague INNER JOIN tbTeam ON tbTeam.League = tbLeague.League LIMIT 1");

// The EXISTS test keeps a league's several fields from repeating its rows; a league with teams but
// no field gives no row.
const QString kLeagueWithTeamAndField = QStringLiteral(
    "SELECT 1 FROM tbLeague INNER JOIN tbTeam ON tbTeam.League = tbLeague.League "
    "WHERE EXISTS (SELECT 1 FROM tbFields WHERE tbFields.League = tbLeague.League) LIMIT 1");

QString playedGameWithPlayersStatement()
{
    // The two joins count a game only when its team and that team's league exist; the roster
    // EXISTS further requires the game's own team in that league to have a player.
    return QStringLiteral(
               "SELECT 1 FROM tbSchedule "
               "INNER JOIN tbTeam ON tbTeam.League = tbSchedule.League AND tbTeam.Team = tbSchedule.Team "
               "INNER JOIN tbLeague ON tbLeague.League = tbTeam.League WHERE ")
           + ScheduleTable::playedGame(ScheduleTable::kTable)
           + QStringLiteral(" AND EXISTS (SELECT 1 FROM tbRoster WHERE tbRoster.League = tbSchedule.League "
                            "AND tbRoster.Team = tbSchedule.Team) LIMIT 1");
}

}  // namespace

bool NavigationQueries::anyRow(const Database& db, const char* table)
{
    return db.hasRows(anyRowStatement(table));
}

bool NavigationQueries::leagueWithTeam(const Database& db)
{
    return db.hasRows(kLeagueWithTeam);
}

bool NavigationQueries::leagueWithTeamAndField(const Database& db)
{
    return db.hasRows(kLeagueWithTeamAndField);
}

bool NavigationQueries::playedGameWithPlayers(const Database& db)
{
    return db.hasRows(playedGameWithPlayersStatement());
}

QList<CataloguedStatement> NavigationQueries::statements(Engine)
{
    QList<CataloguedStatement> out;
    // One entry per table, labelled "any row of" and the table name, so there are eight such
    // entries ahead of the three join questions.
    for (const char* table : {"tbLeague", "tbTeam", "tbFields", "tbRoster", "tbSchedule",
                              "tbBatting", "tbPitching", "tbFielding"})
        out.append({QStringLiteral("any row of ") + QLatin1String(table), anyRowStatement(table)});
    out.append({QStringLiteral("league with a team"), kLeagueWithTeam});
    out.append({QStringLiteral("league with a team and a field"), kLeagueWithTeamAndField});
    out.append({QStringLiteral("played game with players"), playedGameWithPlayersStatement()});
    return out;
}

}  // namespace velmora::store
