// Times the schedule import: a CSV file of games for one league checked
// (every row against the stored games and the rows before it) and stored,
// as the Schedule screen's "Import..." and velmora-importschedule run it.
//
//   bench_import [rows] [--both-sides] [--stored GAMES]
//
// The league has 30 teams and 15 fields; the file's games take every team
// and field once at 01:05 PM and once at 07:05 PM of each day (15 games a
// time), from 1 April 1997 on, in as many rows as asked (20,000 by
// default). With --both-sides each game is listed from both teams' sides
// (the second row the first's mirror), as many league schedules are
// written. --stored puts that many games of another league (the same team
// and field names) on the schedule first, so the checks have a full table
// to search. The database is a new file in a temporary folder.
// Goal: 20,000 rows checked and stored within 10 s.

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include "domain/ScheduleImport.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

using namespace velmora;

namespace {

QTextStream out(stdout);

constexpr int kTeams = 30;
constexpr int kFields = 15;
constexpr double kGoalSeconds = 10.0;

QString team(int i)
{
    return QStringLiteral("Team %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

QString field(int i)
{
    return QStringLiteral("Field %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// The n-th game: its date, time, home team, visitors and field. Each time
// slot holds 15 games; the pairs turn with the slot so that every team
// meets every other.
struct Game {
    QDate date;
    QString time;
    int home = 0;
    int visitors = 0;
    int field = 0;
};

Game nthGame(int n)
{
    const int slot = n / (kTeams / 2);
    const int inSlot = n % (kTeams / 2);
    Game g;
    g.date = QDate(1997, 4, 1).addDays(slot / 2);
    g.time = slot % 2 == 0 ? QStringLiteral("01:05 PM") : QStringLiteral("07:05 PM");
    // A round robin of the slot: team 0 stays, the others turn.
    const int round = slot % (kTeams - 1);
    auto seat = [&](int s) { return s == 0 ? 0 : 1 + (s - 1 + round) % (kTeams - 1); };
    g.home = seat(inSlot);
    g.visitors = seat(kTeams - 1 - inSlot);
    g.field = (inSlot + slot) % kFields;
    return g;
}

QByteArray scheduleFile(int rows, bool bothSides)
{
    QByteArray csv = "Date,Time,Team,Opponent,Field,HomeOrVisitors\r\n";
    int written = 0;
    for (int n = 0; written < rows; ++n) {
        const Game g = nthGame(n);
        const QByteArray date = g.date.toString(Qt::ISODate).toUtf8();
        const QByteArray time = g.time.toUtf8();
        csv += date + ',' + time + ',' + team(g.home).toUtf8() + ',' + team(g.visitors).toUtf8() + ','
               + field(g.field).toUtf8() + ",H\r\n";
        ++written;
        if (bothSides && written < rows) {
            csv += date + ',' + time + ',' + team(g.visitors).toUtf8() + ','
                   + team(g.home).toUtf8() + ',' + field(g.field).toUtf8() + ",V\r\n";
            ++written;
        }
    }
    return csv;
}

bool fail(const QString& why)
{
    out << "failed: " << why << '\n';
    out.flush();
    return false;
}

// A league's teams and fields; with stored games, another league of the
// same names with that many games (both rows each) from 1 April 1997 on,
// at 07:35 PM: the same dates, other times.
bool makeLeagues(store::Database& db, int storedGames)
{
    // One unit of work: the file is written once, not once a row.
    store::Transaction work(db);
    for (const QString& league : {QStringLiteral("Bench League"), QStringLiteral("Other League")}) {
        if (!db.exec(QStringLiteral("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')"), {league}).ok())
            return fail(QStringLiteral("league"));
        for (int i = 0; i < kTeams; ++i)
            if (!db.exec(QStringLiteral("INSERT INTO tbTeam (League, Team) VALUES (?, ?)"), {league, team(i)}).ok())
                return fail(QStringLiteral("team"));
        for (int i = 0; i < kFields; ++i)
            if (!db.exec(QStringLiteral("INSERT INTO tbFields (League, Field) VALUES (?, ?)"), {league, field(i)})
                     .ok())
                return fail(QStringLiteral("field"));
    }
    QList<QVariantList> rows;
    for (int n = 0; n < storedGames; ++n) {
        const Game g = nthGame(n);
        const QString prefix = QStringLiteral("%1-%2-%3,07:35 PM,")
                                   .arg(g.date.year())
                                   .arg(QLocale::c().monthName(g.date.month(), QLocale::ShortFormat))
                                   .arg(g.date.day(), 2, 10, QLatin1Char('0'));
        for (int side = 0; side < 2; ++side) {
            const int t = side == 0 ? g.home : g.visitors;
            const int o = side == 0 ? g.visitors : g.home;
            rows << QVariantList{QStringLiteral("Other League"), team(t), prefix + team(o), team(o),
                                 field(g.field), prefix.left(4), prefix.mid(5, 3), prefix.mid(9, 2),
                                 QStringLiteral("07"), QStringLiteral("35"), QStringLiteral("PM"),
                                 side == 0 ? QStringLiteral("Home") : QStringLiteral("Visitors"),
                                 g.date.toString(Qt::ISODate), QStringLiteral("19:35:00"),
                                 QStringLiteral("00"), QStringLiteral("00")};
        }
    }
    if (!rows.isEmpty()
        && !db.execEach(QStringLiteral("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, "
                                       "Month, Day, Hour, Minute, AmPm, HomeVisitors, Date, Time, RunsFor, "
                                       "RunsAgainst) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                        rows)
                .ok())
        return fail(QStringLiteral("stored games"));
    if (const auto done = work.commit(); !done.ok())
        return fail(done.message);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int rows = 20000;
    bool bothSides = false;
    int storedGames = 0;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--both-sides"))
            bothSides = true;
        else if (args.at(i) == QLatin1String("--stored") && i + 1 < args.size())
            storedGames = args.at(++i).toInt();
        else
            rows = args.at(i).toInt();
    }
    if (rows <= 0) {
        out << "usage: bench_import [rows] [--both-sides] [--stored GAMES]\n";
        return 2;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.mdb"));
    if (const auto made = store::createDatabaseFile(path); !made.ok()) {
        out << "cannot make " << path << ": " << made.message << '\n';
        return 1;
    }
    store::Database db(QStringLiteral("bench"));
    if (const auto opened = db.open(path); !opened.ok()) {
        out << "cannot open " << path << ": " << opened.message << '\n';
        return 1;
    }
    if (!makeLeagues(db, storedGames))
        return 1;
    const QByteArray csv = scheduleFile(rows, bothSides);

    QElapsedTimer t;
    t.start();
    int checked = 0;
    const domain::ScheduleImport::Check check = domain::ScheduleImport::check(
        db, QStringLiteral("Bench League"), csv, [&checked](int done, int) {
            checked = done;
            return true;
        });
    const double checkSeconds = t.nsecsElapsed() / 1e9;
    if (!check.ok() || !check.refused.isEmpty()) {
        out << "the file was refused: " << check.error
            << (check.refused.isEmpty() ? QString() : check.refused.first().reason) << '\n';
        return 1;
    }
    t.restart();
    const domain::ScheduleImport::Outcome stored = domain::ScheduleImport::store(db, check.accepted);
    const double storeSeconds = t.nsecsElapsed() / 1e9;
    if (!stored.ok()) {
        out << "not stored: " << stored.result.message << '\n';
        return 1;
    }
    const double total = checkSeconds + storeSeconds;
    out << rows << " rows" << (bothSides ? " (each game from both sides)" : "") << ", "
        << storedGames << " games of another league stored before: " << check.accepted.size()
        << " games, " << check.mirrored.size() << " rows their other side\n"
        << QStringLiteral("  checked in %1 s (progress told up to row %2), stored in %3 s, "
                          "together %4 s (goal %5 s): %6\n")
               .arg(checkSeconds, 0, 'f', 2)
               .arg(checked)
               .arg(storeSeconds, 0, 'f', 2)
               .arg(total, 0, 'f', 2)
               .arg(kGoalSeconds, 0, 'f', 0)
               .arg(total <= kGoalSeconds ? QStringLiteral("met") : QStringLiteral("MISSED"));
    return 0;
}
