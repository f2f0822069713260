// Times the largest directory report, players by league in detail for the
// league with the most players: building its grid rows and printing them
// into a PDF file, against reading the same rows with one plain query.
// Goal: building the rows takes at most three times the plain read.
//
//   bench_reports [database file]
//
// Without a file a database of one league with 2000 players is made in a
// temporary folder.

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "reports/PrintReport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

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

bool makeFixture(const QString& path)
{
    if (!store::createDatabaseFile(path).ok())
        return false;
    store::Database db(QStringLiteral("bench-fixture"));
    if (!db.open(path).ok())
        return false;
    store::Transaction tx(db);
    db.exec("INSERT INTO tbLeague (League) VALUES (?)", {"Bench League"});
    const QString note = QStringLiteral("Bats left, throws right; moved up from the junior "
                                        "league in spring and plays every position but catcher.");
    for (int t = 0; t < 40; ++t) {
        const QString team = QStringLiteral("Team %1").arg(t, 2, 10, QChar('0'));
        db.exec("INSERT INTO tbTeam (League, Team) VALUES (?,?)", {"Bench League", team});
        for (int p = 0; p < 50; ++p) {
            const QString first = QStringLiteral("First%1").arg(p);
            const QString last = QStringLiteral("Last%1x%2").arg(t).arg(p);
            db.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, "
                    "Address1, Address2, City, State, ZipCode, Telephone, Number, MainPos, "
                    "BirthMonth, BirthDay, BirthYear, Notes) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    {"Bench League", team, last + ", " + first + " Q", first, "Q", last,
                     "12 Elm St", p % 3 ? "" : "Apt 4", "Dayton", "Ohio", "45402", "9375550101",
                     QString::number(p), "Pitcher", "Mar", "05", "1964",
                     p % 2 ? note : QString("")});
        }
    }
    return tx.commit().ok();
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    QTemporaryDir dir;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = dir.filePath(store::kDatabaseFileName);
        out << "making a database of 2000 players in " << path << "\n";
        out.flush();
        if (!makeFixture(path)) {
            out << "cannot make the database\n";
            return 1;
        }
    }

    store::Database db(QStringLiteral("bench"));
    if (const auto r = db.open(path); !r.ok()) {
        out << "cannot open " << path << ": " << r.message << "\n";
        return 1;
    }
    QSqlQuery most(db.connection());  // bench set-up, not timed
    most.exec("SELECT League, COUNT(*) AS n FROM tbRoster GROUP BY League ORDER BY n DESC LIMIT 1");
    if (!most.next()) {
        out << "no players in " << path << "\n";
        return 1;
    }
    const QString league = most.value(0).toString();
    const int players = most.value(1).toInt();
    most.finish();

    const reports::ReportDefinition& def = *reports::findReport("frmRptRosterLeague");
    const QDate today = QDate::currentDate();
    constexpr int kRuns = 7;

    // The plain read: the same rows, every column's value taken once (the
    // total keeps the compiler from dropping the work).
    qint64 touched = 0;
    const double plain = best(kRuns, [&] {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        q.prepare("SELECT * FROM tbRoster WHERE League = ? ORDER BY Player");
        q.addBindValue(league);
        q.exec();
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                touched += q.value(c).toString().size();
    });

    reports::ReportGrid grid;
    const double fill = best(kRuns, [&] { grid = reports::buildReport(def, db, {league}, today); });

    const QString pdf = dir.filePath("players.pdf");
    bool printed = false;
    const double print = best(3, [&] { printed = reports::printReportToPdf(grid, def.print, pdf, today); });

    const double ratio = fill / plain;
    out << "league: " << league << " (" << players << " players, " << grid.rowCount()
        << " grid rows)\n";
    out << QString("plain read        %1 ms\n").arg(plain, 8, 'f', 2);
    out << QString("fill (rows)       %1 ms\n").arg(fill, 8, 'f', 2);
    out << QString("print to PDF      %1 ms%2\n").arg(print, 8, 'f', 2).arg(printed ? "" : "  (FAILED)");
    out << QString("fill / plain read %1 (goal: at most 3.00) %2\n")
               .arg(ratio, 8, 'f', 2)
               .arg(ratio <= 3.0 ? "met" : "NOT met");
    return printed && touched > 0 ? 0 : 1;
}
