// Times every report of the catalog building its grid rows, each against
// one plain query over the same rows, in the same run, on two databases:
// the 1997 major-league season (loaded from its game log into a new file)
// and a large generated database (or the file named on the command line).
//
// The plain query of a report reads the same tables with the same WHERE
// and ORDER BY as the report's own query and takes every column's value of
// every row once. The reports that write a work table before they read it
// back (the three leaders reports, and the league standings) are measured
// against one plain GROUP BY that sums the same figures per player (per
// team for the standings).
//
// Goals: a report without a work table takes at most 1.5 times its plain
// query; a report with a work table at most twice its GROUP BY. A report
// with a work table is timed twice: once after the table was emptied (the
// report must write it, and wait for the disk to take the change) and once
// with the table as the run before left it (the same rows shown again).
// Each timing is the best of several runs; the plain query and the report
// take turns. Dropping the grid of the run before is not timed.
//
// Each report gets the selection with the most rows: the league, team,
// player or game with the most records of the report's table; the leaders
// reports a fixed category.
//
//   bench_allreports [large database file] [report form name ...]
//
// Form names after the file time only those reports ("" for the file
// makes the large database as without one). Without a file, a database of
// the generator's default size (twelve leagues of ten teams, 120 games
// each) is made in a temporary folder. A file given is used as it is: the
// standings and leaders reports rewrite its work tables, as the program
// does. The season comes from tests/data/mlb1997 of the checkout, or from
// the folder the environment variable VELMORA_MLB1997 names. The game log
// holds no players and no batting, pitching or fielding lines, so on the
// 1997 season the player directory, statistics and leaders reports have no
// rows to time; their lines say so.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "BenchDatabases.h"
#include "gendb/Generator.h"
#include "reports/ReportCatalog.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "season/GameLog.h"

using namespace velmora;

