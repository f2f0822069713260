// The accounts of a league database on a server: what a team's scorekeeper
// may write, and that the server itself refuses the rest, whatever
// statement reaches it.
#include <QtTest>

#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/ServerAdmin.h"
#include "store/StatisticsTables.h"
#include "store/Transaction.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using store::Database;
using store::StoreResult;

namespace {

// Checks against a live server what an account bound to one team may write in a league database.
// Each case builds its own Keeper, so no case sees another's writes: a fresh test database with
// two leagues, the Tigers' account added through serverAdmin::addAccount, and a Database opened on
// that account. The data-driven case sends one statement per row on the keeper's connection and
// reads the outcome back through the test database. The other two cases save through RecordSet
// inside runSave, and check how a refusal, or a row changed since it was read, reaches the
// program.
const QString kLeague = QStringLiteral("League A");
const QDateTime kStart(QDate(2024, 5, 4), QTime(19, 0));

// Gives League A two teams on one field, with one rostered player each, and League B two teams on
// another field. Every case then has another team and another league to aim at. A refused game
// fails the fixture rather than leaving the cases below to test an empty schedule.
void fillLeague(test::TestDatabase& t)
{
    t.exec("INSERT INTO tbLeague (League) VALUES (?), (?)", {kLeague, "League B"});
    for (const char* team : {"Tigers", "Lions"})
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?), (?, ?)",
           {"League B", "Hawks", "League B", "Owls"});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?), (?, ?)",
           {kLeague, "North Park", "League B", "West Park"});
    t.exec("INSERT INTO tbRoster (League, Team, Player) VALUES (?, ?, ?), (?, ?, ?)",
           {kLeague, "Tigers", "Able, Ann", kLeague, "Lions", "Cole, Cy"});
    // Each league gets one game at kStart; the schedule rows below expect both Tigers and Lions to
    // have a row for it.
    if (!test::scheduleGame(t, kLeague, test::game("Tigers", "Lions", "North Park", kStart, true, 5, 3))
        || !test::scheduleGame(t, "League B",
                               test::game("Hawks", "Owls", "West Park", kStart, true, 2, 7)))
        test::failFixture("a game was refused");
    // Each line names the game by its own side (the start and the opponent), so the Tigers line
    // and the Lions line point at different schedule rows of the same game. AB starts at 04 for
    // Tigers and 03 for Lions.
    t.exec("INSERT INTO tbBatting (League, Team, Game, Player, AB) VALUES (?, ?, ?, ?, ?), "
           "(?, ?, ?, ?, ?)",
           {kLeague, "Tigers", test::gameText(kStart, "Lions"), "Able, Ann", "04", kLeague,
            "Lions", test::gameText(kStart, "Tigers"), "Cole, Cy", "03"});
}

// The keeper of Tigers, connected on his own account.
struct Keeper {
    // Declared before db, so the league is built and filled before db is constructed. Members are
    // destroyed in reverse order, so the connection also goes before the database.
    test::TestDatabase t;
    // The program's own store connection; it is only open once the constructor has finished
    // without failing the fixture.
    Database db{QStringLiteral("keeper")};
    QString user;

    Keeper()
    {
        fillLeague(t);
        store::Location at = store::Location::parse(t.path());
        // The account name is this test database's name plus _tigers, tying the account to this
        // one database.
        user = at.database + QStringLiteral("_tigers");
        // Runs with the location of t. The league and team make the account Tigers' scorekeeper;
        // the attacks suite passes empty ones to make a secretary.
        const StoreResult added = store::serverAdmin::addAccount(t.path(), user, kLeague, "Tigers");
        if (!added.ok())
            test::failFixture("cannot add the scorekeeper: " + added.message);
        // Same host, port and database as t; only the user changes, so every statement on db meets
        // the server's rule for that account.
        at.user = user;
        const StoreResult opened = db.open(at);
        if (!opened.ok())
            test::failFixture("the scorekeeper cannot connect: " + opened.message);
    }
};

}  // namespace

