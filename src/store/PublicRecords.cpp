/*
 * Reads only the public columns of a league's schedule, rosters, teams and fielding. Each read
 * builds its statement for the engine in use, runs it through ReportQuery with the league bound to
 * its one placeholder, and copies the rows into the caller's container. That container is cleared
 * first, so after a failure it stays empty. statements() builds its texts with the same helpers,
 * so the catalogue shows what actually runs. Orders by name go through dialect::byName() for the
 * engine.
 */
#include "store/PublicRecords.h"

#include "store/Database.h"
#include "store/ReportQuery.h"

namespace velmora::store {

namespace {

// Only the columns the public may see: never Notes, NotesII or any column
// of an address, telephone or birth date.
QString gamesStatement(Engine engine)
{
    // Sorting by date, then field, then time puts the two rows of a game next to each other, since
    // both share those values; team breaks the tie between them.
    return QStringLiteral("SELECT Team, Opponent, Field, HomeVisitors, Game, Date, RunsFor, RunsAgainst "
                          "FROM tbSchedule WHERE League = ? ORDER BY Date, %1, Time, %2")
        .arg(dialect::byName(engine, QStringLiteral("Field")),
             dialect::byName(engine, QStringLiteral("Team")));
}

QString playersStatement(Engine engine)
{
    return QStringLiteral("SELECT Team, Player, FirstName, Initial, LastName, Number FROM tbRoster "
                          "WHERE League = ? ORDER BY %1, %2")
        .arg(dialect::byName(engine, QStringLiteral("Team")),
             dialect::byName(engine, QStringLiteral("Player")));
}

QString teamsStatement(Engine engine)
{
    return QStringLiteral("SELECT Team FROM tbTeam WHERE League = ? ORDER BY ")
           + dialect::byName(engine, QStringLiteral("Team"));
}

// Each league once: grouped by its name, which the order may then fold.
QString leaguesWithGamesStatement(Engine engine)
{
    // The join yields one row per schedule row; GROUP BY reduces that to one row per league, so a
    // league with thirty schedule rows appears once.
    return QStringLiteral("SELECT tbLeague.League FROM tbLeague "
                          "INNER JOIN tbSchedule ON tbSchedule.League = tbLeague.League "
                          "GROUP BY tbLeague.League ORDER BY ")
           + dialect::byName(engine, QStringLiteral("tbLeague.League"));
}

// A game in which a player fielded at two positions counts once.
QString fieldingGamesStatement(Engine)
{
    // The inner DISTINCT keeps one row per player, team and game. A player with rows at two
    // positions in the same game therefore counts once. Grouping only by Player adds up his games
    // over all his teams in the league.
    return QStringLiteral("SELECT Player, COUNT(*) AS Games FROM "
                          "(SELECT DISTINCT Player, Team, Game FROM tbFielding WHERE League = ?) AS played "
                          "GROUP BY Player");
}

StoreResult failedRead(const QString& what)
{
    return StoreResult::engine(QStringLiteral("The %1 could not be read.").arg(what));
}

}  // namespace

QList<CataloguedStatement> PublicRecords::statements(Engine engine)
{
    return {{QStringLiteral("public games"), gamesStatement(engine)},
            {QStringLiteral("public players"), playersStatement(engine)},
            {QStringLiteral("public teams"), teamsStatement(engine)},
            {QStringLiteral("public leagues with games"), leaguesWithGamesStatement(engine)},
            {QStringLiteral("public fielding games"), fieldingGamesStatement(engine)}};
}

StoreResult PublicRecords::games(const Database& db, const QString& league, QList<Game>& out)
{
    out.clear();
    ReportQuery q(db, gamesStatement(db.engine()), {league});
    if (!q.ok())
        return failedRead(QStringLiteral("schedule"));
    // Column positions are looked up by name once, before the loop, and then used for every row.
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
        // Any value other than exactly "Home" is treated as the visiting side.
        g.home = q.text(side) == QLatin1String("Home");
        g.game = GameText(q.text(game));
        // Only the first ten characters are parsed, so a stored text with a time after the date
        // still reads as a date.
        g.date = QDate::fromString(q.text(date).left(10), Qt::ISODate);
        // When the column does not parse, the date comes from the game text, which also supplies
        // the time.
        if (!g.date.isValid())
            g.date = g.game.date();
        g.time = g.game.time();
        g.runsFor = q.integer(runsFor);
        g.runsAgainst = q.integer(runsAgainst);
        // A game with 0 to 0 counts as not played, the same as one with no result yet.
        g.played = g.runsFor > 0 || g.runsAgainst > 0;
        out.append(std::move(g));
    }
    return StoreResult::success();
}

StoreResult PublicRecords::players(const Database& db, const QString& league, QList<Player>& out)
{
    out.clear();
    ReportQuery q(db, playersStatement(db.engine()), {league});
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
    ReportQuery q(db, teamsStatement(db.engine()), {league});
    if (!q.ok())
        return failedRead(QStringLiteral("teams"));
    while (q.next())
        out.append(q.text(0));
    return StoreResult::success();
}

StoreResult PublicRecords::leaguesWithGames(const Database& db, QStringList& out)
{
    out.clear();
    ReportQuery q(db, leaguesWithGamesStatement(db.engine()));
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
    ReportQuery q(db, fieldingGamesStatement(db.engine()), {league});
    if (!q.ok())
        return failedRead(QStringLiteral("fielding games"));
    while (q.next())
        out.insert(q.text(0), q.integer(1));
    return StoreResult::success();
}

}  // namespace velmora::store
