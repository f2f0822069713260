// Times every report of the catalog against its yardstick: the one SQL
// statement that gives the report's rows with the least work
// (tests/support/ReportYardsticks.h; the benchmark first checks that it
// gives the report's rows, as tst_yardsticks does), on three leagues: a
// small generated league (velmora-gendb --small: one league of four
// teams), the large generated league (twelve leagues of ten teams, 120
// games each) and the 1997 season (velmora-sample1997), each in a file and,
// with --server, on a PostgreSQL server.
//
// For each report:
// - warm: the report filled again on the connection that filled it before
//   (the program keeps one connection), against its statement run again;
// - cold: a new connection's first fill (a window's first fill after the
//   program started, after its lists), against the statement on a new
//   connection of its own (after the same lists); opening the connection
//   is not timed;
// - open: the window's lists filled for the selection (each list of the
//   chain as the window fills it), on the warm connection and cold;
// - stmts: the statements one fill sends (the yardstick sends one).
// Goals: every fill within 1.5 times its statement, warm and cold; every
// window open within 50 ms on the large league. Each timing is the best
// of several runs (warm) or of three new connections (cold); the plain
// statement and the report take turns.
//
//   bench_allreports [--server ADMIN_URL] [--large FILE] [--runs N]
//                    [--leagues small,large,1997] [form ...]
//
// ADMIN_URL: an administrator of a server (postgresql://admin@/postgres?
// host=/tmp/vpg); the benchmark makes its databases there and drops them.
// --large FILE times a large database file made before instead of
// generating one. Form names time only those reports.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "gendb/Generator.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDefinition.h"
#include "season/Sample1997.h"
#include "store/Database.h"
#include "store/ReportQuery.h"
#include "store/Schema.h"
#include "store/ServerAdmin.h"
#include "support/ReportYardsticks.h"

using namespace velmora;

