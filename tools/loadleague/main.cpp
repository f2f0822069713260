// Plays a league weekend against a PostgreSQL server: scorekeepers entering
// their games' batting lines and results at once, each on his own account
// and connection (the server's rule of who may write what holds for every
// save), some of them keeping the same team so that two users write the
// same rows on purpose, while the secretary shows the standings and the
// leaders. A server restart in the middle may be asked for: every program
// connects anew by itself. At the end, from a connection of its own, it
// checks that every save the program was told succeeded is stored, that no
// save was lost to another's (each save of a line appends its own mark to
// the line's notes: a lost update loses a mark), that no game is
// half-stored, and that the standings equal a plain recount.
//
//   velmora-loadleague ADMIN_URL [--scorekeepers 12] [--actions 40] [--seconds 120]
//                      [--restart-command CMD --restart-after SECONDS] [--keep]
//
// ADMIN_URL names an account that may make databases and roles (the test
// cluster's administrator, for one): the tool makes a database of its own
// there, with its accounts, and drops them at the end (unless --keep). Only
// a server on this computer is accepted.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <map>
#include <memory>

#include "reports/ReportCatalog.h"
#include "reports/ReportDefinition.h"
#include "store/Database.h"
#include "store/GameText.h"
#include "store/RecordSet.h"
#include "store/ReportQuery.h"
#include "store/ReportStatements.h"
#include "store/ScheduleTable.h"
#include "store/Schema.h"
#include "store/ServerAdmin.h"
#include "store/StatisticsTables.h"
#include "store/Transaction.h"

using namespace velmora;
using store::Database;
using store::StoreResult;

