// Two users of one league's data at once: two connections to the same file,
// or to the same server database, each doing what one user's screen or
// report does.
#include <QtTest>

#include "store/Database.h"
#include "store/GameText.h"
#include "store/RecordSet.h"
#include "store/ReportQuery.h"
#include "store/ScheduleTable.h"
#include "store/StandingsTable.h"
#include "store/StatisticsTables.h"
#include "store/Transaction.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using store::Database;
using store::RecordSet;
using store::StoreResult;

namespace {

const QString kLeague = QStringLiteral("League A");

// A league of three teams on two fields, one played game between Tigers and
// Lions, and one batting line of Tigers' Ann Able in it.
void fillLeague(test::TestDatabase& t)
{
    t.exec("INSERT INTO tbLeague (League) VALUES (?), (?)", {kLeague, "League B"});
    for (const char* team : {"Tigers", "Lions", "Bears"})
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?), (?, ?)",
           {"League B", "Hawks", "League B", "Owls"});
    for (const char* field : {"North Park", "South Park"})
        t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)", {kLeague, field});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)", {"League B", "West Park"});
    t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
           "VALUES (?, ?, ?, ?, ?)",
           {kLeague, "Tigers", "Able, Ann", "Ann", "Able"});
    const QDateTime start(QDate(2024, 5, 4), QTime(19, 0));
    if (!test::scheduleGame(t, kLeague, test::game("Tigers", "Lions", "North Park", start, true, 5, 3)))
        test::failFixture("the played game was refused");
    if (!test::scheduleGame(t, "League B",
                            test::game("Hawks", "Owls", "West Park", start, true, 2, 7)))
        test::failFixture("the game of League B was refused");
    t.exec("INSERT INTO tbBatting (League, Team, Game, Player, AB, B1) VALUES (?, ?, ?, ?, ?, ?)",
           {kLeague, "Tigers", test::gameText(start, "Lions"), "Able, Ann", "04", "01"});
}

QString playedGame()
{
    return test::gameText(QDateTime(QDate(2024, 5, 4), QTime(19, 0)), "Lions");
}

RecordSet battingLine(const Database& db)
{
    return store::StatisticsTables::load(db, store::StatisticsTable::Batting, kLeague, "Tigers",
                                         playedGame(), "Able, Ann");
}

// A new game of Tigers at 8:00 PM on 2024-06-01 against the opponent on the
// field, as the Schedule screen adds it: checks first, then the pair of rows.
store::ScheduleTable::NewGame newGame(const QString& opponent, const QString& field)
{
    store::ScheduleTable::NewGame g;
    g.league = kLeague;
    g.team = QStringLiteral("Tigers");
    g.opponent = opponent;
    g.field = field;
    g.when = store::GameText::fromParts("2024", "Jun", "01", "08", "00", "PM", opponent);
    g.homeVisitors = QStringLiteral("Home");
    return g;
}

StoreResult checkAndAdd(const Database& db, const store::ScheduleTable::NewGame& g)
{
    if (store::ScheduleTable::conflictOf(db, g) != store::ScheduleTable::Conflict::None)
        return StoreResult::constraint(QStringLiteral("busy"));
    return store::ScheduleTable::addGame(db, g);
}

}  // namespace

class TestConcurrency : public QObject {
    Q_OBJECT

private slots:
    void anotherUsersChangeIsNeverOverwritten_data();
    void anotherUsersChangeIsNeverOverwritten();
    void clashingGamesAddedAtOnceCannotBothBeStored();
    void eachUserSeesHisOwnStandings();
    void eachUserSeesHisOwnLeaders();
};

void TestConcurrency::anotherUsersChangeIsNeverOverwritten_data()
{
    QTest::addColumn<bool>("otherDeletes");
    QTest::addColumn<bool>("thisDeletes");
    QTest::newRow("changed, then changed here") << false << false;
    QTest::newRow("changed, then deleted here") << false << true;
    QTest::newRow("deleted, then changed here") << true << false;
    QTest::newRow("deleted, then deleted here") << true << true;
}

void TestConcurrency::anotherUsersChangeIsNeverOverwritten()
{
    QFETCH(bool, otherDeletes);
    QFETCH(bool, thisDeletes);
    test::TestDatabase t;
    fillLeague(t);
    Database other(QStringLiteral("other"));
    QVERIFY2(other.open(t.path()).ok(), "second connection");

    // Both users show the same line.
    RecordSet mine = battingLine(t.db());
    RecordSet theirs = battingLine(other);
    QCOMPARE(mine.recordCount(), 1);
    QCOMPARE(theirs.recordCount(), 1);

    // The other user saves first.
    if (otherDeletes) {
        QVERIFY(store::runSave(other, [&] { return theirs.deleteCurrent(); }).ok());
    } else {
        theirs.edit();
        theirs.setValue("AB", "05");
        QVERIFY(store::runSave(other, [&] { return theirs.update(); }).ok());
    }

    // This user's save of the line as he saw it is refused, naming why.
    const StoreResult r = store::runSave(t.db(), [&] {
        if (thisDeletes)
            return mine.deleteCurrent();
        mine.edit();
        mine.setValue("AB", "09");
        return mine.update();
    });
    QVERIFY(!r.ok());
    QVERIFY2(r.changedByOther(), qPrintable(r.message));
    QCOMPARE(r.message, otherDeletes
                            ? QStringLiteral("The record no longer exists in the data base.")
                            : QStringLiteral("Another user changed this record after it was shown here."));

    // The other user's work stands.
    const QString stored = t.text("SELECT AB FROM tbBatting WHERE Player = ?", {"Able, Ann"});
    QCOMPARE(stored, otherDeletes ? QString() : QStringLiteral("05"));
    QCOMPARE(t.count("SELECT COUNT(*) FROM tbBatting"), otherDeletes ? 0 : 1);
}

