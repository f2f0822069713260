// Plays a league weekend against a PostgreSQL server: scorekeepers entering
// their games' batting lines and results at once, each on a connection of
// his own, while the secretary shows the standings again and again. At the
// end it checks that every save the program was told succeeded is stored,
// that no game is half-stored, and that the standings equal a plain recount.
//
//   velmora-loadleague ADMIN_URL [--scorekeepers 12] [--actions 40] [--seconds 120]
//                      [--keep]
//
// ADMIN_URL names an account that may make databases (the test cluster's
// administrator, for one): the tool makes a database of its own there and
// drops it at the end (unless --keep). Only a server on this computer is
// accepted.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <memory>

#include "store/Database.h"
#include "store/GameText.h"
#include "store/RecordSet.h"
#include "store/ReportQuery.h"
#include "store/ScheduleTable.h"
#include "store/Schema.h"
#include "store/ServerAdmin.h"
#include "store/StandingsTable.h"
#include "store/StatisticsTables.h"
#include "store/Transaction.h"

using namespace velmora;
using store::Database;
using store::StoreResult;

namespace {

const QString kLeague = QStringLiteral("Weekend League");
const QString kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString teamName(int i)
{
    return QStringLiteral("Team %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

QString playerName(int team, int p)
{
    return QStringLiteral("Player%1, Number%2").arg(team + 1).arg(p + 1);
}

struct Game {
    QString home;
    QString visitors;
    store::GameText homeText;  // the game seen from the home team
    store::GameText visitorsText;
};

// What one scorekeeper was told was saved: the last value of each line
// and result.
struct Acknowledged {
    QHash<QString, QString> lines;    // team|game|player -> AB
    QHash<QString, QString> results;  // team|game -> runs for:against
    int saves = 0;
    int refusals = 0;
    QStringList failures;
};

struct Counters {
    std::atomic<int> conflicts{0};
    std::atomic<int> standings{0};
    std::atomic<bool> stop{false};
};

StoreResult fillLeague(Database& db, int teams, QList<Game>& games)
{
    return store::runSave(db, [&]() -> StoreResult {
        if (auto r = db.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {kLeague});
            !r.ok())
            return r;
        for (int t = 0; t < teams; ++t) {
            if (auto r = db.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)",
                                 {kLeague, teamName(t)});
                !r.ok())
                return r;
            if (auto r = db.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)",
                                 {kLeague, QStringLiteral("Park %1").arg(t + 1)});
                !r.ok())
                return r;
            for (int p = 0; p < 9; ++p)
                if (auto r = db.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, "
                                     "LastName) VALUES (?, ?, ?, ?, ?)",
                                     {kLeague, teamName(t), playerName(t, p),
                                      QStringLiteral("Number%1").arg(p + 1),
                                      QStringLiteral("Player%1").arg(t + 1)});
                    !r.ok())
                    return r;
        }
        // A weekend: every team plays every other once, at the home
        // team's park, one game per team per day and hour.
        int slot = 0;
        for (int a = 0; a < teams; ++a) {
            for (int b = a + 1; b < teams; ++b, ++slot) {
                const int home = slot % 2 ? a : b;
                const int away = home == a ? b : a;
                const int day = 1 + slot % 28;
                const int hour = 1 + (slot / 28) % 12;
                Game g;
                g.home = teamName(home);
                g.visitors = teamName(away);
                g.homeText = store::GameText::fromParts("2025", kMonths[5 + slot / 336 % 6], two(day),
                                                        two(hour), two(slot % 4 * 15), "PM",
                                                        g.visitors);
                g.visitorsText = store::GameText(g.homeText.prefix() + g.home);
                store::ScheduleTable::NewGame n;
                n.league = kLeague;
                n.team = g.home;
                n.opponent = g.visitors;
                n.field = QStringLiteral("Park %1").arg(home + 1);
                n.when = g.homeText;
                n.homeVisitors = QStringLiteral("Home");
                if (auto r = store::ScheduleTable::addGame(db, n); !r.ok())
                    return r;
                games << g;
            }
        }
        return StoreResult::success();
    });
}

