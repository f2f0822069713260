// Times publishing the web pages of every league of a large generated
// database (the generator's default: twelve leagues of ten teams of 20
// players, 120 games a team), and how the time is shared: the store's
// reads with the report builders, the charts, the pages and calendars,
// and the files written. Against it: reading the same rows with plain
// queries (for each report the pages are made from, a plain query of the
// rows it reads, each value taken once) plus writing the same files into a
// new folder. Goal: publishing takes at most twice that. Reading every
// row only once (the reports read a team's statistics rows three times:
// its season, its players' seasons, the leaders) is printed beside it.
//
//   bench_publish [database file]
//
// Without a file, the database is made in a temporary folder first.

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include "gendb/Generator.h"
#include "reports/SitePublisher.h"
#include "store/Database.h"
#include "store/PublicRecords.h"
#include "store/Schema.h"

using namespace velmora;

namespace {

QTextStream out(stdout);

double ms(qint64 ns)
{
    return ns / 1e6;
}

qint64 touchAll(const store::Database& db, const QString& sql, const QVariantList& binds)
{
    qint64 values = 0;
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    db.execute(q, sql, binds);
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i)
            values += q.value(i).toString().size();
    return values;
}

// Every row of the league's tables the pages are made from, read once with
// plain queries, each value taken; the time in nanoseconds.
qint64 readingOnce(const store::Database& db, const QString& league, qint64& values)
{
    QElapsedTimer t;
    t.start();
    for (const char* table : {"tbSchedule", "tbRoster", "tbBatting", "tbPitching", "tbFielding"})
        values += touchAll(db, QStringLiteral("SELECT * FROM %1 WHERE League = ?").arg(QLatin1String(table)), {league});
    return t.nsecsElapsed();
}

// The rows each report the pages are made from reads, with a plain query
// of the same rows for each: the schedule (the games, the standings), the
// rosters, each team's statistics rows twice (its season, and its players'
// seasons by game) and the league's once more (the leaders).
qint64 readingAsReportsRead(const store::Database& db, const QString& league, const QStringList& teams,
                            qint64& values)
{
    QElapsedTimer t;
    t.start();
    values += touchAll(db, QStringLiteral("SELECT * FROM tbSchedule WHERE League = ?"), {league});
    values += touchAll(db, QStringLiteral("SELECT * FROM tbSchedule WHERE League = ?"), {league});
    values += touchAll(db, QStringLiteral("SELECT * FROM tbRoster WHERE League = ?"), {league});
    for (const char* table : {"tbBatting", "tbPitching", "tbFielding"}) {
        const QString name = QLatin1String(table);
        for (int pass = 0; pass < 2; ++pass)
            for (const QString& team : teams)
                values += touchAll(db, QStringLiteral("SELECT * FROM %1 WHERE League = ? AND Team = ?").arg(name),
                                   {league, team});
        values += touchAll(db, QStringLiteral("SELECT * FROM %1 WHERE League = ?").arg(name), {league});
    }
    return t.nsecsElapsed();
}

// The files of a published site, by their path in it.
QList<QPair<QString, QByteArray>> filesOf(const QString& site)
{
    QList<QPair<QString, QByteArray>> files;
    QDirIterator it(site, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.append({QDir(site).relativeFilePath(path), f.readAll()});
    }
    return files;
}

