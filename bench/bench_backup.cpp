// Times the day's copy of a large generated database, as the first save of
// a day takes it (the copy of the open file, while the connection stays
// open), and what surrounds it: the check a file passes when it is opened
// (the engine's quick check and the check of every relationship), the
// check and count of a copy the restore dialog lists, and the restore of a
// copy. Prints the time of each and the sizes of the file and the copy.
//
//   bench_backup [database file] [--runs N]
//
// Without a file, a database of the generator's default size (twelve
// leagues of ten teams, 120 games each) is made in a temporary folder.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "gendb/Generator.h"
#include "store/Backups.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

using namespace velmora;

namespace {

QTextStream out(stdout);

struct Timing {
    double fastest = 1e300;
    double slowest = 0;
};

Timing timed(int runs, const std::function<bool()>& work)
{
    Timing t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!work()) {
            out << "  the work failed\n";
            return {};
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        t.fastest = std::min(t.fastest, ms);
        t.slowest = std::max(t.slowest, ms);
    }
    return t;
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

void report(const char* what, const Timing& t)
{
    out << qSetFieldWidth(54) << Qt::left << what << qSetFieldWidth(0);
    if (t.slowest == 0)
        out << "failed\n";
    else
        out << QString::number(t.fastest, 'f', 0) << " ms (slowest " << QString::number(t.slowest, 'f', 0)
            << " ms)\n";
    out.flush();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < args.size()) {
        runs = qMax(1, args.at(i + 1).toInt());
        args.remove(i, 2);
    }
    QTemporaryDir dir;
    QString path = args.value(0);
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
    store::BackupPlan plan;
    plan.folder = dir.filePath(QStringLiteral("copies"));
    store::Database db(QStringLiteral("bench"));
    QElapsedTimer opening;
    opening.start();
    if (const auto r = db.open(path); !r.ok()) {
        out << "cannot open " << path << ": " << r.message << "\n";
        return 1;
    }
    const double openMs = opening.nsecsElapsed() / 1e6;
    store::FileContents held;
    store::backups::contents(path, held);
    out << "database " << path << ": " << megabytes(QFileInfo(path).size()) << ", " << held.leagues
        << " leagues, " << held.teams << " teams, " << held.games << " games, " << held.lines << " lines\n";
    out << runs << " runs each, fastest first\n";
    out << qSetFieldWidth(54) << Qt::left << "opening (checks included), first run" << qSetFieldWidth(0)
        << QString::number(openMs, 'f', 0) << " ms\n";

    QSqlDatabase conn = db.connection();
    report("the checks of an open (quick check, relationships)",
           timed(runs, [&] { return store::backups::checkSound(conn).ok(); }));

    QStringList made;
    const Timing copy = timed(runs, [&] {
        QString target;
        const bool ok = store::backups::take(conn, path, plan, store::BackupKind::Daily, &target).ok();
        made << target;
        return ok;
    });
    report("the day's copy of the open file (VACUUM INTO)", copy);
    const qint64 copySize = made.isEmpty() ? 0 : QFileInfo(made.first()).size();
    out << "  file " << megabytes(QFileInfo(path).size()) << ", copy " << megabytes(copySize) << "\n";

    const QString one = made.value(0);
    report("a copy counted (a row of the restore dialog)", timed(runs, [&] {
               store::FileContents c;
               return store::backups::contents(one, c).ok();
           }));
    report("a copy checked (before it is restored)", timed(runs, [&] {
               return store::backups::check(one).ok();
           }));

    const QString target = dir.filePath(QStringLiteral("restored.mdb"));
    QFile::copy(path, target);
    report("a restore (checks, copy kept, file replaced)", timed(runs, [&] {
               return store::backups::restore(one, target, plan).ok();
           }));

    // The same copy as the first save of a day takes it, the save included.
    int n = 0;
    const Timing save = timed(runs, [&] {
        QDateTime day(QDate(2030, 1, 1).addDays(++n), QTime(9, 0));
        plan.clock = [day] { return day; };
        db.setBackupPlan(plan);
        db.setDailyCopies(true);
        return store::runSave(db, [&] {
                   return db.exec(QStringLiteral("UPDATE tbLeague SET Notes = ? WHERE rowid = 1"),
                                  {QStringLiteral("save %1").arg(n)});
               }).ok();
    });
    report("the first save of a day, its copy included", save);
    db.setDailyCopies(false);
    const Timing plainSave = timed(runs, [&] {
        return store::runSave(db, [&] {
                   return db.exec(QStringLiteral("UPDATE tbLeague SET Notes = ? WHERE rowid = 1"),
                                  {QStringLiteral("again %1").arg(++n)});
               }).ok();
    });
    report("any later save of the day", plainSave);

    return 0;
}
