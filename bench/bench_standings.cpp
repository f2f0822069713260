// Times the league standings and the league schedule reports on the 1997
// major-league season (loaded from its game log into a new database file)
// and on a large generated database, for the league with the most schedule
// records, each against one plain query over the same rows:
//   standings        one GROUP BY query that counts each team's wins and
//                    losses;
//   league schedule  one SELECT of the league's records in date, field and
//                    time order, every column's value taken.
// Goal: each report takes at most twice its plain query.
//
//   bench_standings [large database file]
//
// Without a file, a database of the generator's default size (twelve
// leagues of ten teams, 120 games each) is made in a temporary folder. The
// season comes from tests/data/mlb1997 of the checkout, or from the folder
// the environment variable VELMORA_MLB1997 names.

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
constexpr double kGoal = 2.0;

// The best of several runs, in milliseconds; setup (not timed) runs
// before each.
double best(int runs, const std::function<void()>& work,
            const std::function<void()>& setup = [] {})
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer t;
        t.start();
        work();
        fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
    }
    return fastest;
}

// Runs a query and takes every value of every row once; the number of
// characters read (which keeps the compiler from dropping the work).
qint64 readAll(const store::Database& db, const QString& sql, const QString& league)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    db.execute(q, sql, {league});
    const int columns = q.record().count();
    qint64 touched = 0;
    while (q.next())
        for (int c = 0; c < columns; ++c)
            touched += q.value(c).toString().size();
    return touched;
}

struct Case {
    const char* form;
    const char* plainName;
    QString plainSql;
    // Whether the report keeps a work table: it is then timed twice, once
    // finding the table holding the league's standings already (the same
    // standings shown again) and once after the table was emptied, when
    // the report must write it.
    bool workTable;
};

const QList<Case>& cases()
{
    static const QList<Case> list{
        {"frmRptStandingsLeague", "GROUP BY wins and losses",
         QStringLiteral("SELECT Team, "
                        "SUM(CASE WHEN CAST(RunsFor AS INTEGER) > CAST(RunsAgainst AS INTEGER) "
                        "THEN 1 ELSE 0 END), "
                        "SUM(CASE WHEN CAST(RunsFor AS INTEGER) < CAST(RunsAgainst AS INTEGER) "
                        "THEN 1 ELSE 0 END) "
                        "FROM tbSchedule WHERE League = ? GROUP BY Team"),
         true},
        {"frmRptScheduleLeague", "SELECT * by date, field, time",
         QStringLiteral("SELECT * FROM tbSchedule WHERE League = ? ORDER BY Date, Field, Time"),
         false},
    };
    return list;
}

void line(const QString& name, double ms)
{
    out << QString("    %1 %2 ms\n").arg(name, -36).arg(ms, 8, 'f', 2);
}

// Prints a report's time against the plain query's; false when it misses
// the goal.
bool ratioLine(const QString& name, double report, double plain)
{
    const double ratio = report / plain;
    out << QString("    %1 %2 (goal: at most %3) %4\n")
               .arg(name, -36)
               .arg(ratio, 8, 'f', 2)
               .arg(kGoal, 0, 'f', 2)
               .arg(ratio <= kGoal ? "met" : "NOT met");
    return ratio <= kGoal;
}

// Times both reports on one database; false when a report failed.
bool benchDatabase(const QString& title, const QString& path, bool& allMet)
{
    store::Database db(QStringLiteral("bench"));
    if (const auto r = db.open(path); !r.ok()) {
        out << "cannot open " << path << ": " << r.message << "\n";
        return false;
    }
    QSqlQuery most(db.connection());  // set-up, not timed
    most.exec("SELECT League, COUNT(*) AS n, COUNT(DISTINCT Team) FROM tbSchedule "
              "GROUP BY League ORDER BY n DESC LIMIT 1");
    if (!most.next()) {
        out << "no games in " << path << "\n";
        return false;
    }
    const QString league = most.value(0).toString();
    const int records = most.value(1).toInt();
    const int teams = most.value(2).toInt();
    most.finish();
    out << title << ": " << league << " (" << records << " schedule records, " << teams
        << " teams)\n";

    bool ran = true;
    const QDate today = QDate::currentDate();
    for (const Case& c : cases()) {
        qint64 touched = 0;
        const double plain = best(kRuns, [&] { touched += readAll(db, c.plainSql, league); });
        const reports::ReportDefinition& def = *reports::findReport(c.form);
        reports::ReportRun run;
        const auto report = [&] { run = reports::runReport(def, db, {league}, today); };
        report();
        const double again = best(kRuns, report);
        ran = ran && run.result.ok() && touched > 0;
        out << "  " << c.form << " (" << run.grid.rowCount() << " grid rows)\n";
        line(c.plainName, plain);
        if (!c.workTable) {
            line("report", again);
            allMet = ratioLine("report / plain query", again, plain) && allMet;
        } else {
            const double rewritten = best(kRuns, report, [&] {
                QSqlQuery empty(db.connection());
                empty.exec("DELETE FROM tbStandings");
            });
            ran = ran && run.result.ok();
            line("report, work table written", rewritten);
            line("report, shown again", again);
            allMet = ratioLine("written / plain query", rewritten, plain) && allMet;
            allMet = ratioLine("shown again / plain query", again, plain) && allMet;
        }
        out.flush();
    }
    return ran;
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

    bool allMet = true;
    const bool ran = benchDatabase(QStringLiteral("1997 season"), season, allMet)
                     && benchDatabase(QStringLiteral("large database"), large, allMet);
    if (!ran)
        out << "a report FAILED\n";
    out << (allMet ? "every goal met\n" : "a goal was NOT met\n");
    return ran ? 0 : 1;
}