// Writes the same files into a new folder; the time in nanoseconds.
qint64 plainWriting(const QList<QPair<QString, QByteArray>>& files, const QString& folder)
{
    QElapsedTimer t;
    t.start();
    QDir().mkpath(folder + QStringLiteral("/charts"));
    QDir().mkpath(folder + QStringLiteral("/calendars"));
    for (const auto& [name, bytes] : files) {
        QFile f(folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return -1;
    }
    return t.nsecsElapsed();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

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
    QStringList leagues;
    store::PublicRecords::leaguesWithGames(db, leagues);
    if (leagues.isEmpty()) {
        out << "no league has games\n";
        return 1;
    }

    reports::PublishTimes sum;
    qint64 once = 0;
    qint64 reading = 0;
    qint64 writing = 0;
    qint64 values = 0;
    qint64 onceValues = 0;
    int games = 0;
    // Each league's publish and its plain counterparts, the best of a few
    // runs of each (the machine may be busy with other work).
    constexpr int kRuns = 3;
    for (int i = 0; i < leagues.size(); ++i) {
        const QString& league = leagues.at(i);
        QStringList teams;
        store::PublicRecords::teams(db, league, teams);
        reports::PublishTimes best;
        qint64 bestOnce = -1;
        qint64 bestReading = -1;
        qint64 bestWriting = -1;
        QList<QPair<QString, QByteArray>> files;
        for (int run = 0; run < kRuns; ++run) {
            const QString site = dir.filePath(QStringLiteral("site-%1-%2").arg(i).arg(run));
            const reports::PublishOutcome published = reports::publishSite(db, league, site);
            if (!published.ok()) {
                out << league << ": publishing FAILED: " << published.message << "\n";
                return 1;
            }
            if (run == 0 || published.times.totalNs < best.totalNs)
                best = published.times;
            if (files.isEmpty())
                files = filesOf(site);
            QDir(site).removeRecursively();
            qint64 v = 0;
            qint64 vOnce = 0;
            const qint64 o = readingOnce(db, league, vOnce);
            bestOnce = bestOnce < 0 ? o : qMin(bestOnce, o);
            const qint64 r = readingAsReportsRead(db, league, teams, v);
            bestReading = bestReading < 0 ? r : qMin(bestReading, r);
            if (run == 0) {
                values += v;
                onceValues += vOnce;
            }
            const QString plainCopy = dir.filePath(QStringLiteral("plain-%1-%2").arg(i).arg(run));
            const qint64 w = plainWriting(files, plainCopy);
            QDir(plainCopy).removeRecursively();
            if (w < 0) {
                out << "cannot write the plain copy\n";
                return 1;
            }
            bestWriting = bestWriting < 0 ? w : qMin(bestWriting, w);
        }
        QList<store::PublicRecords::Game> rows;
        store::PublicRecords::games(db, league, rows);
        games += int(rows.size());
        sum.readingNs += best.readingNs;
        sum.chartsNs += best.chartsNs;
        sum.pagesNs += best.pagesNs;
        sum.writingNs += best.writingNs;
        sum.totalNs += best.totalNs;
        sum.files += best.files;
        sum.bytes += best.bytes;
        once += bestOnce;
        reading += bestReading;
        writing += bestWriting;
        out << QString("%1: %2 files, %3 ms\n").arg(league).arg(best.files).arg(ms(best.totalNs), 0, 'f', 0);
        out.flush();
    }

    const double total = ms(sum.totalNs);
    const double plain = ms(reading + writing);
    const double ratio = total / plain;
    out << "\n"
        << leagues.size() << " leagues, " << games << " schedule rows, " << sum.files << " files, "
        << QString::number(sum.bytes / 1e6, 'f', 1) << " MB\n";
    auto share = [&](qint64 ns) { return QString("%1 ms  (%2 %)").arg(ms(ns), 9, 'f', 0).arg(100.0 * ns / sum.totalNs, 4, 'f', 1); };
    out << "(each the best of " << kRuns << " runs)\n"
        << "publishing                   " << QString("%1 ms").arg(total, 9, 'f', 0) << "\n"
        << "  queries and report rows    " << share(sum.readingNs) << "\n"
        << "  charts (SVG)               " << share(sum.chartsNs) << "\n"
        << "  pages and calendars        " << share(sum.pagesNs) << "\n"
        << "  writing the files          " << share(sum.writingNs) << "\n";
    out << "plain queries, each row once " << QString("%1 ms").arg(ms(once), 9, 'f', 0) << "  (" << onceValues
        << " characters)\n"
        << "plain queries of the rows each report reads\n"
        << "                             " << QString("%1 ms").arg(ms(reading), 9, 'f', 0) << "  (" << values
        << " characters)\n"
        << "writing the same files       " << QString("%1 ms").arg(ms(writing), 9, 'f', 0) << "\n"
        << QString("publishing / (each row once + writing)  %1\n").arg(total / ms(once + writing), 0, 'f', 2)
        << QString("publishing / (plain queries + writing)  %1 (goal: at most 2.00) %2\n")
               .arg(ratio, 0, 'f', 2)
               .arg(ratio <= 2.0 ? "met" : "NOT met");
    return 0;
}