// One scorekeeper's weekend: batting lines of his team's players in his
// team's games, and the results of the games his team plays at home.
void keepScore(const store::Location& where, int team, const QList<Game>& games, int actions,
               qint64 deadlineMs, const QElapsedTimer& clock, Acknowledged& ack, Counters& counters)
{
    Database db(QStringLiteral("keeper%1").arg(team));
    db.setBusyTimeout(2000);
    if (const StoreResult r = db.open(where); !r.ok()) {
        ack.failures << QStringLiteral("%1 cannot connect: %2").arg(teamName(team), r.message);
        return;
    }
    QList<const Game*> mine;
    for (const Game& g : games)
        if (g.home == teamName(team) || g.visitors == teamName(team))
            mine << &g;
    QRandomGenerator rng(quint32(1000 + team));
    for (int i = 0; i < actions && clock.elapsed() < deadlineMs; ++i) {
        const Game& g = *mine.at(rng.bounded(int(mine.size())));
        const bool atHome = g.home == teamName(team);
        const QString gameText = atHome ? g.homeText.text() : g.visitorsText.text();
        StoreResult r;
        QString key;
        QString value;
        if (atHome && rng.bounded(4) == 0) {
            // The result, on both rows of the game.
            const int runsFor = rng.bounded(15);
            const int runsAgainst = rng.bounded(15);
            key = teamName(team) + '|' + gameText;
            value = two(runsFor) + ':' + two(runsAgainst);
            r = store::runSave(db, [&]() -> StoreResult {
                store::RecordSet row = store::ScheduleTable::load(db, kLeague, teamName(team), gameText);
                if (row.eof())
                    return StoreResult::engine(QStringLiteral("the game is not stored"));
                row.edit();
                row.setValue("RunsFor", two(runsFor));
                row.setValue("RunsAgainst", two(runsAgainst));
                if (auto u = row.update(); !u.ok())
                    return u;
                return store::ScheduleTable::recordMirrorResult(db, kLeague, g.visitors, g.homeText,
                                                                g.home, two(runsFor),
                                                                two(runsAgainst));
            });
            if (r.ok())
                ack.results[key] = value;
        } else {
            const QString player = playerName(team, rng.bounded(9));
            const int atBats = 1 + rng.bounded(5);
            key = teamName(team) + '|' + gameText + '|' + player;
            value = two(atBats);
            r = store::runSave(db, [&]() -> StoreResult {
                store::RecordSet line = store::StatisticsTables::load(
                    db, store::StatisticsTable::Batting, kLeague, teamName(team), gameText, player);
                if (line.eof()) {
                    line = store::StatisticsTables::newRecord(db, store::StatisticsTable::Batting);
                    line.setValue("League", kLeague);
                    line.setValue("Team", teamName(team));
                    line.setValue("Game", gameText);
                    line.setValue("Player", player);
                } else {
                    line.edit();
                }
                line.setValue("AB", two(atBats));
                line.setValue("B1", two(rng.bounded(atBats + 1)));
                return line.update();
            });
            if (r.ok())
                ack.lines[key] = value;
        }
        if (r.ok()) {
            ++ack.saves;
        } else {
            ++ack.refusals;
            if (r.conflict())
                ++counters.conflicts;
            else
                ack.failures << QStringLiteral("%1: %2").arg(teamName(team), r.message);
        }
    }
    db.release();
}

// The secretary shows the standings until the scorekeepers are done; each
// time every team of the league must be there.
void showStandings(const store::Location& where, Counters& counters, QStringList& failures)
{
    Database db(QStringLiteral("secretary"));
    db.setBusyTimeout(2000);
    if (const StoreResult r = db.open(where); !r.ok()) {
        failures << QStringLiteral("the secretary cannot connect: %1").arg(r.message);
        return;
    }
    while (!counters.stop) {
        if (const StoreResult r = store::StandingsTable::refill(db, kLeague); !r.ok()) {
            failures << QStringLiteral("standings: %1").arg(r.message);
            continue;
        }
        store::ReportQuery rows(db, "SELECT Team FROM tbStandings");
        while (rows.next()) {
        }
        ++counters.standings;
    }
    db.release();
}

