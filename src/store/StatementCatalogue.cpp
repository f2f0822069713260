/*
 * Builds the catalogue of the store's statements by calling the same builders the program calls,
 * each with a fixed, representative argument where a statement varies. statementCatalogue() goes
 * through the report statements, the standings and public records, the screens' lists, the
 * navigation questions, the table classes' own statements, an empty read of each schema table and
 * the name checks, and appends each one under a descriptive name. The helpers in the anonymous
 * namespace make those arguments: a label per table of lines and per report shape, a few counts
 * per table summed each way, and a leaders refill whose columns are read from the schema's
 * definition of the leaders table.
 */
#include "store/StatementCatalogue.h"

#include "store/FieldTable.h"
#include "store/LeadersTables.h"
#include "store/LeagueTable.h"
#include "store/ListQuery.h"
#include "store/NameCheck.h"
#include "store/NavigationQueries.h"
#include "store/PublicRecords.h"
#include "store/ReportStatements.h"
#include "store/RosterTable.h"
#include "store/ScheduleTable.h"
#include "store/Schema.h"
#include "store/StandingsTable.h"
#include "store/StatesTable.h"
#include "store/StatisticsTables.h"
#include "store/TeamTable.h"

namespace velmora::store {

namespace {

namespace statements = reportStatements;
using statements::Lines;
using statements::Shape;
using statements::Sum;

// Stands for a user's value in a list's arguments: only the statement's
// text is catalogued, never what would be bound to it.
const QString kValue = QStringLiteral("?");

// Labels each statement of a table of lines with that table's name, as reportStatements gives it,
// so the three tables' otherwise identical names stay apart.
QString linesName(Lines lines)
{
    return statements::linesTable(lines);
}

// GameByPlayer breaks out to the final return, which also answers any value outside the enum, so
// every path gives a label.
QString shapeName(Shape shape)
{
    switch (shape) {
    case Shape::TeamSeasonPlayer:
        return QStringLiteral("team season by player");
    case Shape::TeamSeasonGame:
        return QStringLiteral("team season by game");
    case Shape::PlayerSeasonByGame:
        return QStringLiteral("player season by game");
    case Shape::GameByPlayer:
        break;
    }
    return QStringLiteral("game by player");
}

// Counts of each table of lines, summed each way the statements sum: a
// stored count, whole innings as thirds, a yes/no column, every line.
QList<statements::SummedCount> someCounts(Lines lines)
{
    switch (lines) {
    case Lines::Batting:
        return {{QStringLiteral("AB"), Sum::Value}, {QStringLiteral("HR"), Sum::Value}};
    // Pitching alone covers all four kinds of sum, one each: the empty name goes with Sum::Rows,
    // which sums lines rather than a column.
    case Lines::Pitching:
        return {{QStringLiteral("Innings"), Sum::Thrice},
                {QStringLiteral("Thirds"), Sum::Value},
                {QStringLiteral("START"), Sum::Flag},
                {QString(), Sum::Rows}};
    // Fielding falls through to the last return, as does any value outside the enum.
    case Lines::Fielding:
        break;
    }
    return {{QStringLiteral("ASSISTS"), Sum::Value}, {QStringLiteral("Errors"), Sum::Value}};
}

// Each table of lines has its own leaders table; Fielding and any unlisted value give
// tbFieldingLeaders.
QString leadersTable(Lines lines)
{
    switch (lines) {
    case Lines::Batting:
        return QStringLiteral("tbBatLeaders");
    case Lines::Pitching:
        return QStringLiteral("tbPitLeaders");
    case Lines::Fielding:
        break;
    }
    return QStringLiteral("tbFieldingLeaders");
}

// A refill of a leaders table writing every column it has after League,
// Player and Team: the first from the first sum, the rest 0.
LeadersTables::Refill someRefill(Engine engine, Lines lines)
{
    // The source is the lines table itself, so the refill's sums are read from the same table the
    // statistics reports read.
    LeadersTables::Refill r;
    r.table = leadersTable(lines);
    r.source = statements::linesTable(lines);
    r.sums = statements::countSums(engine, someCounts(lines));
    // A leaders table the schema does not define leaves columns and values empty, and the pitching
    // step below is then skipped as well.
    if (const TableDef* def = findTable(r.table)) {
        for (const ColumnDef& c : def->columns) {
            const QString name = c.name;
            if (name == QLatin1String("League") || name == QLatin1String("Player")
                || name == QLatin1String("Team"))
                continue;
            r.columns << name;
            // Only the first column written takes the first sum; for example, columns A, B and C
            // after the keys get c0, 0 and 0.
            r.values << (r.values.isEmpty() ? QStringLiteral("c0") : QStringLiteral("0"));
        }
    }
    // The league's game length, as the pitching leaders read it.
    if (!r.values.isEmpty() && lines == Lines::Pitching) {
        // The pitching refill's last value becomes the league's innings expression, which needs
        // one bound value, so one ? joins the binds; the isEmpty check keeps last() off an empty
        // list.
        r.values.last() = statements::leagueInningsValue(engine);
        r.binds << kValue;
    }
    return r;
}

// The last column of a leaders table: one a ranking can be by.
QString someRankColumn(Lines lines)
{
    // Falls back to Player when the schema lacks the table or the table has no columns, so the
    // leaders read always gets a column name.
    const TableDef* def = findTable(leadersTable(lines));
    return def && !def->columns.isEmpty() ? def->columns.last().name : QStringLiteral("Player");
}

void addList(QList<CataloguedStatement>& out, Engine engine, const QString& name,
             const ListQuery& list)
{
    // The "list: " prefix keeps a list apart from a report of the same wording; both "leagues" and
    // "teams of a league" appear once as a report and once as a list.
    out.append({QStringLiteral("list: ") + name, list.text(engine)});
}

}  // namespace

// The order of appending is the catalogue's order: reports first, then public reads, lists,
// navigation, table classes, empty reads and name checks.
QList<CataloguedStatement> statementCatalogue(Engine engine)
{
    QList<CataloguedStatement> out;
    // Shared by every section below, which appends to the same out list by reference.
    auto add = [&](const QString& name, const QString& text) { out.append({name, text}); };

    // The directory and schedule reports.
    add(QStringLiteral("leagues with teams"), statements::leaguesWithTeams(engine));
    add(QStringLiteral("leagues with fields"), statements::leaguesWithFields(engine));
    add(QStringLiteral("leagues with players"), statements::leaguesWithPlayers(engine));
    add(QStringLiteral("leagues"), statements::leagues(engine));
    add(QStringLiteral("teams of a league with players"), statements::teamsOfLeagueWithPlayers(engine));
    add(QStringLiteral("teams of a league"), statements::teamsOfLeague(engine));
    add(QStringLiteral("fields of a league"), statements::fieldsOfLeague(engine));
    add(QStringLiteral("players of a league"), statements::playersOfLeague(engine));
    add(QStringLiteral("players of a team"), statements::playersOfTeam(engine));
    add(QStringLiteral("leagues with games"), statements::leaguesWithGames(engine));
    add(QStringLiteral("teams of a league with games"), statements::teamsOfLeagueWithGames(engine));
    add(QStringLiteral("schedule of a league"), statements::scheduleOfLeague(engine));
    add(QStringLiteral("schedule of a team"), statements::scheduleOfTeam(engine));
    // The standings statements are built around the report's own standings SELECT, so their read
    // is the one the report runs; on PostgreSQL the list also holds the two server-only
    // statements.
    out += StandingsTable::statements(engine, statements::standingsRows(engine));

    // The statistics and leaders reports, for each table of lines.
    for (Lines lines : {Lines::Batting, Lines::Pitching, Lines::Fielding}) {
        // The suffix puts the table's name in brackets after each name in this loop, so the three
        // passes give distinct names.
        const QString of = QStringLiteral(" (") + linesName(lines) + QLatin1Char(')');
        add(QStringLiteral("leagues with lines") + of, statements::leaguesWithLines(engine, lines));
        add(QStringLiteral("teams with lines") + of, statements::teamsWithLines(engine, lines));
        add(QStringLiteral("players with lines") + of, statements::playersWithLines(engine, lines));
        add(QStringLiteral("games with lines") + of, statements::gamesWithLines(engine, lines));
        for (Shape shape : {Shape::TeamSeasonPlayer, Shape::TeamSeasonGame, Shape::PlayerSeasonByGame,
                            Shape::GameByPlayer})
            add(shapeName(shape) + of, statements::statisticsRows(engine, lines, shape));
        // The same builder with its extra argument set to true gives a different statement,
        // catalogued under its own name.
        add(QStringLiteral("every player's season by game") + of,
            statements::statisticsRows(engine, lines, Shape::PlayerSeasonByGame, true));
        // Sums are catalogued only for the two team-season shapes, each with the table's sample
        // counts.
        for (Shape shape : {Shape::TeamSeasonPlayer, Shape::TeamSeasonGame})
            add(shapeName(shape) + QStringLiteral(" summed") + of,
                statements::seasonSums(engine, lines, shape, someCounts(lines)));
        // One refill is built per table and used for both fill statements, so the two differ only
        // in the emptying step.
        const LeadersTables::Refill refill = someRefill(engine, lines);
        add(QStringLiteral("leaders written") + of, LeadersTables::fillStatement(engine, refill, false));
        // The fill that also empties the table is only catalogued for PostgreSQL, matching the
        // standings table's server-only statements.
        if (engine == Engine::PostgreSQL)
            add(QStringLiteral("leaders emptied and written") + of,
                LeadersTables::fillStatement(engine, refill, true));
        // leadersRows leaves %1 for the table, which is filled here with the refill's table, and
        // ranks by that table's last column.
        add(QStringLiteral("leaders read") + of,
            statements::leadersRows(engine, someRankColumn(lines)).arg(refill.table));
    }
    add(QStringLiteral("league innings"), statements::leagueInnings(engine));
    add(QStringLiteral("roster name"), statements::rosterName(engine));
    add(QStringLiteral("batting notes"), statements::battingNotes(engine));
    add(QStringLiteral("game results"), statements::gameResults(engine));
    add(QStringLiteral("standings table rows"), statements::standingsTableRows(engine));

    // The web pages' and calendars' reads.
    out += PublicRecords::statements(engine);

    // The screens' lists and the navigation's questions.
    addList(out, engine, QStringLiteral("leagues"), LeagueTable::all());
    addList(out, engine, QStringLiteral("leagues with teams"), LeagueTable::withTeams());
    addList(out, engine, QStringLiteral("leagues with teams and fields"),
            LeagueTable::withTeamsAndFields());
    addList(out, engine, QStringLiteral("leagues with scheduled games"),
            LeagueTable::withScheduledGames());
    addList(out, engine, QStringLiteral("leagues with played games and players"),
            LeagueTable::withPlayedGamesAndPlayers());
    addList(out, engine, QStringLiteral("teams of a league"), TeamTable::ofLeague(kValue));
    addList(out, engine, QStringLiteral("opponents"), TeamTable::opponentsOf(kValue, kValue));
    addList(out, engine, QStringLiteral("teams with scheduled games"),
            TeamTable::withScheduledGames(kValue));
    addList(out, engine, QStringLiteral("teams with players and games"),
            TeamTable::withPlayersAndGames(kValue));
    addList(out, engine, QStringLiteral("fields of a league"), FieldTable::ofLeague(kValue));
    addList(out, engine, QStringLiteral("players of a team"), RosterTable::ofTeam(kValue, kValue));
    addList(out, engine, QStringLiteral("games of a team"), ScheduleTable::gamesOfTeam(kValue, kValue));
    addList(out, engine, QStringLiteral("played games of a team"),
            ScheduleTable::playedGamesOfTeam(kValue, kValue));
    addList(out, engine, QStringLiteral("states"), StatesTable::all());
    addList(out, engine, QStringLiteral("positions of a player's game"),
            StatisticsTables::positionsOf(kValue, kValue, kValue, kValue));
    out += NavigationQueries::statements(engine);

    // The table classes' own reads and checks, and the empty read every
    // new record starts from, of each of the program's tables.
    out += TeamTable::statements(engine);
    out += ScheduleTable::statements(engine);
    out += StatisticsTables::statements(engine);
    // Each schema table gets its dynaset statement with WHERE 1 = 0, a condition no row meets, so
    // the read returns the columns and no rows.
    for (const TableDef& t : schemaTables())
        add(QStringLiteral("new record of ") + t.name,
            RecordSet::dynasetStatement(engine, t.name, QStringLiteral("WHERE 1 = 0")));

    // The check that a name is new whatever its letter case.
    add(QStringLiteral("league names"),
        nameCheckStatement(engine, LeagueTable::kTable, QStringLiteral("League"), {}));
    // Team names are checked within their league; players are checked below within both league and
    // team, and league names with no scope at all.
    add(QStringLiteral("team names"), nameCheckStatement(engine, TeamTable::kTable, QStringLiteral("Team"),
                                                         {QStringLiteral("League")}));
    add(QStringLiteral("field names"),
        nameCheckStatement(engine, FieldTable::kTable, QStringLiteral("Field"),
                           {QStringLiteral("League")}));
    add(QStringLiteral("player names"),
        nameCheckStatement(engine, RosterTable::kTable, QStringLiteral("Player"),
                           {QStringLiteral("League"), QStringLiteral("Team")}));
    // Nothing is bound anywhere above: where a list takes values, kValue supplies a ?, so only
    // statement text is returned.
    return out;
}

}  // namespace velmora::store
