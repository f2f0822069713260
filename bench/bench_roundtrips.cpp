// What a report costs on a league server at the end of a real network line:
// each report's fill against its yardstick (the one statement that gives its rows), through a line
// that holds every piece of data for a while each way (the tests' proxy),
// with the statements each sends. A statement is at least one trip there
// and back; on a line of a few milliseconds the trips are the cost. The
// program keeps its statements prepared on its connection, so a fill made
// again costs one trip per statement (three for a statement prepared,
// run and deallocated anew).
//
//   bench_roundtrips ADMIN_URL [--delay MS] [--rounds N] [--large]
//
// ADMIN_URL: an administrator of a server on this computer, reached by its
// socket folder (postgresql://admin@/postgres?host=/tmp/vpg). The benchmark
// makes a database of its own there (a small generated league, or the
// large one) and drops it at the end.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <optional>

#include "gendb/Generator.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDefinition.h"
#include "store/Database.h"
#include "store/ReportQuery.h"
#include "store/Schema.h"
#include "store/ServerAdmin.h"
#include "support/ReportYardsticks.h"
#include "support/ServerProxy.h"

using namespace velmora;

namespace {

// The reports that fill a work table before they read it back, timed
// against their yardsticks (tests/support/ReportYardsticks.h).
const char* const kForms[] = {"frmRptStandingsLeague", "frmRptBatLeaders", "frmRptPitLeaders",
                              "frmRptFieldingLeaders"};

std::optional<test::Yardstick> yardstickOf(store::Engine engine, const QString& form)
{
    for (const test::Yardstick& y : test::reportYardsticks(engine))
        if (y.form == form)
            return y;
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("admin-url"), QStringLiteral("a server's administrator"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("ms each way (default 2)"),
                                   QStringLiteral("ms"), QStringLiteral("2"));
    const QCommandLineOption rounds(QStringLiteral("rounds"), QStringLiteral("fills each (default 20)"),
                                    QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption large(QStringLiteral("large"), QStringLiteral("the large generated league"));
    parser.addOptions({delay, rounds, large});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    const store::Location admin = store::Location::parse(args.value(0));
    if (args.size() != 1 || !admin.isServer() || !admin.host.startsWith(QLatin1Char('/'))) {
        out << "bench_roundtrips: the administrator's URL of a server reached by its socket folder\n";
        return 2;
    }
    const QString name = QStringLiteral("velmora_bench_rt_%1").arg(QCoreApplication::applicationPid());
    QString url;
    if (const auto r = store::serverAdmin::createDatabase(args.at(0), name, &url); !r.ok()) {
        out << "cannot make a database: " << r.message << '\n';
        return 1;
    }
    int code = 0;
    {
        tools::Generator generator(parser.isSet(large) ? tools::GeneratorOptions{}
                                                       : tools::GeneratorOptions::small());
        if (const auto r = generator.generate(url); !r.ok()) {
            out << "cannot generate the league: " << r.message << '\n';
            code = 1;
        } else {
            test::ServerProxy line(admin.host);
            line.setDelay(parser.value(delay).toInt());
            store::Database db(QStringLiteral("bench"));
            const store::Location at = store::Location::parse(url);
            if (const auto r = db.open(line.url(at.database, at.user)); !r.ok()) {
                out << "cannot connect through the line: " << r.message << '\n';
                code = 1;
            } else {
                const int n = qMax(1, parser.value(rounds).toInt());
                out << "line: " << parser.value(delay) << " ms each way; " << n << " fills each; "
                    << (parser.isSet(large) ? "large" : "small") << " league\n";
                out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                           .arg("report", -24)
                           .arg("fill ms", 9)
                           .arg("stmts", 6)
                           .arg("plain ms", 9)
                           .arg("stmts", 6)
                           .arg("ratio", 6);
                for (const char* form : kForms) {
                    const reports::ReportDefinition* def = reports::findReport(QLatin1String(form));
                    const std::optional<test::Yardstick> y = yardstickOf(db.engine(), QLatin1String(form));
                    const QStringList selection = test::yardstickSelection(db, *y);
                    QVariantList binds;
                    for (const QString& s : selection)
                        binds << s;
                    QElapsedTimer t;
                    qint64 before = db.statementsRun();
                    t.start();
                    for (int i = 0; i < n; ++i)
                        reports::runReport(*def, db, selection + y->fixed, QDate(2025, 9, 1));
                    const double fillMs = t.nsecsElapsed() / 1e6 / n;
                    const double fillStatements = double(db.statementsRun() - before) / n;
                    before = db.statementsRun();
                    t.restart();
                    for (int i = 0; i < n; ++i) {
                        store::ReportQuery q(db, y->plainSql, binds);
                        while (q.next()) {
                        }
                    }
                    const double plainMs = t.nsecsElapsed() / 1e6 / n;
                    const double plainStatements = double(db.statementsRun() - before) / n;
                    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                               .arg(QLatin1String(form), -24)
                               .arg(fillMs, 9, 'f', 2)
                               .arg(fillStatements, 6, 'f', 1)
                               .arg(plainMs, 9, 'f', 2)
                               .arg(plainStatements, 6, 'f', 1)
                               .arg(fillMs / qMax(0.001, plainMs), 6, 'f', 2);
                }
                db.release();
            }
        }
    }
    store::serverAdmin::dropDatabase(args.at(0), name);
    return code;
}
