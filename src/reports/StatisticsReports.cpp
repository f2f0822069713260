/*
 * Builds the twelve batting, pitching and fielding report definitions, one for each table and
 * shape, and the helpers they share with the leaders reports. The build, table and chart callbacks
 * of each definition all go through appendRows. appendRows picks the kind of counts for the table,
 * reads the rows either already summed by the engine (a team's season) or line by line, and passes
 * them with a block layout to appendStatisticsBlocks. The build callback writes the title,
 * subtitle and column heading into rows 0 to 2 only after the rows are appended, because a
 * player's season takes his name from the first row read. playerSeasonTables runs the
 * player-season walk for each player over a single team query.
 */
#include "reports/StatisticsReports.h"

#include "reports/Chart.h"
#include "reports/ReportFormats.h"
#include "reports/ReportGrid.h"
#include "reports/StatisticsBlocks.h"
#include "reports/StatisticsFigures.h"
#include "store/Database.h"
#include "store/ReportQuery.h"
#include "store/ReportStatements.h"

namespace velmora::reports {

namespace {

namespace statements = store::reportStatements;
using Table = statements::Lines;
using Shape = statements::Shape;

// The separators under the blocks: 114 underscores for the wide batting and pitching lines, 37 for
// the narrower fielding line.
const QString kLongSeparator(114, QLatin1Char('_'));
const QString kShortSeparator(37, QLatin1Char('_'));

// Joins the table's prefix and the shape, so Pitching with TeamSeasonGame gives
// "frmRptPitTeamSeasonGame". GameByPlayer breaks out of the switch to the shared "GameByPlayer"
// suffix. playerSeasonTables matches the PlayerSeasonByGame names back by these strings.
QString formName(Table t, Shape s)
{
    const QString prefix = t == Table::Batting    ? QStringLiteral("frmRptBat")
                           : t == Table::Pitching ? QStringLiteral("frmRptPit")
                                                  : QStringLiteral("frmRptFielding");
    switch (s) {
    case Shape::TeamSeasonPlayer:
        return prefix + QStringLiteral("TeamSeasonPlayer");
    case Shape::TeamSeasonGame:
        return prefix + QStringLiteral("TeamSeasonGame");
    case Shape::PlayerSeasonByGame:
        return prefix + QStringLiteral("PlayerSeasonByGame");
    case Shape::GameByPlayer:
        break;
    }
    return prefix + QStringLiteral("GameByPlayer");
}

QList<ReportDefinition::Selector> selectors(Table t, Shape s)
{
    // The lists ask whether a team, player or game has any line with
    // EXISTS, which the table's key (or its index of roster rows) answers
    // at its first entry, instead of reading every line of a season: a
    // report window fills its lists on every activation.
    using statements::Builder;
    // Every report lists the league first and then the team. A player's season adds a list of
    // players and a game by player adds a list of games, so the third list is at index 2 in both
    // cases.
    QList<ReportDefinition::Selector> list{
        {QStringLiteral("cboLeague"), QStringLiteral("League"), statisticsLeaguesSql(t),
         QStringLiteral("League"), {}},
        {QStringLiteral("cboTeam"), QStringLiteral("Team"),
         Builder([t](store::Engine e) { return statements::teamsWithLines(e, t); }),
         QStringLiteral("Team"), {}}};
    if (s == Shape::PlayerSeasonByGame)
        list.append({QStringLiteral("cboPlayer"), QStringLiteral("Player"),
                     Builder([t](store::Engine e) { return statements::playersWithLines(e, t); }),
                     QStringLiteral("Player"), {}});
    if (s == Shape::GameByPlayer)
        list.append({QStringLiteral("cboGame"), QStringLiteral("Game"),
                     Builder([t](store::Engine e) { return statements::gamesWithLines(e, t); }),
                     QStringLiteral("Game"), {}});
    return list;
}

// ---- Rows -------------------------------------------------------------------

bool summedInEngine(Shape s)
{
    // Only the two team-season shapes are summed by the engine; a player's season and a single
    // game read their lines one by one.
    return s == Shape::TeamSeasonPlayer || s == Shape::TeamSeasonGame;
}

// A team's season summed by the engine (see the store's seasonSums()):
// the block routine adds the rows up as it would add the lines themselves,
// one row a block (sub-block), without reading every line.
QString seasonSumsSql(const store::Database& db, Table t, Shape s, const StatisticsKind& kind)
{
    // appendRows passes the kind before summedKind converts it, so the statement's sums follow the
    // counts of the line-by-line kind.
    return statements::seasonSums(db.engine(), t, s, summedCounts(kind));
}

// The kind that reads the rows of seasonSumsSql(): every slot a sum to add
// as it is (whole innings still three outs each).
StatisticsKind summedKind(StatisticsKind kind)
{
    // A flag or a one-per-line source is already a total in the engine's summed row, so both
    // become plain values to add as they stand. The one-per-line source now reads the row's
    // Appearances column instead of counting the row as one.
    for (CountSource& c : kind.sources) {
        if (c.add == CountSource::Add::Flag)
            c.add = CountSource::Add::Value;
        else if (c.add == CountSource::Add::One)
            c = {QStringLiteral("Appearances"), CountSource::Add::Value};
    }
    return kind;
}

BlockLayout blockLayout(Table t, Shape s)
{
    BlockLayout b;
    // Player blocks, headed by the roster name, for a team's season by player and for one game.
    // The other shapes block by Game and are headed by the column's value.
    const bool byPlayer = s == Shape::TeamSeasonPlayer || s == Shape::GameByPlayer;
    b.blockColumn = byPlayer ? QStringLiteral("Player") : QStringLiteral("Game");
    b.heading = byPlayer ? BlockLayout::Heading::RosterName : BlockLayout::Heading::Value;
    // Notes are on only for the two shapes that are read line by line.
    b.notes = s == Shape::PlayerSeasonByGame || s == Shape::GameByPlayer;
    // Batting and pitching return here, so none of the fielding settings below reach them. Only
    // pitching adds a blank row after the grand totals.
    if (t != Table::Fielding) {
        b.separator = kLongSeparator;
        if (t == Table::Pitching)
            b.afterGrandTotals = {QStringLiteral(" ")};
        return b;
    }
    b.separator = kShortSeparator;
    // The fielding game-by-player report heads each player with his roster key.
    if (s == Shape::GameByPlayer)
        b.heading = BlockLayout::Heading::Value;
    // Fielding splits each block by Position and adds a subtotal, except a team's season by game.
    // The label is "Game Totals" for a player's season, where the blocks are games, and "Player
    // Totals" for the other shapes.
    if (s != Shape::TeamSeasonGame) {
        b.subBlockColumn = QStringLiteral("Position");
        b.subTotalLabel = s == Shape::PlayerSeasonByGame ? QStringLiteral("Game Totals")
                                                         : QStringLiteral("Player Totals");
    }
    if (s == Shape::TeamSeasonPlayer || s == Shape::TeamSeasonGame)
        b.beforeGrandTotals = {QStringLiteral(" ")};
    return b;
}

// ---- Titles -----------------------------------------------------------------

QString subject(Table t)
{
    return t == Table::Batting    ? QStringLiteral("Batting")
           : t == Table::Pitching ? QStringLiteral("Pitching")
                                  : QStringLiteral("Fielding");
}

struct Titles {
    QString title;
    QString subtitle;
};

// name: the player's roster name where the rows gave it already (a
// player's season by game), else null and read here.
Titles titles(Table t, Shape s, const store::Database& db, const QStringList& sel,
              const QString& asOf, const QString& knownName = QString())
{
    // The selection follows selector order: league, team, then the player key or the game value.
    // Missing entries come back from value() as empty strings.
    const QString league = sel.value(0);
    const QString team = sel.value(1);
    const QString third = sel.value(2);
    const QString forTeam = QStringLiteral(" for the ") + team + QStringLiteral(" of the ") + league;
    // The default subtitle is "<asOf> for the <team> of the <league>". The fielding player-season
    // and game shapes replace it, and the batting and pitching game shape appends " by Player " to
    // it.
    Titles out{QString(), asOf + forTeam};
    switch (s) {
    case Shape::TeamSeasonPlayer:
        out.title = QStringLiteral("Velmora - Team Season Summary for %1 by Player").arg(subject(t));
        break;
    case Shape::TeamSeasonGame:
        out.title = QStringLiteral("Velmora - Team Season Summary for %1 by Game").arg(subject(t));
        break;
    case Shape::PlayerSeasonByGame: {
        // knownName is null when appendRows read no row. The name is then looked up, and
        // rosterNameFor falls back to the player's key when he has no roster row.
        const QString name = knownName.isNull() ? rosterNameFor(db, league, team, third) : knownName;
        if (t == Table::Fielding) {
            out.title = QStringLiteral("Velmora - Player Season Summary for Fielding by Game");
            out.subtitle = asOf + QStringLiteral(" for ") + name + QStringLiteral(" of the ") + team
                           + QStringLiteral(" of the ") + league;
        } else {
            out.title = QStringLiteral("Velmora - ") + name
                        + QStringLiteral(" Season %1 by Game ").arg(subject(t));
        }
        break;
    }
    case Shape::GameByPlayer:
        if (t == Table::Batting) {
            out.title = QStringLiteral("Velmora - Game Batting - ") + third;
            out.subtitle += QStringLiteral(" by Player ");
        } else if (t == Table::Pitching) {
            out.title = QStringLiteral("Velmora - Pitching Summary for game - ") + third;
            out.subtitle += QStringLiteral(" by Player ");
        } else {
            out.title = QStringLiteral("Velmora - Game Summary for Fielding by Player for the ")
                        + third + QStringLiteral(" game");
            out.subtitle = asOf + QStringLiteral(" for ") + team + QStringLiteral(" of the ") + league;
        }
        break;
    }
    return out;
}

QString gridHeading(Table t)
{
    return t == Table::Batting    ? battingGridHeading()
           : t == Table::Pitching ? pitchingGridHeading()
                                  : fieldingGridHeading();
}

QVariantList binds(const QStringList& selection)
{
    // Each selection string becomes a positional value in list order, so every statement's
    // parameters must follow the order league, team, third.
    QVariantList out;
    for (const QString& s : selection)
        out.append(s);
    return out;
}

// The report's blocks for the selection, after its title rows.
// With playerName, also the roster name of the player of the first row
// read (his key without a roster row; null when no row was read).
void appendRows(Table t, Shape s, const store::Database& db, const QStringList& selection,
                ReportGrid& grid, ReportTable* table, bool gridRows = true,
                QString* playerName = nullptr)
{
    // The pitching kind here is built without the league's innings, unlike the
    // pitchingKind(leagueInnings(...)) that playerSeasonTables uses.
    StatisticsKind kind = t == Table::Batting    ? battingKind()
                          : t == Table::Pitching ? pitchingKindFromRows()
                                                 : fieldingKind();
    // The name starts as null, so a report with no rows leaves it null. The wrapper records the
    // roster name only while the name is still null, that is from the first row, and then calls
    // the kind's own takeRow if there is one.
    if (playerName) {
        *playerName = QString();
        kind.takeRow = [inner = kind.takeRow, playerName](const store::ReportQuery& row) {
            if (playerName->isNull())
                *playerName = rosterNameOf(row, row.text("Player"));
            if (inner)
                inner(row);
        };
    }
    // Engine-summed rows are walked with summedKind so that the one-per-line sources are not
    // counted once per summed row. The return skips the line-by-line query.
    if (summedInEngine(s)) {
        store::ReportQuery rows(db, seasonSumsSql(db, t, s, kind), binds(selection));
        appendStatisticsBlocks(grid, rows, summedKind(kind), blockLayout(t, s), table, gridRows);
        return;
    }
    store::ReportQuery rows(db, statements::statisticsRows(db.engine(), t, s), binds(selection));
    appendStatisticsBlocks(grid, rows, kind, blockLayout(t, s), table, gridRows);
}

ReportDefinition statisticsReport(Table t, Shape s)
{
    const QColor band = t == Table::Batting    ? battingBand()
                        : t == Table::Pitching ? pitchingBand()
                                               : fieldingBand();
    ReportDefinition d = statisticsLineReport(formName(t, s), band);
    d.selectors = selectors(t, s);
    const bool threeLists = s == Shape::PlayerSeasonByGame || s == Shape::GameByPlayer;
    // Reports with a third list take the taller selector height rule.
    d.heightRule = threeLists ? HeightRule::ThreeSelectors : HeightRule::Standard;
    // The team's list decides, also where a third list follows it.
    d.emptyTestSelector = 1;
    // The fielding reports leave their third list as it was.
    d.disabledOnActivate = threeLists && t != Table::Fielding ? QList<int>{1, 2} : QList<int>{1};
    d.print = t == Table::Batting    ? battingPrintLayout()
              : t == Table::Pitching ? pitchingPrintLayout()
                                     : fieldingPrintLayout();
    d.build = [t, s](const store::Database& db, const QStringList& selection, const QString& asOf,
                     ReportGrid& grid) {
        // A player's season names him in its title: the rows' roster
        // columns give the name, read first, without a query of its own.
        QString name;
        // Only a player's season asks for the name. The other shapes leave it null, and titles
        // does not use it for them.
        appendRows(t, s, db, selection, grid, nullptr, true,
                   s == Shape::PlayerSeasonByGame ? &name : nullptr);
        const Titles head = titles(t, s, db, selection, asOf, name);
        // Rows 0 to 2 are written after appendRows has added the blocks below them.
        grid.setCell(0, 0, head.title);
        grid.setCell(1, 0, head.subtitle);
        grid.setCell(2, 0, gridHeading(t));
        return store::StoreResult::success();
    };
    // The same walk over the same rows, keeping a row per block.
    d.table = [t, s, columns = d.columnCount()](const store::Database& db,
                                                const QStringList& selection, ReportTable& table) {
        // A scratch grid sized to the report's columns, with gridRows false, so only the table
        // receives rows. The column count is captured when the definition is built.
        ReportGrid scratch(columns, 0);
        appendRows(t, s, db, selection, scratch, &table, false);
        return store::StoreResult::success();
    };
    // A batter's season game by game: his batting average through it.
    if (t == Table::Batting && s == Shape::PlayerSeasonByGame)
        d.charts = [t, s](const store::Database& db, const QStringList& selection, const ReportGrid&) {
            // The chart reads the rows again into a table of its own and looks the name up through
            // rosterNameFor, without capturing it from the rows.
            ReportGrid scratch(1, 0);
            ReportTable table;
            appendRows(t, s, db, selection, scratch, &table, false);
            const QString name =
                rosterNameFor(db, selection.value(0), selection.value(1), selection.value(2));
            return QList<Chart>{battingAverageChart(name, table)};
        };
    return d;
}

// The printed page of a statistics report: each heading over its own
// figure's column (the sample line gives the columns at three digits).
ReportDefinition::PrintLayout printLayout(const QString& sample, const QStringList& headings,
                                          qreal headingSize)
{
    ReportDefinition::PrintLayout p;
    p.firstRow = 3;
    p.separatorBreakAt = 60;
    p.rowLimit = true;
    p.pageColumn = 125;
    p.dateColumn = 115;
    p.body = {{0, 2}};
    p.figures.sample = sample;
    p.figures.headings = headings;
    p.figures.headingSize = headingSize;
    return p;
}

}  // namespace

QList<QPair<QString, ReportTable>> playerSeasonTables(const QString& formName, const store::Database& db,
                                                    const QString& league, const QString& team)
{
    QList<QPair<QString, ReportTable>> out;
    Table t = Table::Batting;
    // The three player-season form names are matched case-insensitively. Any other form name
    // returns the empty list before any query runs.
    if (formName.compare(QLatin1String("frmRptPitPlayerSeasonByGame"), Qt::CaseInsensitive) == 0)
        t = Table::Pitching;
    else if (formName.compare(QLatin1String("frmRptFieldingPlayerSeasonByGame"), Qt::CaseInsensitive) == 0)
        t = Table::Fielding;
    else if (formName.compare(QLatin1String("frmRptBatPlayerSeasonByGame"), Qt::CaseInsensitive) != 0)
        return out;
    const Shape s = Shape::PlayerSeasonByGame;
    // Pitching gets the league's game length here, so its earned run average is scaled to it. A
    // league that is not found gives 0 innings.
    const StatisticsKind kind = t == Table::Batting    ? battingKind()
                                : t == Table::Pitching ? pitchingKind(leagueInnings(db, league))
                                                       : fieldingKind();
    // Only the league and team are bound, so one query covers every player of the team.
    store::ReportQuery rows(db, statements::statisticsRows(db.engine(), t, s, true), {league, team});
    // Each partition is the next run of rows with the same Player value. The block routine walks
    // it into a fresh table, which is stored under that value, the roster key.
    rows.setPartition(rows.column("Player"));
    const BlockLayout layout = blockLayout(t, s);
    while (rows.nextPartition()) {
        ReportGrid scratch(1, 0);
        ReportTable table;
        appendStatisticsBlocks(scratch, rows, kind, layout, &table, false);
        out.append({rows.partitionValue(), table});
    }
    return out;
}

QColor battingBand()
{
    return QColor(192, 192, 255);
}

QColor pitchingBand()
{
    return QColor(0, 192, 192);
}

QColor fieldingBand()
{
    return QColor(192, 255, 192);
}

store::reportStatements::Builder statisticsLeaguesSql(store::reportStatements::Lines lines)
{
    return [lines](store::Engine e) { return store::reportStatements::leaguesWithLines(e, lines); };
}

int leagueInnings(const store::Database& db, const QString& league)
{
    store::ReportQuery q(db, store::reportStatements::leagueInnings(db.engine()), {league});
    // The first column of the first row, or 0 when the league has no row.
    return q.next() ? q.integer(0) : 0;
}

QString rosterNameFor(const store::Database& db, const QString& league, const QString& team,
                      const QString& player)
{
    store::ReportQuery q(db, store::reportStatements::rosterName(db.engine()),
                         {league, team, player});
    // With no roster row, the key itself stands in as the name.
    if (!q.next())
        return player;
    return rosterName(q.text(0), q.text(1), q.text(2));
}

ReportDefinition statisticsLineReport(const QString& formName, const QColor& band)
{
    ReportDefinition d;
    d.formName = formName;
    d.band = band;
    d.layout = ReportDefinition::Layout::StatisticsLine;
    d.columnWidths = {9090};
    d.fixedPitch = true;
    d.loadGridHeight = 4500;
    d.hideGridOnFill = false;
    d.reopenOnFill = true;
    d.closeButton = ReportDefinition::CloseButton::Close;
    return d;
}

ReportDefinition::PrintLayout battingPrintLayout()
{
    // The sample comes from all-zero counts and figures, so each count prints at its minimum "000"
    // width and fixes the column its heading sits over. Pitching headings are 8 in size; batting
    // and fielding headings are 7.4.
    return printLayout(formatBattingLine({}, {}), battingPrintHeadings(), 7.4);
}

ReportDefinition::PrintLayout pitchingPrintLayout()
{
    return printLayout(formatPitchingLine({}, {}), pitchingPrintHeadings(), 8);
}

ReportDefinition::PrintLayout fieldingPrintLayout()
{
    return printLayout(formatFieldingLine({}, 0), fieldingPrintHeadings(), 7.4);
}

QList<ReportDefinition> statisticsReports()
{
    QList<ReportDefinition> all;
    // The list is built table by table, batting then pitching then fielding, with the four shapes
    // in this order within each.
    for (Table t : {Table::Batting, Table::Pitching, Table::Fielding})
        for (Shape s : {Shape::TeamSeasonPlayer, Shape::TeamSeasonGame, Shape::PlayerSeasonByGame,
                        Shape::GameByPlayer})
            all.append(statisticsReport(t, s));
    return all;
}

}  // namespace velmora::reports
