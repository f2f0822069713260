// Times the navigation rules (which screens and report menus are offered)
// on a large database against a small one. They run every time a screen is
// opened or cleared, so on a file of a whole busy season they must stay
// about as quick as on a file of a few games: the goal is a ratio of at
// most 3.
//   bench_navigation <large.mdb> <small.mdb> [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "shell/Navigation.h"
#include "store/Database.h"

namespace {

struct Timing {
    double medianUs = 0;
    double minUs = 0;
    double maxUs = 0;
};

qint64 rowCount(const velmora::store::Database& db, const char* table)
{
    QSqlQuery q(db.connection());
    if (q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && q.next())
        return q.value(0).toLongLong();
    return -1;
}

bool measure(const QString& path, int runs, Timing& timing, QTextStream& out)
{
    velmora::store::Database db(QStringLiteral("bench-") + path);
    if (const auto r = db.open(path); !r.ok()) {
        out << "cannot open " << path << ": " << r.message << Qt::endl;
        return false;
    }
    out << path << ": batting " << rowCount(db, "tbBatting") << ", pitching "
        << rowCount(db, "tbPitching") << ", fielding " << rowCount(db, "tbFielding")
        << ", schedule " << rowCount(db, "tbSchedule") << ", roster " << rowCount(db, "tbRoster")
        << " rows" << Qt::endl;

    // The warm-up fills the engine's page cache and prepares nothing that
    // the program would not have warm at that point either.
    int enabled = 0;
    for (int i = 0; i < 20; ++i)
        enabled += velmora::shell::computeNavigation(db, 0).entries[6];

    std::vector<double> us;
    us.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        const auto state = velmora::shell::computeNavigation(db, 0);
        us.push_back(double(timer.nsecsElapsed()) / 1000.0);
        enabled += state.entries[6];
    }
    std::sort(us.begin(), us.end());
    timing.medianUs = us[us.size() / 2];
    timing.minUs = us.front();
    timing.maxUs = us.back();
    if (enabled == 0)
        out << "  (note: Batting is never offered on " << path << ")" << Qt::endl;
    db.close();
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: bench_navigation <large.mdb> <small.mdb> [runs]" << Qt::endl;
        return 2;
    }
    const int runs = args.size() > 3 ? qMax(1, args.at(3).toInt()) : 200;

    Timing large, small;
    if (!measure(args.at(1), runs, large, out) || !measure(args.at(2), runs, small, out))
        return 1;

    const double ratio = small.medianUs > 0 ? large.medianUs / small.medianUs : 0;
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << "navigation, " << runs << " runs after 20 warm-up runs:" << Qt::endl
        << "  large: median " << large.medianUs << " us (min " << large.minUs << ", max "
        << large.maxUs << ")" << Qt::endl
        << "  small: median " << small.medianUs << " us (min " << small.minUs << ", max "
        << small.maxUs << ")" << Qt::endl;
    out.setRealNumberPrecision(2);
    out << "  ratio large/small: " << ratio << (ratio <= 3.0 ? " (within" : " (ABOVE")
        << " the goal of 3)" << Qt::endl;
    return 0;
}
