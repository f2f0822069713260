#include "store/PublicRecords.h"

#include "store/ReportQuery.h"

namespace velmora::store {

namespace {

// Only the columns the public may see: never Notes, NotesII or any column
// of an address, telephone or birth date.
const QString kGames = QStringLiteral(
    "SELECT Team, Opponent, Field, HomeVisitors, Game, Date, RunsFor, RunsAgainst "
    "FROM tbSchedule WHERE League = ? "
    "ORDER BY Date, Field COLLATE NOCASE, Field, Time, Team COLLATE NOCASE, Team");
const QString kPlayers = QStringLiteral(
    "SELECT Team, Player, FirstName, Initial, LastName, Number FROM tbRoster WHERE League = ? "
    "ORDER BY Team COLLATE NOCASE, Team, Player COLLATE NOCASE, Player");
const QString kTeams = QStringLiteral(
    "SELECT Team FROM tbTeam WHERE League = ? ORDER BY Team COLLATE NOCASE, Team");
const QString kLeaguesWithGames = QStringLiteral(
    "SELECT DISTINCT tbLeague.League FROM tbLeague "
    "INNER JOIN tbSchedule ON tbSchedule.League = tbLeague.League "
    "ORDER BY tbLeague.League COLLATE NOCASE, tbLeague.League");
// A game in which a player fielded at two positions counts once.
const QString kFieldingGames = QStringLiteral(
    "SELECT Player, COUNT(*) AS Games FROM "
    "(SELECT DISTINCT Player, Team, Game FROM tbFielding WHERE League = ?) AS played "
    "GROUP BY Player");

StoreResult failedRead(const QString& what)
{
    return StoreResult::engine(QStringLiteral("The %1 could not be read.").arg(what));
}

}  // namespace

StoreResult PublicRecords::games(const Database& db, const QString& league, QList<Game>& out)
{
    out.clear();
    ReportQuery q(db, kGames, {league});
    if (!q.ok())
        return failedRead(QStringLiteral("schedule"));
    const int team = q.column("Team");
    const int opponent = q.column("Opponent");
    const int field = q.column("Field");
    const int side = q.column("HomeVisitors");
    const int game = q.column("Game");
    const int date = q.column("Date");
    const int runsFor = q.column("RunsFor");
    const int runsAgainst = q.column("RunsAgainst");
    while (q.next()) {
        Game g;
        g.team = q.text(team);
        g.opponent = q.text(opponent);
        g.field = q.text(field);
        g.home = q.text(side) == QLatin1String("Home");
        g.game = GameText(q.text(game));
        g.date = QDate::fromString(q.text(date).left(10), Qt::ISODate);
        if (!g.date.isValid())
            g.date = g.game.date();
        g.time = g.game.time();
        g.runsFor = q.integer(runsFor);
        g.runsAgainst = q.integer(runsAgainst);
        g.played = g.runsFor > 0 || g.runsAgainst > 0;
        out.append(std::move(g));
    }
    return StoreResult::success();
}

StoreResult PublicRecords::players(const Database& db, const QString& league, QList<Player>& out)
{
    out.clear();
    ReportQuery q(db, kPlayers, {league});
    if (!q.ok())
        return failedRead(QStringLiteral("rosters"));
    const int team = q.column("Team");
    const int player = q.column("Player");
    const int first = q.column("FirstName");
    const int initial = q.column("Initial");
    const int last = q.column("LastName");
    const int number = q.column("Number");
    while (q.next())
        out.append({q.text(team), q.text(player), q.text(first), q.text(initial), q.text(last),
                    q.text(number)});
    return StoreResult::success();
}

StoreResult PublicRecords::teams(const Database& db, const QString& league, QStringList& out)
{
    out.clear();
    ReportQuery q(db, kTeams, {league});
    if (!q.ok())
        return failedRead(QStringLiteral("teams"));
    while (q.next())
        out.append(q.text(0));
    return StoreResult::success();
}

StoreResult PublicRecords::leaguesWithGames(const Database& db, QStringList& out)
{
    out.clear();
    ReportQuery q(db, kLeaguesWithGames);
    if (!q.ok())
        return failedRead(QStringLiteral("leagues"));
    while (q.next())
        out.append(q.text(0));
    return StoreResult::success();
}

StoreResult PublicRecords::fieldingGames(const Database& db, const QString& league,
                                         QHash<QString, int>& out)
{
    out.clear();
    ReportQuery q(db, kFieldingGames, {league});
    if (!q.ok())
        return failedRead(QStringLiteral("fielding games"));
    while (q.next())
        out.insert(q.text(0), q.integer(1));
    return StoreResult::success();
}

}  // namespace velmora::store