class TestServerAccounts : public QObject {
    Q_OBJECT

private slots:
    // Accounts are given to users of each test's own database.
    void initTestCase() { test::useWholeServerDatabases(); }
    // Runs before every case, so on a file backend each case is skipped rather than failing.
    void init()
    {
        if (!test::onServer())
            QSKIP("accounts are the server's: a file has one user, who may write everything");
    }
    void scorekeeperWritesOnlyHisTeamsLinesAndResults_data();
    void scorekeeperWritesOnlyHisTeamsLinesAndResults();
    void refusalReachesTheProgramAsDenied();
    void programDeletesOnlyHisOwnLines();
};

// Each row gives one statement with its bound values, whether it must go through, a check query,
// and the answer that would prove it was written. For refused rows that answer must not appear, so
// written is the value the statement would leave, not the current one. For example, "another
// team's line changed" passes only while Lions' AB is anything but 09.
void TestServerAccounts::scorekeeperWritesOnlyHisTeamsLinesAndResults_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("binds");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("check");  // a query whose answer tells whether it was written
    // Compared for equality when the statement is allowed, and for inequality when it is refused.
    QTest::addColumn<QString>("written");

    // Both keys use the same start and differ only in the opponent named, one per side of the
    // game.
    const QString tigersGame = test::gameText(kStart, "Lions");
    const QString lionsGame = test::gameText(kStart, "Tigers");
    const QString abOf = QStringLiteral("SELECT AB FROM tbBatting WHERE Team = '%1'");

    QTest::newRow("his own line changed")
        << "UPDATE tbBatting SET AB = '09' WHERE Team = 'Tigers'" << QVariantList{} << true
        << abOf.arg("Tigers") << "09";
    QTest::newRow("another team's line changed")
        << "UPDATE tbBatting SET AB = '09' WHERE Team = 'Lions'" << QVariantList{} << false
        << abOf.arg("Lions") << "09";
    // Starts from his own row, yet the values it would leave make it a Lions line, so the row
    // after the change must be his too. A count of 1 Lions line with AB 09 would mean the move got
    // through.
    QTest::newRow("his own line moved to another team")
        << "UPDATE tbBatting SET AB = '09', Team = 'Lions', Player = 'Cole, Cy', Game = ? "
           "WHERE Team = 'Tigers'"
        << QVariantList{lionsGame} << false << "SELECT COUNT(*) FROM tbBatting WHERE Team = 'Lions' "
                                               "AND AB = '09'"
        << "1";
    // The check counts every pitching line; the fixture makes none, so 1 proves the insert landed.
    QTest::newRow("another team's line added")
        << "INSERT INTO tbPitching (League, Team, Game, Player) VALUES (?, ?, ?, ?)"
        << QVariantList{kLeague, "Lions", lionsGame, "Cole, Cy"} << false
        << "SELECT COUNT(*) FROM tbPitching" << "1";
    QTest::newRow("his own line added")
        << "INSERT INTO tbPitching (League, Team, Game, Player) VALUES (?, ?, ?, ?)"
        << QVariantList{kLeague, "Tigers", tigersGame, "Able, Ann"} << true
        << "SELECT COUNT(*) FROM tbPitching" << "1";
    QTest::newRow("another team's line deleted")
        << "DELETE FROM tbBatting WHERE Team = 'Lions'" << QVariantList{} << false
        << "SELECT COUNT(*) FROM tbBatting WHERE Team = 'Lions'" << "0";
    // A scorekeeper holds no right to delete rows himself (it would let him
    // lock whole tables): he deletes his lines through the rule's function.
    QTest::newRow("his own line deleted directly")
        << "DELETE FROM tbBatting WHERE Team = 'Tigers'" << QVariantList{} << false
        << "SELECT COUNT(*) FROM tbBatting WHERE Team = 'Tigers'" << "0";
    // Calls velmora_delete_line once per Tigers row, with the table's name and that row's rowid.
    // With the single Tigers line, the count drops from 1 to 0.
    QTest::newRow("his own line deleted through the rule")
        << "SELECT velmora_delete_line('tbbatting', rowid) FROM tbBatting WHERE Team = 'Tigers'"
        << QVariantList{} << true << "SELECT COUNT(*) FROM tbBatting WHERE Team = 'Tigers'" << "0";
    QTest::newRow("his game's result, his row")
        << "UPDATE tbSchedule SET RunsFor = '06' WHERE Team = 'Tigers'" << QVariantList{} << true
        << "SELECT RunsFor FROM tbSchedule WHERE Team = 'Tigers'" << "06";
    // Same statement as the row above, checked on the other side: one update of Tigers' RunsFor
    // leaves Lions' RunsAgainst at 06 as well.
    QTest::newRow("his game's result, mirrored on the opponent's row")
        << "UPDATE tbSchedule SET RunsFor = '06' WHERE Team = 'Tigers'" << QVariantList{} << true
        << "SELECT RunsAgainst FROM tbSchedule WHERE Team = 'Lions'" << "06";
    // The opponent's row follows his; written on its own, it would let the
    // two rows of one game tell two results.
    QTest::newRow("his game's result, the opponent's row")
        << "UPDATE tbSchedule SET RunsAgainst = '06' WHERE Team = 'Lions'" << QVariantList{}
        << false << "SELECT RunsAgainst FROM tbSchedule WHERE Team = 'Lions'" << "06";
    // Hawks play in League B, so even a result row the account could otherwise write is out of
    // reach there.
    QTest::newRow("another league's result")
        << "UPDATE tbSchedule SET RunsFor = '09' WHERE Team = 'Hawks'" << QVariantList{} << false
        << "SELECT RunsFor FROM tbSchedule WHERE Team = 'Hawks'" << "09";
    // The Field change alone makes the whole statement refused, so Notes must not read 'moved'
    // either.
    QTest::newRow("his game moved to another field")
        << "UPDATE tbSchedule SET Notes = 'moved', Field = 'West Park' WHERE Team = 'Tigers'"
        << QVariantList{} << false << "SELECT Notes FROM tbSchedule WHERE Team = 'Tigers'"
        << "moved";
    QTest::newRow("a game deleted")
        << "DELETE FROM tbSchedule WHERE Team = 'Tigers'" << QVariantList{} << false
        << "SELECT COUNT(*) FROM tbSchedule WHERE Team = 'Tigers'" << "0";
    QTest::newRow("the league changed")
        << "UPDATE tbLeague SET President = 'Me' WHERE League = ?" << QVariantList{kLeague} << false
        << "SELECT President FROM tbLeague WHERE League = 'League A'" << "Me";
    QTest::newRow("a team added")
        << "INSERT INTO tbTeam (League, Team) VALUES (?, ?)" << QVariantList{kLeague, "Bears"}
        << false << "SELECT COUNT(*) FROM tbTeam WHERE Team = 'Bears'" << "1";
    QTest::newRow("another team's roster")
        << "INSERT INTO tbRoster (League, Team, Player) VALUES (?, ?, ?)"
        << QVariantList{kLeague, "Lions", "Dunn, Di"} << false
        << "SELECT COUNT(*) FROM tbRoster WHERE Player = 'Dunn, Di'" << "1";
    // The roster is not among what he writes, his own team's included.
    QTest::newRow("his own roster")
        << "UPDATE tbRoster SET Notes = 'new' WHERE Team = 'Tigers'" << QVariantList{} << false
        << "SELECT Notes FROM tbRoster WHERE Team = 'Tigers'" << "new";
    // The listing that binds accounts to teams is a table in the database; changing his own row
    // there would make him Lions' keeper.
    QTest::newRow("himself made keeper of another team")
        << "UPDATE velmora_scorekeepers SET team = 'Lions'" << QVariantList{} << false
        << "SELECT team FROM velmora_scorekeepers" << "Lions";
}