namespace {

// Every row the tool writes belongs to this one league, and every scorekeeper account is bound to
// it by addAccount.
const QString kLeague = QStringLiteral("Weekend League");
// Indexed from 5 upward by the schedule, so games fall in Jun through Nov; see fillLeague.
const QString kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Roster size per team; scorekeepers pick a player with rng.bounded(kPlayers), so only these nine
// can get lines.
constexpr int kPlayers = 9;

// Zero-pads to two digits: 7 gives "07", 15 gives "15"; a value of 100 or more stays wider. Run
// counts are drawn below 15, so they always fit.
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// i is zero-based: 0 gives "Team 01", 11 gives "Team 12".
QString teamName(int i)
{
    return QStringLiteral("Team %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// Holds the team number, so player names are unique across the league: team 2, p 4 gives "Player3,
// Number5".
QString playerName(int team, int p)
{
    return QStringLiteral("Player%1, Number%2").arg(team + 1).arg(p + 1);
}

// One pairing of the round robin. The two texts share the date and time prefix and differ only in
// the opponent at the end.
struct Game {
    QString home;
    QString visitors;
    store::GameText homeText;  // the game seen from the home team
    store::GameText visitorsText;
};

// Why saves were refused, counted by kind.
enum class Cause { ChangedByOther, Duplicate, Conflict, Lost, Unknown, Denied, Other, Count };
// Label for each refusal count in the summary; Count is only the array size and yields "".
const char* causeName(Cause c)
{
    switch (c) {
    case Cause::ChangedByOther: return "another user changed the row";
    case Cause::Duplicate: return "another user added the row";
    case Cause::Conflict: return "clash not resolved by running again";
    case Cause::Lost: return "server not reachable";
    case Cause::Unknown: return "commit not known (then read back)";
    case Cause::Denied: return "refused by the server's rule";
    case Cause::Other: return "other";
    case Cause::Count: break;
    }
    return "";
}

// The tests run in order and the first that holds wins, so a result matching several of them is
// counted under only one cause; a constraint failure, for example, is always counted as Duplicate.
Cause causeOf(const StoreResult& r)
{
    if (r.changedByOther())
        return Cause::ChangedByOther;
    if (r.kind == StoreResult::Kind::Constraint)
        return Cause::Duplicate;
    if (r.conflict())
        return Cause::Conflict;
    if (r.outcomeUnknown())
        return Cause::Unknown;
    if (r.lost())
        return Cause::Lost;
    if (r.denied())
        return Cause::Denied;
    return Cause::Other;
}

// One scorekeeper's account and what he was told.
struct Keeper {
    QString user;
    QString password;
    // Zero-based index into the teams; also the team the server account may write.
    int team = 0;
    // Set for both keepers of a doubled team. Refusals of keepers without this flag fail the run
    // unless the server was unreachable.
    bool sharesTeam = false;  // another scorekeeper keeps the same team
    // team|game|player -> the marks of his saves the program acknowledged
    QHash<QString, QStringList> marks;
    // marks whose commit answer was lost: stored or not, either is right
    QSet<QString> unknownMarks;
    // Count of saves the program reported as successful.
    int saves = 0;
    // Indexed by int(Cause); summed by main after all threads finish.
    int refusals[int(Cause::Count)] = {};
    QStringList failures;
};

// State shared between main and the secretary thread. stop is set by main only after every keeper
// has finished; failures is appended under lock.
struct Shared {
    std::atomic<bool> stop{false};
    std::atomic<int> reports{0};
    std::atomic<qint64> reportStatements{0};
    QStringList failures;
    QMutex lock;
};

// Builds the whole league inside one runSave: league, one team and one park per team, kPlayers
// players per team, then one game for each pair of teams. games is cleared first so that, if
// runSave runs the body again, no game is listed twice.
StoreResult fillLeague(Database& db, int teams, QList<Game>& games)
{
    return store::runSave(db, [&]() -> StoreResult {
        games.clear();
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
            for (int p = 0; p < kPlayers; ++p)
                if (auto r = db.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, "
                                     "LastName) VALUES (?, ?, ?, ?, ?)",
                                     {kLeague, teamName(t), playerName(t, p),
                                      QStringLiteral("Number%1").arg(p + 1),
                                      QStringLiteral("Player%1").arg(t + 1)});
                    !r.ok())
                    return r;
        }
        // Every team plays every other once, at the home team's park.
        int slot = 0;
        // Pairs a < b once each, so teams × (teams − 1) / 2 games: 9 teams give 36.
        for (int a = 0; a < teams; ++a) {
            for (int b = a + 1; b < teams; ++b, ++slot) {
                // Odd slots put a at home and even slots put b, so home games are spread between
                // the two sides of each pair instead of always going to the lower-numbered team.
                const int home = slot % 2 ? a : b;
                const int away = home == a ? b : a;
                Game g;
                g.home = teamName(home);
                g.visitors = teamName(away);
                // Day 1 + slot % 28, hour 1 + (slot / 28) % 12, minute (slot % 4) × 15, and the
                // month moves on every 336 slots (28 days × 12 hours). For example, slot 30 gives
                // Jun 03 at 02:30. Day and hour together repeat only after 336 slots, and the
                // month only after 2016, so up to 64 teams (2016 games) every game has its own
                // time.
                g.homeText = store::GameText::fromParts("2025", kMonths[5 + slot / 336 % 6],
                                                        two(1 + slot % 28), two(1 + (slot / 28) % 12),
                                                        two(slot % 4 * 15), "PM", g.visitors);
                // Same prefix with the home team as the opponent, so both rows of a game carry the
                // same date and time.
                g.visitorsText = store::GameText(g.homeText.prefix() + g.home);
                // Only the home side is added here, with HomeOrVisitors set to "Home".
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

// Waits a moment after a save that found the server gone, longer each time
// it does again, so that nobody hammers a server coming back.
void backOff(int& pauseMs)
{
    // Pauses double up to a 2 s cap: 50, 100, 200, 400, 800, 1600, 2000 ms. The caller resets
    // pauseMs after a success.
    QThread::msleep(pauseMs);
    pauseMs = qMin(2000, pauseMs * 2);
}

// A line's notes: the marks of every save of it, in order.
QString marksOf(const Database& db, const QString& team, const QString& game, const QString& player,
                bool* found = nullptr)
{
    // Reads the first matching line's Notes. When found is given it becomes true only if a row
    // came back and the query raised no error; with no row the result is empty.
    store::ReportQuery q(db, store::reportStatements::battingNotes(db.engine()),
                         {kLeague, team, game, player});
    const bool there = q.next();
    if (found)
        *found = there && q.ok();
    return there ? q.text(0) : QString();
}

// One scorekeeper's weekend: lines of his team's players in his team's
// games (a read of the line, a change of it, a save), and the results of
// his team's games.
void keepScore(const store::Location& where, Keeper& k, const QList<Game>& games, int actions,
               qint64 deadlineMs, const QElapsedTimer& clock)
{
    // Connection named after the account, with a 2 s busy timeout and reconnect pauses of 100 to
    // 2000 ms.
    Database db(k.user);
    db.setBusyTimeout(2000);
    db.setReconnectPauses(100, 2000);
    // Copies the shared location and replaces user and password, so each keeper signs in on his
    // own account whatever where holds.
    store::Location mine = where;
    mine.user = k.user;
    mine.password = k.password;
    int pauseMs = 50;
    // Keeps retrying until the deadline; if it still cannot connect, the failure is recorded and
    // this keeper does nothing else.
    while (!db.open(mine).ok()) {
        if (clock.elapsed() > deadlineMs) {
            k.failures << QStringLiteral("%1 cannot connect").arg(k.user);
            return;
        }
        backOff(pauseMs);
    }
    // Every team plays every other once, and there are at least two teams, so this list is never
    // empty and bounded() always gets a positive size.
    QList<const Game*> played;
    for (const Game& g : games)
        if (g.home == teamName(k.team) || g.visitors == teamName(k.team))
            played << &g;
    // The seed depends only on the name's length and the team index, so runs repeat the same
    // choices, and two keepers with the same name length and team draw the same sequence.
    QRandomGenerator rng(quint32(1000 + k.user.size() * 31 + k.team));
    // Ends after actions tries or at the deadline, whichever comes first; refused tries count
    // toward actions.
    for (int i = 0; i < actions && clock.elapsed() < deadlineMs; ++i) {
        const Game& g = *played.at(rng.bounded(int(played.size())));
        const QString team = teamName(k.team);
        const bool home = g.home == team;
        const QString gameText = home ? g.homeText.text() : g.visitorsText.text();
        const QString opponent = home ? g.visitors : g.home;
        StoreResult r;
        QString key;
        QString mark;
        // About one in three picks of a home game stores a result; every other pick, home or away,
        // saves a batting line.
        if (home && rng.bounded(3) == 0) {
            // The result of a home game, from his team's side: the server
            // makes the visitors' row its mirror.
            const int runsFor = rng.bounded(15);
            const int runsAgainst = rng.bounded(15);
            store::RecordSet row = store::ScheduleTable::load(db, kLeague, team, gameText);
            r = row.status();
            if (r.ok())
                r = store::runSave(db, [&]() -> StoreResult {
                    // A missing game becomes an engine error, which causeOf classes as Other, so
                    // it fails the run.
                    if (row.eof())
                        return StoreResult::engine(QStringLiteral("the game is not stored"));
                    row.edit();
                    row.setValue("RunsFor", two(runsFor));
                    row.setValue("RunsAgainst", two(runsAgainst));
                    if (auto u = row.update(); !u.ok())
                        return u;
                    // The visitors' row is updated inside the same runSave as the home row; the
                    // half-stored check later tests that both rows agree.
                    return store::ScheduleTable::recordMirrorResult(
                        db, kLeague, opponent, store::GameText(gameText), team, two(runsFor),
                        two(runsAgainst));
                }, {&row});
        } else {
            // A line, read as the screen reads it and saved with a mark of
            // this save appended to its notes.
            const QString player = playerName(k.team, rng.bounded(kPlayers));
            const int atBats = 1 + rng.bounded(5);
            key = team + '|' + gameText + '|' + player;
            // The last "_" part of the user name plus the action index: "…_keeper3" at try 17
            // gives "keeper3.17;". Each mark names exactly one save.
            mark = QStringLiteral("%1.%2;").arg(k.user.section('_', -1)).arg(i);
            store::RecordSet line = store::StatisticsTables::load(
                db, store::StatisticsTable::Batting, kLeague, team, gameText, player);
            r = line.status();
            if (r.ok())
                r = store::runSave(db, [&]() -> StoreResult {
                    // With no line yet the save inserts one whose notes start with this mark;
                    // otherwise it appends the mark. Two keepers of one team racing here end in a
                    // Duplicate or a ChangedByOther refusal.
                    if (line.eof()) {
                        line = store::StatisticsTables::newRecord(db, store::StatisticsTable::Batting);
                        line.setValue("League", kLeague);
                        line.setValue("Team", team);
                        line.setValue("Game", gameText);
                        line.setValue("Player", player);
                        line.setValue("Notes", mark);
                    } else {
                        line.edit();
                        line.setValue("Notes", line.text("Notes") + mark);
                    }
                    line.setValue("AB", two(atBats));
                    // bounded(atBats + 1) gives 0 to atBats, so singles never exceed at-bats.
                    line.setValue("B1", two(rng.bounded(atBats + 1)));
                    return line.update();
                }, {&line});
            // A mark is remembered only when the save was acknowledged; a refused mark must not
            // show up in the stored notes.
            if (r.ok())
                k.marks[key] << mark;
        }
        if (r.ok()) {
            ++k.saves;
            pauseMs = 50;
            continue;
        }
        const Cause cause = causeOf(r);
        ++k.refusals[int(cause)];
        // When the commit's outcome is unknown, the line and mark are kept together so the final
        // check accepts the mark whether or not it was stored.
        if (cause == Cause::Unknown && !mark.isEmpty())
            k.unknownMarks.insert(key + '|' + mark);
        if (cause == Cause::Lost || cause == Cause::Unknown)
            backOff(pauseMs);
        // Only these causes are treated as errors of the program or the server's rule; clashes
        // between keepers are expected.
        if (cause == Cause::Denied || cause == Cause::Other)
            k.failures << QStringLiteral("%1: %2").arg(k.user, r.message);
    }
    db.release();
}

// The secretary shows the standings and a leaders report until the
// scorekeepers are done, with a pause between, as a person would.
void showReports(const store::Location& where, Shared& shared)
{
    // Runs as the secretary account, which main sets on where before starting the threads.
    Database db(QStringLiteral("secretary"));
    db.setBusyTimeout(2000);
    db.setReconnectPauses(100, 2000);
    int pauseMs = 50;
    // Retries the connection until it opens or main sets stop.
    while (!shared.stop && !db.open(where).ok())
        backOff(pauseMs);
    const reports::ReportDefinition* standings =
        reports::findReport(QStringLiteral("frmRptStandingsLeague"));
    const reports::ReportDefinition* leaders = reports::findReport(QStringLiteral("frmRptBatLeaders"));
    int turn = 0;
    while (!shared.stop) {
        // Turns alternate: standings on even turns, batting leaders by hits on odd ones.
        const bool standingsTurn = turn++ % 2 == 0;
        const qint64 before = db.statementsRun();
        const reports::ReportRun run =
            standingsTurn
                ? reports::runReport(*standings, db, {kLeague}, QDate(2025, 9, 1))
                : reports::runReport(*leaders, db, {kLeague, QStringLiteral("Hits")}, QDate(2025, 9, 1));
        if (run.result.ok()) {
            ++shared.reports;
            if (standingsTurn)
                shared.reportStatements += db.statementsRun() - before;
            pauseMs = 50;
        } else if (run.result.lost()) {
            backOff(pauseMs);
        } else {
            const QMutexLocker hold(&shared.lock);
            if (shared.failures.size() < 20)
                shared.failures << QStringLiteral("report: %1").arg(run.result.message);
        }
        // A 20 ms pause between reports, even after a failure.
        QThread::msleep(20);
    }
    db.release();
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
        "Plays a league weekend against a PostgreSQL server on this computer: scorekeepers on "
        "their own accounts entering lines and results at once (some of them the same team's), "
        "a secretary showing standings and leaders; then checks that nothing acknowledged was "
        "lost."));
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
    const QCommandLineOption restart(
        QStringLiteral("restart-command"),
        QStringLiteral("a command (run with /bin/sh) that restarts the server, run once in the "
                       "middle of the weekend"),
        QStringLiteral("command"));
    const QCommandLineOption restartAfter(
        QStringLiteral("restart-after"),
        QStringLiteral("seconds after the start the restart is run (default 2)"), QStringLiteral("s"),
        QStringLiteral("2"));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("keeps the database made for the run"));
    parser.addOptions({keepers, actions, seconds, restart, restartAfter, keep});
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
    // At least two keepers, so that a shared team is possible and the league has two teams.
    const int keeperCount = qMax(2, parser.value(keepers).toInt());
    // Every fourth scorekeeper keeps a team another one keeps too.
    const int teams = qMax(2, keeperCount - keeperCount / 4);
    const int perKeeper = qMax(1, parser.value(actions).toInt());
    // Non-numbers and values below 1 become 1 s, since toInt gives 0 on failure.
    const qint64 deadlineMs = qMax(1, parser.value(seconds).toInt()) * 1000LL;

    // The process id in the name keeps two runs at once from taking the same database or account
    // names.
    const QString name = QStringLiteral("velmora_load_%1").arg(QCoreApplication::applicationPid());
    QString url;
    if (auto r = store::serverAdmin::createDatabase(args.at(0), name, &url); !r.ok()) {
        err << "velmora-loadleague: " << r.message << Qt::endl;
        return 1;
    }
    int code = 0;
    {
        store::Location where = store::Location::parse(url);
        where.password = admin.password;
        QList<Game> games;
        QList<Keeper> keepers(keeperCount);
        {
            Database setup(QStringLiteral("setup"));
            StoreResult r = store::createDatabase(url);
            if (r.ok())
                r = setup.open(where);
            if (r.ok())
                r = fillLeague(setup, teams, games);
            for (int i = 0; r.ok() && i < keeperCount; ++i) {
                Keeper& k = keepers[i];
                k.user = QStringLiteral("%1_keeper%2").arg(name).arg(i + 1);
                k.password = QUuid::createUuid().toString(QUuid::Id128);
                // With 12 keepers and 9 teams, keepers 0–8 get teams 0–8 and keepers 9–11 get
                // teams 0–2 again. The test below (team < 3) flags both keepers of teams 0, 1 and
                // 2.
                k.team = i % teams;
                k.sharesTeam = k.team < keeperCount - teams;
                // The account is tied to the league and his team, which is the rule the server
                // applies to every save he makes.
                r = store::serverAdmin::addAccount(url, k.user, kLeague, teamName(k.team), k.password);
            }
            // The secretary account gets no league or team and the password "s".
            const QString secretary = name + QStringLiteral("_secretary1");
            if (r.ok())
                r = store::serverAdmin::addAccount(url, secretary, {}, {}, QStringLiteral("s"));
            where.user = secretary;
            where.password = QStringLiteral("s");
            setup.release();
            // Any setup failure drops the new database and ends with 1 before any thread starts.
            if (!r.ok()) {
                err << "velmora-loadleague: " << r.message << Qt::endl;
                store::serverAdmin::dropDatabase(args.at(0), name);
                return 1;
            }
        }

        Shared shared;
        QElapsedTimer clock;
        clock.start();
        // kp captures each Keeper's address; keepers is not resized after this point, so the
        // pointers stay valid until the threads are joined.
        std::vector<std::unique_ptr<QThread>> threads;
        for (Keeper& k : keepers)
            threads.emplace_back(QThread::create(
                [&, kp = &k] { keepScore(where, *kp, games, perKeeper, deadlineMs, clock); }));
        std::unique_ptr<QThread> secretary(QThread::create([&] { showReports(where, shared); }));
        secretary->start();
        for (auto& t : threads)
            t->start();
        bool restarted = false;
        // The restart runs on the main thread while the keepers work; it is only reported as done
        // when the shell exits with status 0.
        if (parser.isSet(restart)) {
            QThread::msleep(qMax(0, parser.value(restartAfter).toInt()) * 1000UL);
            const int status =
                QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), parser.value(restart)});
            restarted = status == 0;
            if (!restarted)
                err << "velmora-loadleague: the restart command failed (" << status << ")" << Qt::endl;
        }
        // elapsed is taken once the keepers finish, before the secretary is stopped, so it
        // measures the scorekeeping only.
        for (auto& t : threads)
            t->wait();
        const qint64 elapsed = clock.elapsed();
        shared.stop = true;
        secretary->wait();

        // The checks, from a connection made now, as the administrator.
        Database check(QStringLiteral("check"));
        store::Location adminWhere = store::Location::parse(url);
        adminWhere.password = admin.password;
        int pauseMs = 100;
        // Retries for up to 60 s past the deadline, giving a restarted server time to come back.
        while (!check.open(adminWhere).ok() && clock.elapsed() < deadlineMs + 60000)
            backOff(pauseMs);
        QStringList failures = shared.failures;
        int saves = 0;
        int refusals[int(Cause::Count)] = {};
        // Refusals of keepers who alone write their team, leaving out outages. Nothing should
        // clash for them, so any such refusal fails the run.
        int refusalsWithoutCollision = 0;
        int lost = 0;
        // Every acknowledged mark of a line is in its notes; the marks of
        // saves refused (known) are not.
        std::map<QString, QStringList> acknowledged;  // line -> marks
        std::map<QString, QSet<QString>> unknown;
        for (const Keeper& k : std::as_const(keepers)) {
            saves += k.saves;
            for (int c = 0; c < int(Cause::Count); ++c) {
                refusals[c] += k.refusals[c];
                if (!k.sharesTeam && c != int(Cause::Lost) && c != int(Cause::Unknown))
                    refusalsWithoutCollision += k.refusals[c];
            }
            failures += k.failures;
            for (auto it = k.marks.cbegin(); it != k.marks.cend(); ++it)
                acknowledged[it.key()] += it.value();
            for (const QString& u : k.unknownMarks)
                unknown[u.section('|', 0, 2)].insert(u.section('|', 3));
        }
        for (const auto& [line, marks] : acknowledged) {
            const QStringList parts = line.split('|');
            const QString stored = marksOf(check, parts.at(0), parts.at(1), parts.at(2));
            // Splitting drops the ";" and it is added back, so stored marks compare equal to forms
            // like "keeper3.17;".
            QStringList storedMarks = stored.split(';', Qt::SkipEmptyParts);
            for (QString& m : storedMarks)
                m += ';';
            for (const QString& m : marks)
                if (!storedMarks.contains(m)) {
                    ++lost;
                    if (failures.size() < 40)
                        failures << QStringLiteral("lost save %1 of %2").arg(m, line);
                }
            // A mark in the notes that was neither acknowledged nor of unknown outcome comes from
            // a save the program reported as refused.
            for (const QString& m : std::as_const(storedMarks))
                if (!marks.contains(m) && !unknown[line].contains(m)) {
                    ++lost;  // a save refused is stored all the same
                    if (failures.size() < 40)
                        failures << QStringLiteral("refused save %1 stored in %2").arg(m, line);
                }
        }

        // Half-stored: a game whose two rows tell different results.
        int halfStored = 0;
        // Team to (wins, losses) recounted from the stored results; a tie counts toward neither.
        QHash<QString, QPair<int, int>> counted;
        {
            QHash<QString, QString> seen;
            store::ReportQuery rows(check, store::reportStatements::gameResults(check.engine()),
                                    {kLeague});
            while (rows.next()) {
                const QString team = rows.text("Team");
                const int rf = rows.text("RunsFor").toInt();
                const int ra = rows.text("RunsAgainst").toInt();
                auto& wl = counted[team];
                if (rf > ra)
                    ++wl.first;
                else if (rf < ra)
                    ++wl.second;
                const store::GameText game(rows.text("Game"));
                // Key team|date+opponent, value "RunsFor:RunsAgainst", such as "07:03".
                seen.insert(team + '|' + game.prefix() + rows.text("Opponent"),
                            rows.text("RunsFor") + ':' + rows.text("RunsAgainst"));
            }
            for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
                const QString team = it.key().section('|', 0, 0);
                const store::GameText game(it.key().section('|', 1));
                // Looks up the opponent's row for the same game and expects the runs swapped:
                // "07:03" at home needs "03:07" for the visitors. A missing row gives "" and
                // counts too, and a game whose rows disagree is counted once from each side.
                const QString other = seen.value(game.opponent() + '|' + game.prefix() + team);
                const QString swapped = it.value().section(':', 1) + ':' + it.value().section(':', 0, 0);
                if (other != swapped) {
                    ++halfStored;
                    failures << QStringLiteral("half-stored game %1 of %2: %3 against %4")
                                    .arg(game.text(), team, it.value(), other);
                }
            }
        }
        // The standings as the report shows them equal the recount.
        int wrongStandings = 0;
        const reports::ReportRun standings = reports::runReport(
            *reports::findReport(QStringLiteral("frmRptStandingsLeague")), check, {kLeague},
            QDate(2025, 9, 1));
        if (standings.result.ok()) {
            // Reads the table the standings report just filled and compares wins and losses with
            // the recount. A different number of teams, or a failed report, also counts as wrong.
            store::ReportQuery q(check, store::reportStatements::standingsTableRows(check.engine()));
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

        // Statements a standings report sends, against its plain query.
        const qint64 before = check.statementsRun();
        reports::runReport(*reports::findReport(QStringLiteral("frmRptStandingsLeague")), check,
                           {kLeague}, QDate(2025, 9, 1));
        const qint64 reportStatements = check.statementsRun() - before;
        check.release();

        out << "scorekeepers:            " << keeperCount << " on " << teams << " teams ("
            << keeperCount - teams << " teams kept by two)\n"
            << "games:                   " << games.size() << '\n'
            << "server restarted:        " << (restarted ? "yes" : "no") << '\n'
            << "seconds:                 " << QString::number(elapsed / 1000.0, 'f', 2) << '\n'
            << "saves acknowledged:      " << saves << '\n'
            << "saves per second:        "
            << QString::number(saves * 1000.0 / qMax<qint64>(1, elapsed), 'f', 1) << '\n';
        int refused = 0;
        for (int c = 0; c < int(Cause::Count); ++c)
            refused += refusals[c];
        out << "saves refused:           " << refused << '\n';
        for (int c = 0; c < int(Cause::Count); ++c)
            if (refusals[c])
                out << "  " << causeName(Cause(c)) << ": " << refusals[c] << '\n';
        out << "refused, nobody else writing the team: " << refusalsWithoutCollision << '\n'
            << "clashes run again:       " << store::conflictsRunAgain() << '\n'
            << "reports shown:           " << shared.reports.load() << '\n'
            << "acknowledged but lost:   " << lost << '\n'
            << "half-stored games:       " << halfStored << '\n'
            << "standings wrong:         " << wrongStandings << '\n'
            << "statements a standings report sends: " << reportStatements
            << " (its plain query: 1)" << Qt::endl;
        for (const QString& f : std::as_const(failures).mid(0, 20))
            err << "  " << f << '\n';
        // Any lost save, half-stored game, wrong standings, refusal without a shared team, or
        // failure message makes the exit code 1.
        if (lost || halfStored || wrongStandings || refusalsWithoutCollision || !failures.isEmpty())
            code = 1;
    }
    // The database is dropped whatever the outcome, unless --keep was given; then its URL is
    // printed.
    if (!parser.isSet(keep))
        store::serverAdmin::dropDatabase(args.at(0), name);
    else
        out << "kept: " << url << Qt::endl;
    return code;
}