namespace {

QTextStream out(stdout);

constexpr int kRuns = 15;
constexpr double kPlainGoal = 1.5;
constexpr double kWorkTableGoal = 2.0;

// ---- Plain queries ----------------------------------------------------------

// The rows a statistics report reads: its table joined with the players'
// roster rows for their names.
QString statisticsRows(const char* table, const char* where, const char* order)
{
    return QStringLiteral("SELECT s.*, r.Player IS NOT NULL, r.FirstName, r.Initial, r.LastName "
                          "FROM %1 s LEFT JOIN tbRoster r ON r.League = s.League "
                          "AND r.Team = s.Team AND r.Player = s.Player "
                          "WHERE %2 ORDER BY %3")
        .arg(QLatin1String(table), QLatin1String(where), QLatin1String(order));
}

const char* const kTeamWhere = "s.League = ? AND s.Team = ?";
const char* const kPlayerWhere = "s.League = ? AND s.Team = ? AND s.Player = ?";
const char* const kGameWhere = "s.League = ? AND s.Team = ? AND s.Game = ?";
const char* const kByPlayer = "s.Player COLLATE NOCASE, s.Player";
const char* const kByDate = "s.Date, s.Time, s.Game";
const char* const kByPlayerPosition = "s.Player COLLATE NOCASE, s.Player, s.Position";
const char* const kByDatePosition = "s.Date, s.Time, s.Game, s.Position";

// One GROUP BY that sums a statistics table's counts per player of a
// league, as many sums as the report's line has counts.
QString playerSums(const char* table, const QStringList& values, const QStringList& flags,
                   bool appearances)
{
    QStringList sums;
    for (const QString& c : values)
        sums << QStringLiteral("SUM(CAST(\"%1\" AS INTEGER))").arg(c);
    for (const QString& c : flags)
        sums << QStringLiteral("SUM(CASE WHEN \"%1\" <> 0 THEN 1 ELSE 0 END)").arg(c);
    if (appearances)
        sums << QStringLiteral("COUNT(*)");
    return QStringLiteral("SELECT Player, MAX(Team), MAX(Date || ' ' || Time), %1 FROM %2 "
                          "WHERE League = ? GROUP BY Player")
        .arg(sums.join(QStringLiteral(", ")), QLatin1String(table));
}

// ---- Cases ------------------------------------------------------------------

struct Case {
    QString form;
    // Finds the selection with the most rows (set-up, not timed): its
    // first columns are the selection, the last one the number of rows.
    // Empty for a report without selection lists.
    QString mostSql;
    // The table the selection is counted in, named when it has no rows.
    QString table;
    // Appended to the selection found (the leaders' category).
    QStringList fixed;
    QString plainSql;
    // The work table the report writes, or empty. With a work table the
    // goal is twice the plain GROUP BY, and the report is timed twice: once
    // after the table was emptied, when it must write it, and once finding
    // it as the run before left it (the same rows shown again).
    QString workTable;
};

QString most(const char* columns, const char* table)
{
    return QStringLiteral(
               "SELECT %1, COUNT(*) AS n FROM %2 GROUP BY %1 ORDER BY n DESC, %1 LIMIT 1")
        .arg(QLatin1String(columns), QLatin1String(table));
}

const QList<Case>& cases()
{
    static const QList<Case> list = [] {
        QList<Case> c;
        // Directory.
        const QString teams = QStringLiteral(
            "SELECT * FROM tbTeam WHERE League = ? ORDER BY Team COLLATE NOCASE, Team");
        const QString fields = QStringLiteral(
            "SELECT * FROM tbFields WHERE League = ? ORDER BY Field COLLATE NOCASE, Field");
        const QString rosterLeague = QStringLiteral(
            "SELECT * FROM tbRoster WHERE League = ? "
            "ORDER BY Player COLLATE NOCASE, Player, Team COLLATE NOCASE, Team");
        const QString rosterTeam = QStringLiteral(
            "SELECT * FROM tbRoster WHERE League = ? AND Team = ? "
            "ORDER BY Player COLLATE NOCASE, Player");
        c << Case{"frmRptLeagues", {}, "tbLeague", {},
                  "SELECT * FROM tbLeague ORDER BY League COLLATE NOCASE, League", {}};
        c << Case{"frmRptTeams", most("League", "tbTeam"), "tbTeam", {}, teams, {}};
        c << Case{"frmRptTeamsSum", most("League", "tbTeam"), "tbTeam", {}, teams, {}};
        c << Case{"frmRptFields", most("League", "tbFields"), "tbFields", {}, fields, {}};
        c << Case{"frmRptFieldsSum", most("League", "tbFields"), "tbFields", {}, fields, {}};
        c << Case{"frmRptRosterLeague", most("League", "tbRoster"), "tbRoster", {}, rosterLeague,
                  {}};
        c << Case{"frmRptRosterLeagueSum", most("League", "tbRoster"), "tbRoster", {},
                  rosterLeague, {}};
        c << Case{"frmRptRosterTeam", most("League, Team", "tbRoster"), "tbRoster", {}, rosterTeam,
                  {}};
        c << Case{"frmRptRosterTeamSum", most("League, Team", "tbRoster"), "tbRoster", {},
                  rosterTeam, {}};

        // Schedule.
        const QString teamGames = QStringLiteral(
            "SELECT * FROM tbSchedule WHERE League = ? AND Team = ? "
            "ORDER BY Date, Field COLLATE NOCASE, Field, Time, Game");
        c << Case{"frmRptScheduleLeague", most("League", "tbSchedule"), "tbSchedule", {},
                  "SELECT * FROM tbSchedule WHERE League = ? "
                  "ORDER BY Date, Field COLLATE NOCASE, Field, Time, Team COLLATE NOCASE, Team",
                  {}};
        c << Case{"frmRptScheduleTeam", most("League, Team", "tbSchedule"), "tbSchedule", {},
                  teamGames, {}};
        c << Case{"frmRptStandingsLeague", most("League", "tbSchedule"), "tbSchedule", {},
                  "SELECT Team, "
                  "SUM(CASE WHEN CAST(RunsFor AS INTEGER) > CAST(RunsAgainst AS INTEGER) "
                  "THEN 1 ELSE 0 END), "
                  "SUM(CASE WHEN CAST(RunsFor AS INTEGER) < CAST(RunsAgainst AS INTEGER) "
                  "THEN 1 ELSE 0 END) "
                  "FROM tbSchedule WHERE League = ? GROUP BY Team "
                  "ORDER BY Team COLLATE NOCASE, Team",
                  "tbStandings"};
        c << Case{"frmRptTeamRecord", most("League, Team", "tbSchedule"), "tbSchedule", {},
                  teamGames, {}};

        // Statistics.
        struct Table {
            const char* prefix;
            const char* name;
            bool positions;
        };
        for (const Table& t : {Table{"frmRptBat", "tbBatting", false},
                               Table{"frmRptPit", "tbPitching", false},
                               Table{"frmRptFielding", "tbFielding", true}}) {
            const QString prefix = QLatin1String(t.prefix);
            c << Case{prefix + "TeamSeasonPlayer", most("League, Team", t.name), t.name, {},
                      statisticsRows(t.name, kTeamWhere,
                                     t.positions ? kByPlayerPosition : kByPlayer), {}};
            c << Case{prefix + "TeamSeasonGame", most("League, Team", t.name), t.name, {},
                      statisticsRows(t.name, kTeamWhere, kByDate), {}};
            c << Case{prefix + "PlayerSeasonByGame", most("League, Team, Player", t.name), t.name,
                      {},
                      statisticsRows(t.name, kPlayerWhere,
                                     t.positions ? kByDatePosition : kByDate), {}};
            c << Case{prefix + "GameByPlayer", most("League, Team, Game", t.name), t.name, {},
                      statisticsRows(t.name, kGameWhere,
                                     t.positions ? kByPlayerPosition : kByPlayer), {}};
        }

        // Leaders.
        c << Case{"frmRptBatLeaders", most("League", "tbBatting"), "tbBatting",
                  {"Batting Average"},
                  playerSums("tbBatting",
                             {"Innings", "AB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE",
                              "FC", "GO", "FO", "K", "Runs", "RBI", "SB", "CS"},
                             {}, false),
                  "tbBatLeaders"};
        c << Case{"frmRptPitLeaders", most("League", "tbPitching"), "tbPitching",
                  {"Earned Run Average"},
                  playerSums("tbPitching",
                             {"Innings", "Thirds", "Runs", "ER", "B1", "B2", "B3", "HR", "SO",
                              "BB", "HBP", "GO", "FO", "OBE", "WP", "Balks"},
                             {"START", "CompleteGame", "Win", "Loss", "Save", "BlownSave"}, true),
                  "tbPitLeaders"};
        c << Case{"frmRptFieldingLeaders", most("League", "tbFielding"), "tbFielding",
                  {"Fielding Average"},
                  playerSums("tbFielding", {"ASSISTS", "PUTOUTS", "Errors"}, {}, false),
                  "tbFieldingLeaders"};
        return c;
    }();
    return list;
}

// ---- Timing -----------------------------------------------------------------

// Runs a query and takes every value of every row once; the number of rows.
// The characters read are added to touched, which keeps the compiler from
// dropping the work.
int readAll(const store::Database& db, const QString& sql, const QStringList& binds,
            qint64& touched)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    QVariantList values;
    for (const QString& b : binds)
        values << b;
    // In the engine's own spelling, as the program's queries are.
    if (!db.execute(q, sql, values))
        return -1;
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            touched += q.value(c).toString().size();
    }
    return rows;
}

