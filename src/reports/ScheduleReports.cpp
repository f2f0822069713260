#include "reports/ScheduleReports.h"

#include <functional>

#include "reports/Chart.h"
#include "reports/GridRules.h"
#include "reports/ReportGrid.h"
#include "reports/StatisticsFigures.h"
#include "domain/DateFormats.h"
#include "store/Database.h"
#include "store/GameText.h"
#include "store/PublicRecords.h"
#include "store/ReportQuery.h"
#include "store/ReportStatements.h"
#include "store/StandingsTable.h"

namespace velmora::reports {

namespace {

const QColor kScheduleBand(255, 192, 192);

// Leagues that have games, and the teams of a league that have games of
// their own; names alphabetically without regard to letter case. The
// schedule's key answers whether there is a game at its first entry (the
// lists are filled on every activation of the window).
namespace statements = store::reportStatements;
using Statement = statements::Builder;
const Statement kLeaguesWithGames = statements::leaguesWithGames;
const Statement kTeamsWithGames = statements::teamsOfLeagueWithGames;

// The games of a league or of one team, by date, field and time.
const Statement kLeagueGames = statements::scheduleOfLeague;
const Statement kTeamGames = statements::scheduleOfTeam;

const QString kGameIndent = QStringLiteral("      ");
const QString kFieldIndent = QStringLiteral("   ");

// ---- Game texts -----------------------------------------------------------------

// The date a game row shows: the stored date in the long date form. A
// stored date the program cannot read is taken from the game text, and
// failing that shown as stored.
QString gameDateText(const QString& stored, const store::GameText& game)
{
    QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!date.isValid())
        date = game.date();
    return date.isValid() ? domain::longDate(date) : stored;
}

// ---- Grid rows ------------------------------------------------------------------

// The date and field rows over a report's game rows: a date row when the
// date changes (after a separator row, except before the first date), a
// field row when the field changes, and each game once, however many of its
// records the query returns.
class GameBlocks {
public:
    GameBlocks(ReportGrid& grid, QStringList separator)
        : m_grid(grid), m_separator(std::move(separator))
    {
    }

    // The date and field rows a game on this date and field needs first.
    void enter(const QString& dateText, const QString& field)
    {
        if (!m_anyDate || dateText != m_date) {
            if (m_anyDate)
                m_grid.addRow(m_separator);
            m_grid.addRow({dateText});
            m_date = dateText;
            m_anyDate = true;
            m_field.clear();
            m_anyField = false;
        }
        if (!m_anyField || field != m_field) {
            m_grid.addRow({kFieldIndent + field});
            m_field = field;
            m_anyField = true;
        }
    }

