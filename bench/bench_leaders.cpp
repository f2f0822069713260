// Times each leaders report on a large generated database, for the league
// with the most rows: refilling its work table and reading it back ranked
// into grid rows, against one GROUP BY query that sums the same rows per
// player. Goal: each report takes at most twice the aggregate.
//
//   bench_leaders [database file]
//
// Without a file, a database of the generator's default size (twelve
// leagues of ten teams, 120 games each) is made in a temporary folder.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "gendb/Generator.h"
#include "reports/LeadersReports.h"
#include "reports/ReportCatalog.h"
#include "reports/StatisticsBlocks.h"
#include "store/Database.h"
#include "store/ReportStatements.h"
#include "store/Schema.h"

using namespace velmora;

namespace {

QTextStream out(stdout);

// The best of several runs, in milliseconds.
double best(int runs, const std::function<void()>& work)
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        fastest = std::min(fastest, t.nsecsElapsed() / 1e6);
    }
    return fastest;
}

// One SELECT that sums every count of the kind per player of a league,
// each count summed as the report's fill sums it.
QString aggregateSql(store::Engine engine, const reports::StatisticsKind& kind)
{
    const QStringList sums =
        store::reportStatements::countSums(engine, reports::summedCounts(kind));
    return QStringLiteral("SELECT Player, MAX(Team), %1 FROM %2 WHERE League = ? GROUP BY Player")
        .arg(sums.join(", "), kind.table);
}

struct Case {
    const char* form;
    const char* category;
    reports::StatisticsKind kind;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    QTemporaryDir dir;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = dir.filePath(store::kDatabaseFileName);
        out << "generating a large database in " << path << " ...\n";
        out.flush();
        tools::Generator generator{tools::GeneratorOptions{}};
        if (const auto r = generator.generate(path); !r.ok()) {
            out << "cannot generate the database: " << r.message << "\n";
            return 1;
        }
    }

    store::Database db(QStringLiteral("bench"));
    if (const auto r = db.open(path); !r.ok()) {
        out << "cannot open " << path << ": " << r.message << "\n";
        return 1;
    }

    const QList<Case> cases{{"frmRptBatLeaders", "Batting Average", reports::battingKind()},
                            {"frmRptPitLeaders", "Earned Run Average", reports::pitchingKind(9)},
                            {"frmRptFieldingLeaders", "Fielding Average", reports::fieldingKind()}};
    constexpr int kRuns = 15;
    bool allMet = true;
    bool allRan = true;
    const QDate today = QDate::currentDate();
    for (const Case& c : cases) {
        QSqlQuery most(db.connection());  // set-up, not timed
        most.exec(QStringLiteral("SELECT League, COUNT(*) AS n FROM %1 GROUP BY League "
                                 "ORDER BY n DESC LIMIT 1")
                      .arg(c.kind.table));
        if (!most.next()) {
            out << "no rows in " << c.kind.table << "\n";
            return 1;
        }
        const QString league = most.value(0).toString();
        const int rows = most.value(1).toInt();
        most.finish();

        // The aggregate: every summed value taken once (the total keeps the
        // compiler from dropping the work).
        qint64 touched = 0;
        int players = 0;
        const QString sql = aggregateSql(db.engine(), c.kind);
        const double aggregate = best(kRuns, [&] {
            QSqlQuery q(db.connection());
            q.setForwardOnly(true);
            db.execute(q, sql, {league});
            const int columns = q.record().count();
            players = 0;
            while (q.next()) {
                ++players;
                for (int i = 0; i < columns; ++i)
                    touched += q.value(i).toString().size();
            }
        });

        const reports::ReportDefinition& def = *reports::findReport(c.form);
        reports::ReportRun run;
        const double report = best(kRuns, [&] {
            run = reports::runReport(def, db, {league, c.category}, today);
        });
        const double refill = best(kRuns, [&] {
            allRan = reports::refillLeaders(db, c.form, league).ok() && allRan;
        });
        allRan = allRan && run.result.ok() && touched > 0;

        const double ratio = report / aggregate;
        allMet = allMet && ratio <= 2.0;
        out << c.form << " (" << league << ", " << rows << " rows, " << players << " players, "
            << run.grid.rowCount() << " grid rows)\n";
        out << QString("  GROUP BY aggregate   %1 ms\n").arg(aggregate, 8, 'f', 2);
        out << QString("  leaders report       %1 ms  (of which refilling the work table %2 ms)\n")
                   .arg(report, 8, 'f', 2)
                   .arg(refill, 0, 'f', 2);
        out << QString("  report / aggregate   %1 (goal: at most 2.00) %2\n")
                   .arg(ratio, 8, 'f', 2)
                   .arg(ratio <= 2.0 ? "met" : "NOT met");
        out.flush();
    }
    if (!allRan)
        out << "a report FAILED\n";
    return allRan ? 0 : 1;
}