// A fresh Keeper per row, so an allowed write in one row never shows in the next row's check.
void TestServerAccounts::scorekeeperWritesOnlyHisTeamsLinesAndResults()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, binds);
    QFETCH(bool, allowed);
    QFETCH(QString, check);
    QFETCH(QString, written);
    Keeper k;

    // Runs on the keeper's connection; rows with literals in their SQL pass an empty bind list.
    const StoreResult r = k.db.exec(sql, binds);
    if (allowed) {
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(k.t.text(check), written);
    } else {
        // Refused: aloud where the statement names what it may not write;
        // a change of rows of other teams finds none it may touch.
        QVERIFY2(r.ok() || r.denied(), qPrintable(r.message));
        // Read through t, the account that filled the league, so the answer is not limited to what
        // the keeper's account may see.
        QVERIFY(k.t.text(check) != written);
    }
}

// Loads the Lions line of the game on the keeper's connection and edits its AB inside runSave, in
// the same steps the screen takes.
void TestServerAccounts::refusalReachesTheProgramAsDenied()
{
    Keeper k;
    // The Batting screen's save of another team's line, as the screen makes
    // it: the server refuses, nothing is written, and the change stays
    // pending in the set, as the user's input stays on the screen.
    store::RecordSet line = store::StatisticsTables::load(
        k.db, store::StatisticsTable::Batting, kLeague, "Lions", test::gameText(kStart, "Tigers"),
        "Cole, Cy");
    // The keeper can read the Lions line, so what follows tests the write, not the read.
    QCOMPARE(line.recordCount(), 1);
    // The edit, setValue and update run as one callable; runSave's result is what the program gets
    // back.
    const StoreResult r = store::runSave(k.db, [&] {
        line.edit();
        line.setValue("AB", "08");
        return line.update();
    });
    QVERIFY2(r.denied(), qPrintable(r.message));
    // Still the 03 that fillLeague wrote.
    QCOMPARE(k.t.text("SELECT AB FROM tbBatting WHERE Team = 'Lions'"), QStringLiteral("03"));
    // The set stays in edit mode holding 08, so the input is not lost and can be saved again.
    QVERIFY(line.isEditing());
    QCOMPARE(line.text("AB"), QStringLiteral("08"));
}

