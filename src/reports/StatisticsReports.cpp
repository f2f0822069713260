#include "reports/StatisticsReports.h"

#include "reports/Chart.h"
#include "reports/ReportFormats.h"
#include "reports/ReportGrid.h"
#include "reports/StatisticsBlocks.h"
#include "reports/StatisticsFigures.h"
#include "store/ReportQuery.h"

namespace velmora::reports {

namespace {

enum class Table { Batting, Pitching, Fielding };
enum class Shape { TeamSeasonPlayer, TeamSeasonGame, PlayerSeasonByGame, GameByPlayer };

const QString kLongSeparator(114, QLatin1Char('_'));
const QString kShortSeparator(37, QLatin1Char('_'));

QString tableName(Table t)
{
    switch (t) {
    case Table::Batting:
        return QStringLiteral("tbBatting");
    case Table::Pitching:
        return QStringLiteral("tbPitching");
    case Table::Fielding:
        break;
    }
    return QStringLiteral("tbFielding");
}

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

// ---- Selection lists --------------------------------------------------------

// The lists ask whether a team, player or game has any line with EXISTS,
// which the table's key (or its index of roster rows) answers at its first
// entry, instead of reading every line of a season: a report window
// fills its lists on every activation.

QString teamsSql(const QString& table)
{
    return QStringLiteral("SELECT tbTeam.Team FROM tbTeam WHERE tbTeam.League = ? AND EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = tbTeam.League "
                          "AND s.Team = tbTeam.Team) "
                          "ORDER BY tbTeam.Team COLLATE NOCASE, tbTeam.Team")
        .arg(table);
}

QString playersSql(Table t)
{
    // Every line has its roster row (the lines' foreign key): the players
    // are the team's roster rows that have a line.
    return QStringLiteral("SELECT tbRoster.Player FROM tbRoster "
                          "WHERE tbRoster.League = ? AND tbRoster.Team = ? AND EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = tbRoster.League "
                          "AND s.Team = tbRoster.Team AND s.Player = tbRoster.Player) "
                          "ORDER BY tbRoster.Player COLLATE NOCASE, tbRoster.Player")
        .arg(tableName(t));
}

QString gamesSql(const QString& table)
{
    // The team's games of the schedule that have a line (a line's game is
    // one of the schedule's, with its date and time).
    return QStringLiteral("SELECT g.Game, g.Date, g.Time FROM tbSchedule g "
                          "WHERE g.League = ? AND g.Team = ? AND EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = g.League AND s.Team = g.Team "
                          "AND s.Game = g.Game) ORDER BY g.Date, g.Time, g.Game")
        .arg(table);
}

QList<ReportDefinition::Selector> selectors(Table t, Shape s)
{
    const QString table = tableName(t);
    QList<ReportDefinition::Selector> list{
        {QStringLiteral("cboLeague"), QStringLiteral("League"), statisticsLeaguesSql(table),
         QStringLiteral("League"), {}},
        {QStringLiteral("cboTeam"), QStringLiteral("Team"), teamsSql(table), QStringLiteral("Team"),
         {}}};
    if (s == Shape::PlayerSeasonByGame)
        list.append({QStringLiteral("cboPlayer"), QStringLiteral("Player"), playersSql(t),
                     QStringLiteral("Player"), {}});
    if (s == Shape::GameByPlayer)
        list.append({QStringLiteral("cboGame"), QStringLiteral("Game"), gamesSql(table),
                     QStringLiteral("Game"), {}});
    return list;
}

// ---- Rows -------------------------------------------------------------------

// The rows of one report: its table's rows joined with their roster rows,
// for the selection bound in chain order.
// With everyPlayer, a player's season by game of every player of the team
// at once, player after player.
QString rowsSql(Table t, Shape s, bool everyPlayer = false)
{
    QString where = QStringLiteral("s.League = ? AND s.Team = ?");
    QString order;
    const QString byPlayer = QStringLiteral("s.Player COLLATE NOCASE, s.Player");
    const QString byDate = QStringLiteral("s.Date, s.Time, s.Game");
    switch (everyPlayer ? Shape::TeamSeasonPlayer : s) {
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
    if (t == Table::Fielding && s != Shape::TeamSeasonGame)
        order += QStringLiteral(", s.Position");
    // The pitching lines carry their league's game length (for the earned
    // run average), so that no other query is needed.
    const bool innings = t == Table::Pitching;
    return QStringLiteral("SELECT s.*, %1%2 FROM %3 s %4%5 WHERE %6 ORDER BY %7")
        .arg(rosterNameColumns(), innings ? QStringLiteral(", ") + leagueInningsColumn() : QString(),
             tableName(t), rosterJoin(QStringLiteral("s")),
             innings ? QStringLiteral(" ") + leagueInningsJoin() : QString(), where, order);
}

bool summedInEngine(Shape s)
{
    return s == Shape::TeamSeasonPlayer || s == Shape::TeamSeasonGame;
}

// A team's season summed by the engine: one row per player (and position)
// or per game, in the report's order, each holding the sums of its lines
// under the names of the columns they come from (the appearances as
// "Appearances"). The block routine adds them up as it would add the lines
// themselves, one row a block (sub-block), without reading every line.
QString seasonSumsSql(Table t, Shape s, const StatisticsKind& kind)
{
    QStringList sums;
    QString joins;
    QString groups;
    for (const CountSource& c : kind.sources) {
        const QString column = QLatin1Char('"') + c.column + QLatin1Char('"');
        switch (c.add) {
        case CountSource::Add::Value:
        case CountSource::Add::Thrice:
            sums << QStringLiteral("SUM(CAST(s.%1 AS INTEGER)) AS %1").arg(column);
            break;
        case CountSource::Add::Flag:
            sums << QStringLiteral("SUM(CASE WHEN s.%1 <> 0 THEN 1 ELSE 0 END) AS %1").arg(column);
            break;
        case CountSource::Add::One:
            sums << QStringLiteral("COUNT(*) AS Appearances");
            break;
        }
    }
    // The pitching sums carry their league's game length, as the lines do.
    if (t == Table::Pitching) {
        sums << leagueInningsColumn();
        joins += QStringLiteral(" ") + leagueInningsJoin();
        groups += QStringLiteral(", g.Innings");
    }
    if (s == Shape::TeamSeasonGame)
        return QStringLiteral("SELECT s.Team, s.Game, s.Date, s.Time, %1 FROM %2 s%3 "
                              "WHERE s.League = ? AND s.Team = ? "
                              "GROUP BY s.Team, s.Game, s.Date, s.Time%4 "
                              "ORDER BY s.Date, s.Time, s.Game")
            .arg(sums.join(QStringLiteral(", ")), tableName(t), joins, groups);
    const QString position = t == Table::Fielding ? QStringLiteral(", s.Position") : QString();
    return QStringLiteral("SELECT s.Team, s.Player%1, %2, %3 FROM %4 s %5%6 "
                          "WHERE s.League = ? AND s.Team = ? "
                          "GROUP BY s.Team, s.Player%1, r.Player, r.FirstName, r.Initial, r.LastName%7 "
                          "ORDER BY s.Player COLLATE NOCASE, s.Player%1")
        .arg(position, sums.join(QStringLiteral(", ")), rosterNameColumns(), tableName(t),
             rosterJoin(QStringLiteral("s")), joins, groups);
}

// The kind that reads the rows of seasonSumsSql(): every slot a sum to add
// as it is (whole innings still three outs each).
StatisticsKind summedKind(StatisticsKind kind)
{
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
    const bool byPlayer = s == Shape::TeamSeasonPlayer || s == Shape::GameByPlayer;
    b.blockColumn = byPlayer ? QStringLiteral("Player") : QStringLiteral("Game");
    b.heading = byPlayer ? BlockLayout::Heading::RosterName : BlockLayout::Heading::Value;
    b.notes = s == Shape::PlayerSeasonByGame || s == Shape::GameByPlayer;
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
    const QString league = sel.value(0);
    const QString team = sel.value(1);
    const QString third = sel.value(2);
    const QString forTeam = QStringLiteral(" for the ") + team + QStringLiteral(" of the ") + league;
    Titles out{QString(), asOf + forTeam};
    switch (s) {
    case Shape::TeamSeasonPlayer:
        out.title = QStringLiteral("Velmora - Team Season Summary for %1 by Player").arg(subject(t));
        break;
    case Shape::TeamSeasonGame:
        out.title = QStringLiteral("Velmora - Team Season Summary for %1 by Game").arg(subject(t));
        break;
    case Shape::PlayerSeasonByGame: {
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
    StatisticsKind kind = t == Table::Batting    ? battingKind()
                          : t == Table::Pitching ? pitchingKindFromRows()
                                                 : fieldingKind();
    if (playerName) {
        *playerName = QString();
        kind.takeRow = [inner = kind.takeRow, playerName](const store::ReportQuery& row) {
            if (playerName->isNull())
                *playerName = rosterNameOf(row, row.text("Player"));
            if (inner)
                inner(row);
        };
    }
    if (summedInEngine(s)) {
        store::ReportQuery rows(db, seasonSumsSql(t, s, kind), binds(selection));
        appendStatisticsBlocks(grid, rows, summedKind(kind), blockLayout(t, s), table, gridRows);
        return;
    }
    store::ReportQuery rows(db, rowsSql(t, s), binds(selection));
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
        appendRows(t, s, db, selection, grid, nullptr, true,
                   s == Shape::PlayerSeasonByGame ? &name : nullptr);
        const Titles head = titles(t, s, db, selection, asOf, name);
        grid.setCell(0, 0, head.title);
        grid.setCell(1, 0, head.subtitle);
        grid.setCell(2, 0, gridHeading(t));
        return store::StoreResult::success();
    };
    // The same walk over the same rows, keeping a row per block.
    d.table = [t, s, columns = d.columnCount()](const store::Database& db,
                                                const QStringList& selection, ReportTable& table) {
        ReportGrid scratch(columns, 0);
        appendRows(t, s, db, selection, scratch, &table, false);
        return store::StoreResult::success();
    };
    // A batter's season game by game: his batting average through it.
    if (t == Table::Batting && s == Shape::PlayerSeasonByGame)
        d.charts = [t, s](const store::Database& db, const QStringList& selection, const ReportGrid&) {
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
    if (formName.compare(QLatin1String("frmRptPitPlayerSeasonByGame"), Qt::CaseInsensitive) == 0)
        t = Table::Pitching;
    else if (formName.compare(QLatin1String("frmRptFieldingPlayerSeasonByGame"), Qt::CaseInsensitive) == 0)
        t = Table::Fielding;
    else if (formName.compare(QLatin1String("frmRptBatPlayerSeasonByGame"), Qt::CaseInsensitive) != 0)
        return out;
    const Shape s = Shape::PlayerSeasonByGame;
    const StatisticsKind kind = t == Table::Batting    ? battingKind()
                                : t == Table::Pitching ? pitchingKind(leagueInnings(db, league))
                                                       : fieldingKind();
    store::ReportQuery rows(db, rowsSql(t, s, true), {league, team});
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

QString statisticsLeaguesSql(const QString& table)
{
    // A league is listed once one of its teams has a line (a line's team
    // is one of the league's, by the lines' foreign keys): the first line
    // found by the table's index answers, not every line of the league.
    return QStringLiteral("SELECT tbLeague.League FROM tbLeague WHERE EXISTS "
                          "(SELECT 1 FROM %1 s WHERE s.League = tbLeague.League) "
                          "ORDER BY tbLeague.League COLLATE NOCASE, tbLeague.League")
        .arg(table);
}

int leagueInnings(const store::Database& db, const QString& league)
{
    store::ReportQuery q(db, QStringLiteral("SELECT Innings FROM tbLeague WHERE League = ?"),
                         {league});
    return q.next() ? q.integer(0) : 0;
}

QString rosterNameFor(const store::Database& db, const QString& league, const QString& team,
                      const QString& player)
{
    store::ReportQuery q(db,
                  QStringLiteral("SELECT FirstName, Initial, LastName FROM tbRoster "
                                 "WHERE League = ? AND Team = ? AND Player = ?"),
                  {league, team, player});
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
    for (Table t : {Table::Batting, Table::Pitching, Table::Fielding})
        for (Shape s : {Shape::TeamSeasonPlayer, Shape::TeamSeasonGame, Shape::PlayerSeasonByGame,
                        Shape::GameByPlayer})
            all.append(statisticsReport(t, s));
    return all;
}

}  // namespace velmora::reports
