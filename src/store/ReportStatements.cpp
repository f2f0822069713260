#include "store/ReportStatements.h"

namespace velmora::store::reportStatements {

namespace {

using dialect::byName;

// The leagues with a row in a table, by name. The table's key (or its
// index by league) answers EXISTS at its first entry: a report window
// fills its lists on every activation.
QString leaguesWithRowsIn(Engine engine, const QString& table)
{
    return QStringLiteral("SELECT tbLeague.League FROM tbLeague WHERE EXISTS "
                          "(SELECT 1 FROM %1 WHERE %1.League = tbLeague.League) ORDER BY %2")
        .arg(table, byName(engine, QStringLiteral("tbLeague.League")));
}

// The teams of a league (bound: league) with a row of their own in a table.
QString teamsWithRowsIn(Engine engine, const QString& table)
{
    return QStringLiteral("SELECT tbTeam.Team FROM tbTeam WHERE tbTeam.League = ? AND EXISTS "
                          "(SELECT 1 FROM %1 WHERE %1.League = tbTeam.League "
                          "AND %1.Team = tbTeam.Team) ORDER BY %2")
        .arg(table, byName(engine, QStringLiteral("tbTeam.Team")));
}

// Columns a statistics query adds to the row of its table from the
// player's roster row (alias r, joined with rosterJoin()), so that a
// heading needs no query of its own. A player without a roster row shows
// his roster key instead of a name.
QString rosterNameColumns()
{
    return QStringLiteral("r.Player IS NOT NULL AS RosterFound, r.FirstName AS RosterFirstName, "
                          "r.Initial AS RosterInitial, r.LastName AS RosterLastName");
}

QString rosterJoin(const QString& alias)
{
    return QStringLiteral("LEFT JOIN tbRoster r ON r.League = %1.League AND r.Team = %1.Team "
                          "AND r.Player = %1.Player")
        .arg(alias);
}

// The join and the column that give each row of a table of lines (alias
// s) its league's game length as LeagueInnings.
QString leagueInningsJoin()
{
    return QStringLiteral("LEFT JOIN tbLeague g ON g.League = s.League");
}

QString leagueInningsColumn()
{
    return QStringLiteral("g.Innings AS LeagueInnings");
}

}  // namespace

// ---- Directories -------------------------------------------------------------

QString leaguesWithTeams(Engine engine)
{
    return leaguesWithRowsIn(engine, QStringLiteral("tbTeam"));
}

QString leaguesWithFields(Engine engine)
{
    return leaguesWithRowsIn(engine, QStringLiteral("tbFields"));
}

QString leaguesWithPlayers(Engine engine)
{
    return leaguesWithRowsIn(engine, QStringLiteral("tbRoster"));
}

QString leagues(Engine engine)
{
    return QStringLiteral("SELECT * FROM tbLeague ORDER BY ")
           + byName(engine, QStringLiteral("League"));
}

QString teamsOfLeagueWithPlayers(Engine engine)
{
    return teamsWithRowsIn(engine, QStringLiteral("tbRoster"));
}

QString teamsOfLeague(Engine engine)
{
    return QStringLiteral("SELECT * FROM tbTeam WHERE League = ? ORDER BY ")
           + byName(engine, QStringLiteral("Team"));
}

QString fieldsOfLeague(Engine engine)
{
    return QStringLiteral("SELECT * FROM tbFields WHERE League = ? ORDER BY ")
           + byName(engine, QStringLiteral("Field"));
}

QString playersOfLeague(Engine engine)
{
    return QStringLiteral("SELECT * FROM tbRoster WHERE League = ? ORDER BY %1, %2")
        .arg(byName(engine, QStringLiteral("Player")), byName(engine, QStringLiteral("Team")));
}

QString playersOfTeam(Engine engine)
{
    return QStringLiteral("SELECT * FROM tbRoster WHERE League = ? AND Team = ? ORDER BY ")
           + byName(engine, QStringLiteral("Player"));
}

// ---- Schedules -----------------------------------------------------------------

QString leaguesWithGames(Engine engine)
{
    return leaguesWithRowsIn(engine, QStringLiteral("tbSchedule"));
}

QString teamsOfLeagueWithGames(Engine engine)
{
    return teamsWithRowsIn(engine, QStringLiteral("tbSchedule"));
}

// The two records of one game share date, field and time, so they come
// one after the other; the team's name only makes the order of those two
// fixed.
QString scheduleOfLeague(Engine engine)
{
    return QStringLiteral("SELECT * FROM tbSchedule WHERE League = ? ORDER BY Date, %1, Time, %2")
        .arg(byName(engine, QStringLiteral("Field")), byName(engine, QStringLiteral("Team")));
}

QString scheduleOfTeam(Engine engine)
{
    return QStringLiteral("SELECT * FROM tbSchedule WHERE League = ? AND Team = ? "
                          "ORDER BY Date, %1, Time, Game")
        .arg(byName(engine, QStringLiteral("Field")));
}

// Leader first; teams equal in games behind by percentage, then by name.
QString standingsRows(Engine engine)
{
    return QStringLiteral("SELECT Team, Wins, Losses, Pct, GamesBehind FROM %1 WHERE League = ? "
                          "ORDER BY GamesBehind DESC, Pct DESC, ")
           + byName(engine, QStringLiteral("Team"));
}

// ---- Statistics ----------------------------------------------------------------

QString linesTable(Lines lines)
{
    switch (lines) {
    case Lines::Batting:
        return QStringLiteral("tbBatting");
    case Lines::Pitching:
        return QStringLiteral("tbPitching");
    case Lines::Fielding:
        break;
    }
    return QStringLiteral("tbFielding");
}

// A league is listed once one of its teams has a line (a line's team is one
// of the league's, by the lines' foreign keys): the first line found by the
// table's index answers, not every line of the league.
QString leaguesWithLines(Engine engine, Lines lines)
{
    return QStringLiteral("SELECT tbLeague.League FROM tbLeague WHERE EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = tbLeague.League) ORDER BY %2")
        .arg(linesTable(lines), byName(engine, QStringLiteral("tbLeague.League")));
}

QString teamsWithLines(Engine engine, Lines lines)
{
    return QStringLiteral("SELECT tbTeam.Team FROM tbTeam WHERE tbTeam.League = ? AND EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = tbTeam.League "
                          "AND s.Team = tbTeam.Team) ORDER BY %2")
        .arg(linesTable(lines), byName(engine, QStringLiteral("tbTeam.Team")));
}

// Every line has its roster row (the lines' foreign key): the players are
// the team's roster rows that have a line.
QString playersWithLines(Engine engine, Lines lines)
{
    return QStringLiteral("SELECT tbRoster.Player FROM tbRoster "
                          "WHERE tbRoster.League = ? AND tbRoster.Team = ? AND EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = tbRoster.League "
                          "AND s.Team = tbRoster.Team AND s.Player = tbRoster.Player) "
                          "ORDER BY %2")
        .arg(linesTable(lines), byName(engine, QStringLiteral("tbRoster.Player")));
}

// The team's games of the schedule that have a line (a line's game is one
// of the schedule's, with its date and time).
QString gamesWithLines(Engine, Lines lines)
{
    return QStringLiteral("SELECT g.Game, g.Date, g.Time FROM tbSchedule g "
                          "WHERE g.League = ? AND g.Team = ? AND EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = g.League AND s.Team = g.Team "
                          "AND s.Game = g.Game) ORDER BY g.Date, g.Time, g.Game")
        .arg(linesTable(lines));
}

QString statisticsRows(Engine engine, Lines lines, Shape shape, bool everyPlayer)
{
    QString where = QStringLiteral("s.League = ? AND s.Team = ?");
    QString order;
    const QString byPlayer = byName(engine, QStringLiteral("s.Player"));
    const QString byDate = QStringLiteral("s.Date, s.Time, s.Game");
    switch (everyPlayer ? Shape::TeamSeasonPlayer : shape) {
    case Shape::TeamSeasonPlayer:
        order = byPlayer;
        break;
    case Shape::TeamSeasonGame:
        order = byDate;
        break;
    case Shape::PlayerSeasonByGame:
        where += QStringLiteral(" AND s.Player = ?");
        order = byDate;
        break;
    case Shape::GameByPlayer:
        where += QStringLiteral(" AND s.Game = ?");
        order = byPlayer;
        break;
    }
    if (everyPlayer)
        order = QStringLiteral("s.Player, ") + byDate;
    // Positions in alphabetical order within a player or a game.
    if (lines == Lines::Fielding && shape != Shape::TeamSeasonGame)
        order += QStringLiteral(", s.Position");
    // The pitching lines carry their league's game length (for the earned
    // run average), so that no other query is needed.
    const bool innings = lines == Lines::Pitching;
    return QStringLiteral("SELECT s.*, %1%2 FROM %3 s %4%5 WHERE %6 ORDER BY %7")
        .arg(rosterNameColumns(), innings ? QStringLiteral(", ") + leagueInningsColumn() : QString(),
             linesTable(lines), rosterJoin(QStringLiteral("s")),
             innings ? QStringLiteral(" ") + leagueInningsJoin() : QString(), where, order);
}

QString seasonSums(Engine engine, Lines lines, Shape shape, const QList<SummedCount>& counts)
{
    QStringList sums;
    QString joins;
    QString groups;
    for (const SummedCount& c : counts) {
        const QString column = dialect::quoted(engine, c.column);
        switch (c.sum) {
        case Sum::Value:
        case Sum::Thrice:
            sums << QStringLiteral("SUM(%1) AS %2")
                        .arg(dialect::storedCount(engine, QStringLiteral("s.") + column), column);
            break;
        case Sum::Flag:
            sums << QStringLiteral("SUM(CASE WHEN s.%1 <> 0 THEN 1 ELSE 0 END) AS %1").arg(column);
            break;
        case Sum::Rows:
            sums << QStringLiteral("COUNT(*) AS Appearances");
            break;
        }
    }
    // The pitching sums carry their league's game length, as the lines do.
    if (lines == Lines::Pitching) {
        sums << leagueInningsColumn();
        joins += QStringLiteral(" ") + leagueInningsJoin();
        groups += QStringLiteral(", g.Innings");
    }
    if (shape == Shape::TeamSeasonGame)
        return QStringLiteral("SELECT s.Team, s.Game, s.Date, s.Time, %1 FROM %2 s%3 "
                              "WHERE s.League = ? AND s.Team = ? "
                              "GROUP BY s.Team, s.Game, s.Date, s.Time%4 "
                              "ORDER BY s.Date, s.Time, s.Game")
            .arg(sums.join(QStringLiteral(", ")), linesTable(lines), joins, groups);
    const QString position = lines == Lines::Fielding ? QStringLiteral(", s.Position") : QString();
    return QStringLiteral("SELECT s.Team, s.Player%1, %2, %3 FROM %4 s %5%6 "
                          "WHERE s.League = ? AND s.Team = ? "
                          "GROUP BY s.Team, s.Player%1, r.Player, r.FirstName, r.Initial, r.LastName%7 "
                          "ORDER BY %8%1")
        .arg(position, sums.join(QStringLiteral(", ")), rosterNameColumns(), linesTable(lines),
             rosterJoin(QStringLiteral("s")), joins, groups,
             byName(engine, QStringLiteral("s.Player")));
}

QString leagueInnings(Engine)
{
    return QStringLiteral("SELECT Innings FROM tbLeague WHERE League = ?");
}

QString rosterName(Engine)
{
    return QStringLiteral("SELECT FirstName, Initial, LastName FROM tbRoster "
                          "WHERE League = ? AND Team = ? AND Player = ?");
}

// ---- Leaders -----------------------------------------------------------------

QStringList countSums(Engine engine, const QList<SummedCount>& counts)
{
    QStringList sums;
    for (const SummedCount& c : counts) {
        const QString column = dialect::quoted(engine, c.column);
        switch (c.sum) {
        case Sum::Value:
            sums << QStringLiteral("SUM(%1)").arg(dialect::storedCount(engine, column));
            break;
        case Sum::Thrice:
            sums << QStringLiteral("3 * SUM(%1)").arg(dialect::storedCount(engine, column));
            break;
        case Sum::Flag:
            sums << QStringLiteral("SUM(CASE WHEN %1 <> 0 THEN 1 ELSE 0 END)").arg(column);
            break;
        case Sum::Rows:
            sums << QStringLiteral("COUNT(*)");
            break;
        }
    }
    return sums;
}

QString leagueInningsValue(Engine engine)
{
    return QStringLiteral("COALESCE((SELECT %1 FROM tbLeague WHERE League = ?), 0)")
        .arg(dialect::storedCount(engine, QStringLiteral("Innings")));
}

QString leadersRows(Engine engine, const QString& rankColumn)
{
    return QStringLiteral("SELECT w.*, %1 FROM %2 w %3 WHERE w.League = ? "
                          "ORDER BY w.%4 DESC, %5, %6")
        .arg(rosterNameColumns(), QStringLiteral("%1"), rosterJoin(QStringLiteral("w")),
             dialect::quoted(engine, rankColumn), byName(engine, QStringLiteral("w.Player")),
             byName(engine, QStringLiteral("w.Team")));
}

// ---- Checks of a loaded league -----------------------------------------------

QString battingNotes(Engine)
{
    return QStringLiteral("SELECT Notes FROM tbBatting WHERE League = ? AND Team = ? AND Game = ? "
                          "AND Player = ?");
}

QString gameResults(Engine)
{
    return QStringLiteral("SELECT Team, Opponent, Game, RunsFor, RunsAgainst FROM tbSchedule "
                          "WHERE League = ?");
}

QString standingsTableRows(Engine)
{
    return QStringLiteral("SELECT Team, Wins, Losses FROM tbStandings");
}

}  // namespace velmora::store::reportStatements