// Runs three deletions through deleteCurrent in runSave, each passing the set it deletes from.
// Another team's line is denied. His own line, changed behind him, is reported as changedByOther
// and kept. Once reloaded, it is deleted.
void TestServerAccounts::programDeletesOnlyHisOwnLines()
{
    // The Batting screen's deletion, as the screen makes it, on his account.
    Keeper k;
    store::RecordSet his = store::StatisticsTables::load(
        k.db, store::StatisticsTable::Batting, kLeague, "Tigers", test::gameText(kStart, "Lions"),
        "Able, Ann");
    store::RecordSet theirs = store::StatisticsTables::load(
        k.db, store::StatisticsTable::Batting, kLeague, "Lions", test::gameText(kStart, "Tigers"),
        "Cole, Cy");
    QCOMPARE(his.recordCount(), 1);
    QCOMPARE(theirs.recordCount(), 1);
    StoreResult r = store::runSave(k.db, [&] { return theirs.deleteCurrent(); }, {&theirs});
    QVERIFY2(r.denied(), qPrintable(r.message));
    // The Lions line is still there.
    QCOMPARE(k.t.count("SELECT COUNT(*) FROM tbBatting WHERE Team = 'Lions'"), 1);
    // His own line, changed by another user since he read it: not deleted.
    k.t.exec("UPDATE tbBatting SET AB = '05' WHERE Team = 'Tigers'");
    r = store::runSave(k.db, [&] { return his.deleteCurrent(); }, {&his});
    // The mismatch between the set's 04 and the row's 05 comes back as changedByOther, not as
    // denied, and the line stays.
    QVERIFY2(r.changedByOther(), qPrintable(r.message));
    QCOMPARE(k.t.count("SELECT COUNT(*) FROM tbBatting WHERE Team = 'Tigers'"), 1);
    // Read again, it is his to delete.
    his = store::StatisticsTables::load(k.db, store::StatisticsTable::Batting, kLeague, "Tigers",
                                        test::gameText(kStart, "Lions"), "Able, Ann");
    r = store::runSave(k.db, [&] { return his.deleteCurrent(); }, {&his});
    QVERIFY2(r.ok(), qPrintable(r.message));
    // The delete that failed above now goes through on the same line.
    QCOMPARE(k.t.count("SELECT COUNT(*) FROM tbBatting WHERE Team = 'Tigers'"), 0);
}

VELMORA_TEST_SUITE_GUILESS(TestServerAccounts)
#include "tst_serveraccounts.moc"