    // True for the first record of a game (its date-and-time prefix and
    // field not seen just before); the game is then taken as seen.
    bool firstRecordOf(const store::GameText& game, const QString& field)
    {
        const QString key = game.prefix() + field;
        if (m_anyKey && key == m_lastKey)
            return false;
        m_lastKey = key;
        m_anyKey = true;
        return true;
    }

private:
    ReportGrid& m_grid;
    QStringList m_separator;
    QString m_date;
    QString m_field;
    QString m_lastKey;
    bool m_anyDate = false;
    bool m_anyField = false;
    bool m_anyKey = false;
};

// The columns of tbSchedule a report reads, found once.
struct GameColumns {
    explicit GameColumns(const store::ReportQuery& rs)
        : team(rs.column("Team")),
          opponent(rs.column("Opponent")),
          game(rs.column("Game")),
          field(rs.column("Field")),
          homeVisitors(rs.column("HomeVisitors")),
          date(rs.column("Date")),
          runsFor(rs.column("RunsFor")),
          runsAgainst(rs.column("RunsAgainst")),
          notes(rs.column("Notes")),
          notesII(rs.column("NotesII"))
    {
    }
    int team, opponent, game, field, homeVisitors, date, runsFor, runsAgainst, notes, notesII;
};

QVariantList binds(const QStringList& selection)
{
    QVariantList out;
    for (const QString& s : selection)
        out.append(s);
    return out;
}

// The league or team schedule: each game once, home team and visitors;
// the team schedule also the notes of each game.
void fillSchedule(const store::Database& db, const Statement& sql, const QStringList& selection,
                  bool withNotes, ReportGrid& grid)
{
    store::ReportQuery rs(db, sql(db.engine()), binds(selection));
    const GameColumns c(rs);
    const QString separator(33, QLatin1Char('_'));
    GameBlocks blocks(grid, {separator, separator, separator});
    bool any = false;
    while (rs.next()) {
        any = true;
        const store::GameText game(rs.text(c.game));
        const QString field = rs.text(c.field);
        blocks.enter(gameDateText(rs.text(c.date), game), field);
        if (blocks.firstRecordOf(game, field)) {
            const bool home = rs.text(c.homeVisitors) == QLatin1String("Home");
            const QString team = rs.text(c.team);
            const QString opponent = rs.text(c.opponent);
            grid.addRow({kGameIndent + game.timeText(), home ? team : opponent,
                         home ? opponent : team});
        }
        if (withNotes) {
            const QString notes = rs.text(c.notes);
            if (!notes.isEmpty())
                addNoteLines(grid, int(notes.size()), notes, NoteStyle::TeamSchedule);
        }
    }
    if (any) {
        const QString dashes(55, QLatin1Char('-'));
        grid.addRow({dashes, dashes, dashes});
    }
}

// "#.000": no digit before the point when the whole part is 0.
QString percentageText(double pct)
{
    QString text = formatFigure(pct, 1, 3);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

// The decided games of one team with their scores, and its record.
void fillTeamRecord(const store::Database& db, const QStringList& selection, ReportGrid& grid)
{
    store::ReportQuery rs(db, kTeamGames(db.engine()), binds(selection));
    const GameColumns c(rs);
    GameBlocks blocks(grid, {QStringLiteral("___")});
    int wins = 0;
    int losses = 0;
    bool any = false;
    while (rs.next()) {
        any = true;
        const store::GameText game(rs.text(c.game));
        const QString field = rs.text(c.field);
        const QString runsFor = rs.text(c.runsFor);
        const QString runsAgainst = rs.text(c.runsAgainst);
        const int scored = rs.integer(c.runsFor);
        const int allowed = rs.integer(c.runsAgainst);
        if (scored != allowed) {
            blocks.enter(gameDateText(rs.text(c.date), game), field);
            const bool won = scored > allowed;
            if (won)
                ++wins;
            else
                ++losses;
            if (blocks.firstRecordOf(game, field)) {
                grid.addRow({kGameIndent + game.timeText(), QStringLiteral("     ") + runsFor,
                             QStringLiteral("          ") + runsAgainst});
                grid.addRow({won ? QStringLiteral("      ------ WIN ------")
                                 : QStringLiteral("      ------ LOSS ------")});
            }
        }
        const QString notes = rs.text(c.notesII);
        if (!notes.isEmpty())
            addNoteLines(grid, int(notes.size()), notes, NoteStyle::TeamRecord);
    }
    if (!any)
        return;
    const double pct = wins + losses > 0 ? double(wins) / (wins + losses) : 0.0;
    const QString dashes(39, QLatin1Char('-'));
    grid.addRow({QStringLiteral(" ")});
    grid.addRow({dashes, dashes, dashes});
    grid.addRow({QStringLiteral("Team Record    Pct = ") + percentageText(pct),
                 QStringLiteral("Wins = ") + QString::number(wins),
                 QStringLiteral("Losses = ") + QString::number(losses)});
    grid.addRow({dashes, dashes, dashes});
}

// ---- Tables for a spreadsheet -----------------------------------------------------

// A game's date and time as a spreadsheet reads them: "1997-06-15" and
// "19:30"; the stored texts where the game text holds none.
QString gameDateValue(const QString& stored, const store::GameText& game)
{
    QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!date.isValid())
        date = game.date();
    return date.isValid() ? date.toString(Qt::ISODate) : stored;
}

QString gameTimeValue(const store::GameText& game)
{
    const QTime time = game.time();
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : game.timeText();
}

// The schedule as a table: each game once, one column per field.
store::StoreResult scheduleTable(const store::Database& db, const Statement& sql,
                                 const QStringList& selection, bool withNotes, ReportTable& table)
{
    table.header = QStringList{QStringLiteral("Date"), QStringLiteral("Time"),
                               QStringLiteral("Field"), QStringLiteral("Home"),
                               QStringLiteral("Visitors")};
    if (withNotes)
        table.header << QStringLiteral("Notes");
    store::ReportQuery rs(db, sql(db.engine()), binds(selection));
    if (!rs.ok())
        return store::StoreResult::engine(QStringLiteral("The schedule could not be read."));
    const GameColumns c(rs);
    QString lastKey;
    while (rs.next()) {
        const store::GameText game(rs.text(c.game));
        const QString field = rs.text(c.field);
        // The two records of a game come one after the other.
        const QString key = game.prefix() + QLatin1Char('\x1f') + field;
        if (!table.rows.isEmpty() && key == lastKey)
            continue;
        lastKey = key;
        const bool home = rs.text(c.homeVisitors) == QLatin1String("Home");
        const QString team = rs.text(c.team);
        const QString opponent = rs.text(c.opponent);
        QStringList row{gameDateValue(rs.text(c.date), game), gameTimeValue(game), field,
                        home ? team : opponent, home ? opponent : team};
        if (withNotes)
            row << rs.text(c.notes);
        table.rows.append(row);
    }
    return store::StoreResult::success();
}

// The team's decided games as a table: one row a game with its runs and
// its result.
store::StoreResult teamRecordTable(const store::Database& db, const QStringList& selection,
                                   ReportTable& table)
{
    table.header = QStringList{QStringLiteral("Date"),     QStringLiteral("Time"),
                               QStringLiteral("Field"),    QStringLiteral("Opponent"),
                               QStringLiteral("Runs For"), QStringLiteral("Runs Against"),
                               QStringLiteral("Result"),   QStringLiteral("Notes")};
    store::ReportQuery rs(db, kTeamGames(db.engine()), binds(selection));
    if (!rs.ok())
        return store::StoreResult::engine(QStringLiteral("The team's games could not be read."));
    const GameColumns c(rs);
    while (rs.next()) {
        const int scored = rs.integer(c.runsFor);
        const int allowed = rs.integer(c.runsAgainst);
        if (scored == allowed)
            continue;
        const store::GameText game(rs.text(c.game));
        table.rows.append({gameDateValue(rs.text(c.date), game), gameTimeValue(game),
                           rs.text(c.field), rs.text(c.opponent), plainCount(scored),
                           plainCount(allowed),
                           scored > allowed ? QStringLiteral("Win") : QStringLiteral("Loss"),
                           rs.text(c.notesII)});
    }
    return store::StoreResult::success();
}

// ---- Standings ------------------------------------------------------------------

// One team's line of the standings.
struct StandingsRow {
    QString team;
    qint32 wins = 0;
    qint32 losses = 0;
    double pct = 0;
    double behind = 0;  // games behind the leader, as the work table holds it (0 or less)
};

// The standings of the league: the work table written anew, then read back
// a team at a time, the leader first.
store::StoreResult readStandings(const store::Database& db, const QString& league,
                                 const std::function<void(const StandingsRow&)>& take)
{
    // On a server the table is written in the statement that reads it.
    const store::StandingsTable::Read read =
        store::StandingsTable::readStatement(db, league, statements::standingsRows(db.engine()), {league});
    if (!read.fills) {
        if (auto r = store::StandingsTable::refill(db, league); !r.ok())
            return r;
    }
    store::ReadScope scope(db);
    store::ReportQuery rs(db, read.sql, read.binds);
    if (!rs.ok())
        return read.fills && !scope.firstFailure().ok()
                   ? scope.firstFailure()
                   : store::StoreResult::engine(QStringLiteral("The standings could not be read."));
    const int team = rs.column("Team");
    const int wins = rs.column("Wins");
    const int losses = rs.column("Losses");
    const int pct = rs.column("Pct");
    const int behind = rs.column("GamesBehind");
    while (rs.next())
        take({rs.text(team), rs.integer(wins), rs.integer(losses), rs.real(pct), rs.real(behind)});
    return store::StoreResult::success();
}

// The standings report's grid.
store::StoreResult buildStandings(const store::Database& db, const QStringList& selection,
                                  const QString& asOf, ReportGrid& grid)
{
    const QString league = selection.value(0);
    grid.setCell(0, 0, QStringLiteral("Velmora Standings report for"));
    grid.setCell(1, 0, league);
    const QStringList heading{asOf, QStringLiteral("Wins"), QStringLiteral("Losses"),
                              QStringLiteral("PCT."), QStringLiteral("GB")};
    for (int i = 0; i < heading.size(); ++i)
        grid.setCell(2, i, heading.at(i));
    const QString two(2, QLatin1Char(' '));
    const store::StoreResult read = readStandings(db, league, [&](const StandingsRow& r) {
        grid.addRow({two + r.team, two + formatCount(r.wins), two + formatCount(r.losses),
                     two + formatFigure(r.pct, 1, 3), two + formatFigure(-r.behind, 2, 1)});
    });
    if (!read.ok())
        return read;
    grid.addRow({QString(48, QLatin1Char('-'))});
    return store::StoreResult::success();
}

// The standings as a table: one row a team, its figures as numbers.
store::StoreResult standingsTable(const store::Database& db, const QStringList& selection,
                                  ReportTable& table)
{
    table.header = QStringList{QStringLiteral("Team"), QStringLiteral("Wins"),
                               QStringLiteral("Losses"), QStringLiteral("PCT"),
                               QStringLiteral("GB")};
    return readStandings(db, selection.value(0), [&](const StandingsRow& r) {
        table.rows.append({r.team, plainCount(r.wins), plainCount(r.losses), plainFigure(r.pct, 3),
                           plainFigure(-r.behind, 1)});
    });
}

// ---- Definitions ----------------------------------------------------------------

ReportDefinition::Selector leagueSelector(const QString& caption)
{
    return {QStringLiteral("cboLeague"), caption, kLeaguesWithGames, QStringLiteral("League"), {}};
}

QList<ReportDefinition::Selector> leagueAndTeam()
{
    return {leagueSelector(QStringLiteral("League :")),
            {QStringLiteral("cboTeam"), QStringLiteral("Team :"), kTeamsWithGames,
             QStringLiteral("Team"), {}}};
}

// A report of the schedule's layout: three columns, the league or the team
// and its league under the title, two headings beside the date.
ReportDefinition scheduleColumnsReport(const QString& formName, const QString& title,
                                       const QString& heading1, const QString& heading2)
{
    ReportDefinition d;
    d.formName = formName;
    d.band = kScheduleBand;
    d.layout = ReportDefinition::Layout::ScheduleColumns;
    d.columnWidths = {4000, 3500, 3500};
    d.heightRule = HeightRule::Standard;
    d.closeButton = ReportDefinition::CloseButton::Cancel;
    d.titles = [=](ReportGrid& grid, const QStringList& selection, const QString& asOf) {
        grid.setCell(0, 0, title);
        const QString chosen = selection.size() > 1
                                   ? selection.at(1) + QStringLiteral(" of ") + selection.at(0)
                                   : selection.value(0);
        grid.setCell(1, 0, chosen);
        grid.setCell(2, 0, asOf);
        grid.setCell(2, 1, heading1);
        grid.setCell(2, 2, heading2);
    };
    return d;
}

ReportDefinition::PrintLayout schedulePrint()
{
    ReportDefinition::PrintLayout p;
    p.firstRow = 4;
    p.separatorBreakAt = 55;
    p.pageColumn = 110;
    p.dateColumn = 100;
    p.heading = {{45, QStringLiteral("Home"), 8}, {90, QStringLiteral("Visitors"), 8}};
    p.body = {{0, 2}, {1, 45}, {2, 90}};
    return p;
}

ReportDefinition leagueSchedule()
{
    ReportDefinition d = scheduleColumnsReport(QStringLiteral("frmRptScheduleLeague"),
                                               QStringLiteral("Velmora Schedule report for"),
                                               QStringLiteral("Home"), QStringLiteral("Visitor"));
    d.selectors = {leagueSelector(QStringLiteral("Games By League :"))};
    d.print = schedulePrint();
    d.fill = [](const store::Database& db, const QStringList& selection, ReportGrid& grid) {
        fillSchedule(db, kLeagueGames, selection.mid(0, 1), false, grid);
    };
    d.table = [](const store::Database& db, const QStringList& selection, ReportTable& table) {
        return scheduleTable(db, kLeagueGames, selection.mid(0, 1), false, table);
    };
    return d;
}

ReportDefinition teamSchedule()
{
    ReportDefinition d = scheduleColumnsReport(QStringLiteral("frmRptScheduleTeam"),
                                               QStringLiteral("Velmora Schedule report for"),
                                               QStringLiteral("Home"), QStringLiteral("Visitor"));
    d.selectors = leagueAndTeam();
    d.print = schedulePrint();
    d.fill = [](const store::Database& db, const QStringList& selection, ReportGrid& grid) {
        fillSchedule(db, kTeamGames, selection.mid(0, 2), true, grid);
    };
    d.table = [](const store::Database& db, const QStringList& selection, ReportTable& table) {
        return scheduleTable(db, kTeamGames, selection.mid(0, 2), true, table);
    };
    return d;
}

ReportDefinition teamRecord()
{
    ReportDefinition d = scheduleColumnsReport(
        QStringLiteral("frmRptTeamRecord"), QStringLiteral("Velmora Team Record for"),
        QStringLiteral("Runs For"), QStringLiteral("Runs Against"));
    d.selectors = leagueAndTeam();
    d.print.firstRow = 4;
    d.print.separatorBreakAt = 60;
    d.print.heading = {{70, QStringLiteral("Runs For"), 8},
                       {115, QStringLiteral("Runs Against"), 8}};
    d.print.body = {{0, 2}, {1, 70}, {2, 115}};
    d.fill = [](const store::Database& db, const QStringList& selection, ReportGrid& grid) {
        fillTeamRecord(db, selection.mid(0, 2), grid);
    };
    d.table = [](const store::Database& db, const QStringList& selection, ReportTable& table) {
        return teamRecordTable(db, selection.mid(0, 2), table);
    };
    return d;
}

ReportDefinition standings()
{
    ReportDefinition d;
    d.formName = QStringLiteral("frmRptStandingsLeague");
    d.band = kScheduleBand;
    d.selectors = {leagueSelector(QStringLiteral("Standings By League :"))};
    d.layout = ReportDefinition::Layout::StandingsColumns;
    d.columnWidths = {4000, 1500, 1500, 1500, 1500};
    d.heightRule = HeightRule::Standard;
    d.closeButton = ReportDefinition::CloseButton::Cancel;
    d.print.firstRow = 4;
    d.print.separatorBreakAt = 60;
    d.print.pageColumn = 110;
    d.print.dateColumn = 100;
    d.print.heading = {{45, QStringLiteral("Wins"), 8},
                       {65, QStringLiteral("Losses"), 8},
                       {85, QStringLiteral("PCT"), 8},
                       {105, QStringLiteral("GB"), 8}};
    d.print.body = {{0, 2}, {1, 45}, {2, 65}, {3, 85}, {4, 105}};
    d.build = buildStandings;
    d.table = standingsTable;
    // The race and the runs of the teams the standings list, in their order.
    d.charts = [](const store::Database& db, const QStringList& selection, const ReportGrid& grid) {
        const QString league = selection.value(0);
        QStringList teams;
        for (int r = 4; r < grid.rowCount(); ++r)
            if (!grid.cell(r, 1).trimmed().isEmpty())
                teams.append(grid.cell(r, 0).trimmed());
        QList<store::PublicRecords::Game> games;
        store::PublicRecords::games(db, league, games);
        return QList<Chart>{standingsRaceChart(league, games, teams), runsChart(league, games, teams)};
    };
    return d;
}

}  // namespace

QList<ReportDefinition> scheduleReports()
{
    return {leagueSchedule(), teamSchedule(), standings(), teamRecord()};
}

}  // namespace velmora::reports