// Wins and losses of each team counted from the stored games, here, not by
// the engine.
QHash<QString, QPair<int, int>> recount(const Database& db, QStringList& failures)
{
    QHash<QString, QPair<int, int>> out;
    QHash<QString, QString> seen;  // team|game -> runs, to match each game's two rows
    store::ReportQuery rows(db, "SELECT Team, Opponent, Game, RunsFor, RunsAgainst FROM tbSchedule "
                                "WHERE League = ?",
                            {kLeague});
    while (rows.next()) {
        const QString team = rows.text("Team");
        const int runsFor = rows.text("RunsFor").toInt();
        const int runsAgainst = rows.text("RunsAgainst").toInt();
        auto& wl = out[team];
        if (runsFor > runsAgainst)
            ++wl.first;
        else if (runsFor < runsAgainst)
            ++wl.second;
        const store::GameText game(rows.text("Game"));
        seen.insert(team + '|' + game.prefix() + rows.text("Opponent"),
                    rows.text("RunsFor") + ':' + rows.text("RunsAgainst"));
    }
    // Half-stored: a game whose two rows do not tell the same result.
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        const QString team = it.key().section('|', 0, 0);
        const store::GameText game(it.key().section('|', 1));
        const QString mirror = game.opponent() + '|' + game.prefix() + team;
        const QString other = seen.value(mirror);
        const QString swapped = it.value().section(':', 1) + ':' + it.value().section(':', 0, 0);
        if (other != swapped)
            failures << QStringLiteral("half-stored game %1 of %2: %3 against %4")
                            .arg(game.text(), team, it.value(), other);
    }
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-loadleague"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a league weekend against a PostgreSQL server on this computer: scorekeepers "
        "entering lines and results at once, a secretary showing standings; then checks that "
        "nothing acknowledged was lost."));
    parser.addHelpOption();
    const QCommandLineOption keepers(QStringLiteral("scorekeepers"),
                                     QStringLiteral("scorekeepers at once (default 12)"),
                                     QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption actions(QStringLiteral("actions"),
                                     QStringLiteral("saves each scorekeeper tries (default 40)"),
                                     QStringLiteral("n"), QStringLiteral("40"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("time limit (default 120)"), QStringLiteral("s"),
                                     QStringLiteral("120"));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("keeps the database made for the run"));
    parser.addOptions({keepers, actions, seconds, keep});
    parser.addPositionalArgument(QStringLiteral("admin-url"),
                                 QStringLiteral("an administrator's URL of the server"));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1 || !store::Location::isServerUrl(args.at(0))) {
        err << "velmora-loadleague: one server URL is needed" << Qt::endl;
        return 2;
    }
    const store::Location admin = store::Location::parse(args.at(0));
    const bool local = admin.host.isEmpty() || admin.host.startsWith('/')
                       || admin.host == QLatin1String("localhost") || admin.host == QLatin1String("127.0.0.1")
                       || admin.host == QLatin1String("::1");
    if (!local) {
        err << "velmora-loadleague: only a server on this computer is played against" << Qt::endl;
        return 2;
    }
    const int teams = qMax(2, parser.value(keepers).toInt());
    const int perKeeper = qMax(1, parser.value(actions).toInt());
    const qint64 deadlineMs = qMax(1, parser.value(seconds).toInt()) * 1000LL;

    const QString name = QStringLiteral("velmora_load_%1").arg(QCoreApplication::applicationPid());
    QString url;
    if (auto r = store::serverAdmin::createDatabase(args.at(0), name, &url); !r.ok()) {
        err << "velmora-loadleague: " << r.message << Qt::endl;
        return 1;
    }
    int code = 0;
    {
        if (auto r = store::createDatabase(url); !r.ok()) {
            err << "velmora-loadleague: " << r.message << Qt::endl;
            store::serverAdmin::dropDatabase(args.at(0), name);
            return 1;
        }
        store::Location where = store::Location::parse(url);
        where.password = admin.password;
        Database setup(QStringLiteral("setup"));
        QList<Game> games;
        if (auto r = setup.open(where); !r.ok() || !(r = fillLeague(setup, teams, games)).ok()) {
            err << "velmora-loadleague: " << r.message << Qt::endl;
            store::serverAdmin::dropDatabase(args.at(0), name);
            return 1;
        }

        Counters counters;
        QList<Acknowledged> acks(teams);
        QStringList secretaryFailures;
        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < teams; ++t)
            threads.emplace_back(QThread::create([&, t] {
                keepScore(where, t, games, perKeeper, deadlineMs, clock, acks[t], counters);
            }));
        std::unique_ptr<QThread> secretary(
            QThread::create([&] { showStandings(where, counters, secretaryFailures); }));
        secretary->start();
        for (auto& t : threads)
            t->start();
        for (auto& t : threads)
            t->wait();
        const qint64 elapsed = clock.elapsed();
        counters.stop = true;
        secretary->wait();

        // Every acknowledged save is stored, as last acknowledged.
        QStringList failures = secretaryFailures;
        int saves = 0;
        int refusals = 0;
        int lost = 0;
        for (const Acknowledged& a : std::as_const(acks)) {
            saves += a.saves;
            refusals += a.refusals;
            failures += a.failures;
            for (auto it = a.lines.cbegin(); it != a.lines.cend(); ++it) {
                const QStringList k = it.key().split('|');
                store::ReportQuery q(setup, "SELECT AB FROM tbBatting WHERE League = ? AND Team = ? "
                                            "AND Game = ? AND Player = ?",
                                     {kLeague, k.at(0), k.at(1), k.at(2)});
                if (!q.next() || q.text("AB") != it.value())
                    ++lost;
            }
            for (auto it = a.results.cbegin(); it != a.results.cend(); ++it) {
                const QStringList k = it.key().split('|');
                store::ReportQuery q(setup, "SELECT RunsFor, RunsAgainst FROM tbSchedule "
                                            "WHERE League = ? AND Team = ? AND Game = ?",
                                     {kLeague, k.at(0), k.at(1)});
                if (!q.next() || q.text("RunsFor") + ':' + q.text("RunsAgainst") != it.value())
                    ++lost;
            }
        }
        QStringList halfStored;
        const auto counted = recount(setup, halfStored);
        failures += halfStored;
        // The standings as the report shows them equal the recount.
        int wrongStandings = 0;
        if (store::StandingsTable::refill(setup, kLeague).ok()) {
            store::ReportQuery q(setup, "SELECT Team, Wins, Losses FROM tbStandings");
            int rows = 0;
            while (q.next()) {
                ++rows;
                const auto wl = counted.value(q.text("Team"));
                if (q.integer(q.column("Wins")) != wl.first || q.integer(q.column("Losses")) != wl.second)
                    ++wrongStandings;
            }
            if (rows != counted.size())
                ++wrongStandings;
        } else {
            ++wrongStandings;
        }

        // The standings report's fill against a plain query of the same rows.
        constexpr int kRounds = 50;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kRounds; ++i) {
            store::StandingsTable::refill(setup, kLeague);
            store::ReportQuery q(setup, "SELECT League, Team, Wins, Losses, GamesBehind, Pct "
                                        "FROM tbStandings ORDER BY rowid");
            while (q.next()) {
            }
        }
        const double fillMs = t.nsecsElapsed() / 1e6 / kRounds;
        t.restart();
        for (int i = 0; i < kRounds; ++i) {
            store::ReportQuery q(setup,
                                 "SELECT Team, SUM(CASE WHEN CAST(RunsFor AS INTEGER) > "
                                 "CAST(RunsAgainst AS INTEGER) THEN 1 ELSE 0 END) AS Wins, "
                                 "SUM(CASE WHEN CAST(RunsFor AS INTEGER) < CAST(RunsAgainst AS "
                                 "INTEGER) THEN 1 ELSE 0 END) AS Losses FROM tbSchedule "
                                 "WHERE League = ? GROUP BY Team ORDER BY Team",
                                 {kLeague});
            while (q.next()) {
            }
        }
        const double plainMs = t.nsecsElapsed() / 1e6 / kRounds;
        setup.release();

        out << "scorekeepers:          " << teams << '\n'
            << "games:                 " << games.size() << '\n'
            << "saves acknowledged:    " << saves << '\n'
            << "saves refused:         " << refusals << '\n'
            << "conflicts refused:     " << counters.conflicts.load() << '\n'
            << "conflicts run again:   " << store::conflictsRunAgain() << '\n'
            << "standings shown:       " << counters.standings.load() << '\n'
            << "seconds:               " << QString::number(elapsed / 1000.0, 'f', 2) << '\n'
            << "saves per second:      " << QString::number(saves * 1000.0 / qMax<qint64>(1, elapsed), 'f', 1) << '\n'
            << "acknowledged but lost: " << lost << '\n'
            << "half-stored games:     " << halfStored.size() << '\n'
            << "standings wrong:       " << wrongStandings << '\n'
            << "standings fill (ms):   " << QString::number(fillMs, 'f', 2) << '\n'
            << "plain query (ms):      " << QString::number(plainMs, 'f', 2) << '\n'
            << "fill / plain:          " << QString::number(fillMs / qMax(0.001, plainMs), 'f', 2)
            << Qt::endl;
        for (const QString& f : std::as_const(failures).mid(0, 20))
            err << "  " << f << '\n';
        if (lost || !halfStored.isEmpty() || wrongStandings || !failures.isEmpty())
            code = 1;
    }
    if (!parser.isSet(keep))
        store::serverAdmin::dropDatabase(args.at(0), name);
    else
        out << "kept: " << url << Qt::endl;
    return code;
}