double elapsed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

struct Tally {
    int timed = 0;
    int met = 0;
    int empty = 0;
    bool failed = false;
};

void tableHeading()
{
    out << QString("  %1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg("report", -32)
               .arg("selection", -56)
               .arg("rows", 6)
               .arg("plain ms", 9)
               .arg("fill ms", 9)
               .arg("ratio", 6)
               .arg("goal", 5)
               .arg("");
}

void tableLine(const QString& form, const QString& selection, int rows, double plain,
               double fill, double goal, Tally& tally)
{
    const double ratio = fill / plain;
    const bool met = ratio <= goal;
    ++tally.timed;
    if (met)
        ++tally.met;
    out << QString("  %1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(form, -32)
               .arg(selection.left(56), -56)
               .arg(rows, 6)
               .arg(plain, 9, 'f', 3)
               .arg(fill, 9, 'f', 3)
               .arg(ratio, 6, 'f', 2)
               .arg(QString::number(goal, 'f', 1) + "x", 5)
               .arg(met ? "met" : "NOT met");
    out.flush();
}

// Times every report on one database, or only the reports named in
// only.
Tally benchDatabase(const QString& title, const QString& path, const QStringList& only)
{
    Tally tally;
    store::Database db(QStringLiteral("bench"));
    if (const auto r = db.open(path); !r.ok()) {
        out << "cannot open " << path << ": " << r.message << "\n";
        tally.failed = true;
        return tally;
    }
    out << "\n" << title << " (" << path << ")\n";
    tableHeading();
    const QDate today = QDate::currentDate();
    for (const Case& c : cases()) {
        if (!only.isEmpty() && !only.contains(c.form, Qt::CaseInsensitive))
            continue;
        const reports::ReportDefinition* def = reports::findReport(c.form);
        if (!def) {
            out << "  " << c.form << ": not in the catalog\n";
            tally.failed = true;
            continue;
        }
        QStringList selection;
        if (!c.mostSql.isEmpty()) {
            QSqlQuery most(db.connection());  // set-up, not timed
            db.execute(most, c.mostSql);
            if (!most.next()) {
                out << QString("  %1 no rows in %2: not timed\n").arg(c.form, -32).arg(c.table);
                ++tally.empty;
                continue;
            }
            const int columns = most.record().count();
            for (int i = 0; i + 1 < columns; ++i)
                selection << most.value(i).toString();
        }
        const QStringList plainBinds = selection;
        selection += c.fixed;

        qint64 touched = 0;
        int rows = 0;
        reports::ReportRun run;
        double plain = 1e300;
        double fill = 1e300;
        double written = 1e300;
        const auto report = [&] { run = reports::runReport(*def, db, selection, today); };
        report();  // the first run warms the file's pages for both
        bool ok = run.result.ok();
        // Timed: the report building its grid. Not timed: dropping the grid
        // of the run before, and emptying the work table.
        const auto timedReport = [&] {
            run = reports::ReportRun{};
            const double ms = elapsed(report);
            ok = ok && run.result.ok();
            return ms;
        };
        for (int i = 0; i < kRuns; ++i) {
            plain = std::min(plain, elapsed([&] {
                rows = readAll(db, c.plainSql, plainBinds, touched);
            }));
            fill = std::min(fill, timedReport());
            if (!c.workTable.isEmpty()) {
                QSqlQuery empty(db.connection());
                empty.exec("DELETE FROM " + c.workTable);
                written = std::min(written, timedReport());
            }
        }
        if (!ok || rows < 0 || (rows > 0 && touched == 0)) {
            out << "  " << c.form << ": FAILED " << run.result.message << "\n";
            tally.failed = true;
            continue;
        }
        const double goal = c.workTable.isEmpty() ? kPlainGoal : kWorkTableGoal;
        const QString chosen = selection.isEmpty() ? QStringLiteral("(all leagues)")
                                                   : selection.join(QStringLiteral(" / "));
        if (!c.workTable.isEmpty()) {
            tableLine(c.form, chosen + " [table written]", rows, plain, written, goal, tally);
            tableLine(c.form, chosen + " [shown again]", rows, plain, fill, goal, tally);
        } else {
            tableLine(c.form, chosen, rows, plain, fill, goal, tally);
        }
    }
    out << QString("  %1 of %2 timings met their goal").arg(tally.met).arg(tally.timed);
    if (tally.empty > 0)
        out << "; " << tally.empty << " reports had no rows to time";
    out << "\n";
    return tally;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    // The 1997 season, loaded from its game log.
    const QString season = dir.filePath(QStringLiteral("season1997.mdb"));
    if (!bench::makeSeason1997(season, out))
        return 1;
    const QString large =
        bench::largeDatabase(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(), dir, out);
    if (large.isEmpty())
        return 1;

    out << "goals: " << kPlainGoal << "x the plain query; " << kWorkTableGoal
        << "x a plain GROUP BY for the reports that write a work table (standings, leaders)\n"
        << "[table written]: the work table was emptied first, so the report writes it and "
           "waits for the disk to take the change\n"
        << "[shown again]: the work table holds what the run before wrote (the standings then "
           "leave it untouched; the leaders rewrite it)\n";
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    const Tally a = benchDatabase(QStringLiteral("1997 season"), season, only);
    const Tally b = benchDatabase(QStringLiteral("large database"), large, only);
    const bool failed = a.failed || b.failed;
    if (failed)
        out << "a report FAILED\n";
    const bool allMet = a.met == a.timed && b.met == b.timed;
    out << (allMet ? "every goal met\n" : "a goal was NOT met\n");
    return failed ? 1 : 0;
}