void TestConcurrency::clashingGamesAddedAtOnceCannotBothBeStored()
{
    test::TestDatabase t;
    fillLeague(t);
    Database other(QStringLiteral("other"));
    QVERIFY2(other.open(t.path()).ok(), "second connection");

    // Two users put Tigers on two fields at the same time: each one's check
    // passes on what is stored when he begins.
    const auto gameHere = newGame("Lions", "North Park");
    const auto gameThere = newGame("Bears", "South Park");
    StoreResult here;
    StoreResult there;
    {
        store::Transaction mine(t.db());
        QVERIFY2(mine.begun().ok(), qPrintable(mine.begun().message));
        QCOMPARE(store::ScheduleTable::conflictOf(t.db(), gameHere),
                 store::ScheduleTable::Conflict::None);

        store::Transaction theirs(other);
        if (theirs.begun().ok()) {
            // The server lets both work at once; their checks both pass.
            QCOMPARE(store::ScheduleTable::conflictOf(other, gameThere),
                     store::ScheduleTable::Conflict::None);
            QVERIFY(store::ScheduleTable::addGame(t.db(), gameHere).ok());
            store::ScheduleTable::addGame(other, gameThere);
            here = mine.commit();
            there = theirs.commit();
        } else {
            // The file lets one user write at a time: the second waits, then
            // is told the file is busy.
            QVERIFY2(!test::onServer(), qPrintable(theirs.begun().message));
            QVERIFY(theirs.begun().busy());
            there = theirs.begun();
            QVERIFY(store::ScheduleTable::addGame(t.db(), gameHere).ok());
            here = mine.commit();
        }
    }
    QVERIFY2(here.ok(), qPrintable(here.message));
    QVERIFY(!there.ok());
    QVERIFY2(there.conflict() || there.busy(), qPrintable(there.message));

    // Saved again, as the screen's save runs it, the second game meets the
    // first and its check refuses it.
    const StoreResult again = store::runSave(other, [&] { return checkAndAdd(other, gameThere); });
    QCOMPARE(again.kind, StoreResult::Kind::Constraint);
    QCOMPARE(t.count("SELECT COUNT(*) FROM tbSchedule WHERE Team = ? AND Year = '2024' "
                     "AND Month = 'Jun'",
                     {"Tigers"}),
             1);
    QCOMPARE(t.count("SELECT COUNT(*) FROM tbSchedule WHERE Team = ? AND Opponent = ?",
                     {"Bears", "Tigers"}),
             0);
}

void TestConcurrency::eachUserSeesHisOwnStandings()
{
    test::TestDatabase t;
    fillLeague(t);
    Database other(QStringLiteral("other"));
    QVERIFY2(other.open(t.path()).ok(), "second connection");

    // Both users show standings, of two leagues, at the same time.
    QVERIFY(store::StandingsTable::refill(t.db(), kLeague).ok());
    QVERIFY(store::StandingsTable::refill(other, "League B").ok());

    auto rows = [](const Database& db) {
        QStringList out;
        store::ReportQuery q(db, "SELECT League, Team, Wins, Losses FROM tbStandings "
                                 "ORDER BY Team");
        while (q.next())
            out << QStringLiteral("%1/%2 %3-%4")
                       .arg(q.text("League"), q.text("Team"))
                       .arg(q.integer(q.column("Wins")))
                       .arg(q.integer(q.column("Losses")));
        return out;
    };
    QCOMPARE(rows(t.db()), QStringList({"League A/Lions 0-1", "League A/Tigers 1-0"}));
    QCOMPARE(rows(other), QStringList({"League B/Hawks 0-1", "League B/Owls 1-0"}));
}

void TestConcurrency::eachUserSeesHisOwnLeaders()
{
    test::TestDatabase t;
    fillLeague(t);
    Database other(QStringLiteral("other"));
    QVERIFY2(other.open(t.path()).ok(), "second connection");

    // What one connection writes into a report work table, the other never
    // reads, whatever it writes itself.
    QVERIFY(t.db().exec("INSERT INTO tbBatLeaders (League, Player, Team) VALUES (?, ?, ?)",
                        {kLeague, "Able, Ann", "Tigers"})
                .ok());
    QVERIFY(other.exec("INSERT INTO tbBatLeaders (League, Player, Team) VALUES (?, ?, ?)",
                       {"League B", "Bird, Bo", "Hawks"})
                .ok());
    auto players = [](const Database& db) {
        QStringList out;
        store::ReportQuery q(db, "SELECT Player FROM tbBatLeaders ORDER BY Player");
        while (q.next())
            out << q.text("Player");
        return out;
    };
    QCOMPARE(players(t.db()), QStringList{"Able, Ann"});
    QCOMPARE(players(other), QStringList{"Bird, Bo"});
}

VELMORA_TEST_SUITE_GUILESS(TestConcurrency)
#include "tst_concurrency.moc"