namespace {

QTextStream out(stdout);

constexpr double kGoal = 1.5;
constexpr double kOpenGoalMs = 50;
constexpr int kColdRuns = 3;

double elapsedMs(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// Runs the yardstick's statement and reads every value of every row once.
int readAll(const store::Database& db, const QString& sql, const QStringList& selection,
            qint64& touched)
{
    QVariantList binds;
    for (const QString& s : selection)
        binds << s;
    store::ReportQuery q(db, sql, binds);
    const int columns = q.columnCount();
    int rows = 0;
    while (q.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            touched += q.text(c).size();
    }
    return q.ok() ? rows : -1;
}

// The window's lists for a selection: each list of the chain filled for
// the choices before it.
int fillLists(const reports::ReportDefinition& def, const store::Database& db,
              const QStringList& selection)
{
    int entries = 0;
    for (int i = 0; i < def.selectors.size(); ++i)
        entries += int(reports::selectorEntries(def, i, db, selection.mid(0, i)).size());
    return entries;
}

struct League {
    QString title;
    QString where;  // a file's path or a server URL
    bool large = false;
};

struct Tally {
    int timed = 0;
    int met = 0;
    int opensSlow = 0;
    bool failed = false;
};

void heading()
{
    out << QString("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 |\n")
               .arg("report", -26)
               .arg("rows", 5)
               .arg("stmts", 5)
               .arg("plain ms", 8)
               .arg("fill ms", 8)
               .arg("ratio", 5)
               .arg("plain cold", 10)
               .arg("fill cold", 9)
               .arg("ratio", 5)
               .arg("open ms (cold)", 15);
    out << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
}

Tally benchLeague(const League& league, int runs, const QStringList& only)
{
    Tally tally;
    out << "\n### " << league.title << "\n\n";
    heading();
    store::Database warm(QStringLiteral("bench-warm"));
    if (const auto r = warm.open(league.where); !r.ok()) {
        out << "cannot open " << store::Location::shown(league.where) << ": " << r.message << "\n";
        tally.failed = true;
        return tally;
    }
    const QDate today(2000, 1, 1);
    for (const test::Yardstick& y : test::reportYardsticks(warm.engine())) {
        if (!only.isEmpty() && !only.contains(y.form, Qt::CaseInsensitive))
            continue;
        const reports::ReportDefinition* def = reports::findReport(y.form);
        const QStringList selection = test::yardstickSelection(warm, y);
        if (!def || (!y.mostSql.isEmpty() && selection.isEmpty())) {
            out << QString("| %1 | no rows in %2: not timed |\n").arg(y.form, -26).arg(y.table);
            continue;
        }
        int rows = 0;
        if (const QString d = test::yardstickDiffers(warm, y, selection, &rows); !d.isEmpty()) {
            out << QString("| %1 | the yardstick differs from the report: %2 |\n")
                       .arg(y.form, -26)
                       .arg(d);
            tally.failed = true;
            continue;
        }
        const QStringList chosen = selection + y.fixed;
        qint64 touched = 0;
        bool ok = true;
        const auto fill = [&](const store::Database& db) {
            const reports::ReportRun run = reports::runReport(*def, db, chosen, today);
            ok = ok && run.result.ok();
        };

        // Cold: a new connection for each first run, the report's and the
        // statement's.
        double plainCold = 1e300;
        double fillCold = 1e300;
        double openCold = 1e300;
        for (int i = 0; i < kColdRuns; ++i) {
            {
                store::Database db(QStringLiteral("bench-cold"));
                if (!db.open(league.where).ok()) {
                    ok = false;
                    break;
                }
                // As a window's first fill follows its lists, so does the
                // statement's (on a server, the new connection's first reads
                // of each table's description are then behind both).
                fillLists(*def, db, selection);
                plainCold = std::min(plainCold, elapsedMs([&] {
                    ok = readAll(db, y.plainSql, selection, touched) >= 0 && ok;
                }));
            }
            store::Database db(QStringLiteral("bench-cold"));
            if (!db.open(league.where).ok()) {
                ok = false;
                break;
            }
            openCold = std::min(openCold, elapsedMs([&] { fillLists(*def, db, selection); }));
            fillCold = std::min(fillCold, elapsedMs([&] { fill(db); }));
        }

        // Warm: the same connection again and again.
        double plain = 1e300;
        double filled = 1e300;
        double open = 1e300;
        fill(warm);
        readAll(warm, y.plainSql, selection, touched);
        const qint64 before = warm.statementsRun();
        fill(warm);
        const qint64 statements = warm.statementsRun() - before;
        for (int i = 0; i < runs; ++i) {
            plain = std::min(plain, elapsedMs([&] {
                ok = readAll(warm, y.plainSql, selection, touched) >= 0 && ok;
            }));
            filled = std::min(filled, elapsedMs([&] { fill(warm); }));
            open = std::min(open, elapsedMs([&] { fillLists(*def, warm, selection); }));
        }
        if (!ok || touched == 0) {
            out << QString("| %1 | FAILED |\n").arg(y.form, -26);
            tally.failed = true;
            continue;
        }
        const double ratio = filled / plain;
        const double ratioCold = fillCold / plainCold;
        tally.timed += 2;
        tally.met += (ratio <= kGoal) + (ratioCold <= kGoal);
        const bool slowOpen = league.large && std::max(open, openCold) > kOpenGoalMs;
        tally.opensSlow += slowOpen;
        auto mark = [](double r) {
            return QString::number(r, 'f', 2) + (r <= kGoal ? QString() : QStringLiteral(" (!)"));
        };
        out << QString("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 |\n")
                   .arg(y.form, -26)
                   .arg(rows, 5)
                   .arg(statements, 5)
                   .arg(plain, 8, 'f', 3)
                   .arg(filled, 8, 'f', 3)
                   .arg(mark(ratio), 5)
                   .arg(plainCold, 10, 'f', 3)
                   .arg(fillCold, 9, 'f', 3)
                   .arg(mark(ratioCold), 5)
                   .arg(QString::number(open, 'f', 2) + " (" + QString::number(openCold, 'f', 2)
                            + ")" + (slowOpen ? " (!)" : ""),
                        15);
        out.flush();
    }
    out << "\n" << tally.met << " of " << tally.timed << " timings within " << kGoal
        << "x their statement";
    if (league.large)
        out << "; " << tally.opensSlow << " windows open slower than " << kOpenGoalMs << " ms";
    out << "\n";
    return tally;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("a server's administrator URL"),
                                    QStringLiteral("url"));
    const QCommandLineOption largeFile(QStringLiteral("large"),
                                       QStringLiteral("a large database file made before"),
                                       QStringLiteral("file"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("warm runs (15)"),
                                        QStringLiteral("n"), QStringLiteral("15"));
    const QCommandLineOption leaguesOption(QStringLiteral("leagues"),
                                           QStringLiteral("small,large,1997"),
                                           QStringLiteral("list"),
                                           QStringLiteral("small,large,1997"));
    parser.addOptions({server, largeFile, runsOption, leaguesOption});
    parser.addPositionalArgument(QStringLiteral("form"), QStringLiteral("reports to time"));
    parser.process(app);
    const QStringList only = parser.positionalArguments();
    const QStringList wanted = parser.value(leaguesOption).split(QLatin1Char(','));
    const int runs = qMax(1, parser.value(runsOption).toInt());

    QTemporaryDir dir;
    QList<League> leagues;
    QStringList serverDatabases;
    const QString admin = parser.value(server);
    // Makes one league in a file and, with a server, in a database there.
    const auto make = [&](const QString& key, const QString& title, bool large,
                          const std::function<store::StoreResult(const QString&)>& build) {
        if (!wanted.contains(key))
            return true;
        QElapsedTimer t;
        t.start();
        const QString file = dir.filePath(key + QStringLiteral(".mdb"));
        const bool given = key == QLatin1String("large") && parser.isSet(largeFile);
        if (!given) {
            if (const auto r = build(file); !r.ok()) {
                out << "cannot make the " << title << ": " << r.message << "\n";
                return false;
            }
        }
        leagues << League{title + QStringLiteral(", file"), given ? parser.value(largeFile) : file,
                          large};
        if (!admin.isEmpty()) {
            const QString name = QStringLiteral("velmora_bench_%1_%2")
                                     .arg(key)
                                     .arg(QCoreApplication::applicationPid());
            QString url;
            if (const auto r = store::serverAdmin::createDatabase(admin, name, &url); !r.ok()) {
                out << "cannot make a server database: " << r.message << "\n";
                return false;
            }
            serverDatabases << name;
            if (const auto r = build(url); !r.ok()) {
                out << "cannot make the " << title << " on the server: " << r.message << "\n";
                return false;
            }
            leagues << League{title + QStringLiteral(", server"), url, large};
        }
        out << title << " made in " << t.elapsed() << " ms\n";
        out.flush();
        return true;
    };
    bool made =
        make(QStringLiteral("small"), QStringLiteral("Small league (velmora-gendb --small)"), false,
             [](const QString& where) {
                 return tools::Generator(tools::GeneratorOptions::small()).generate(where);
             })
        && make(QStringLiteral("large"), QStringLiteral("Large generated league"), true,
                [](const QString& where) {
                    return tools::Generator(tools::GeneratorOptions{}).generate(where);
                })
        && make(QStringLiteral("1997"), QStringLiteral("1997 season"), false,
                [](const QString& where) {
                    return tools::makeSample1997(where, tools::seasonDataFolder(),
                                                 tools::ExistingFile::Replace);
                });
    bool failed = !made;
    bool allMet = made;
    if (made) {
        out << "\ngoals: every fill within " << kGoal << "x its statement (warm and cold); "
            << "every window open within " << kOpenGoalMs << " ms on the large league\n";
        for (const League& l : std::as_const(leagues)) {
            const Tally t = benchLeague(l, runs, only);
            failed = failed || t.failed;
            allMet = allMet && t.met == t.timed && t.opensSlow == 0;
        }
    }
    for (const QString& name : std::as_const(serverDatabases))
        store::serverAdmin::dropDatabase(admin, name);
    out << (failed ? "a report FAILED\n" : "") << (allMet ? "every goal met\n" : "a goal was NOT met\n");
    return failed ? 1 : 0;
}
