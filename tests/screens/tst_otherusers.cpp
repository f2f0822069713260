// A screen showing a record that another user changes or deletes before
// this user saves: his work is never overwritten, the user is told what
// happened and the screen shows the record as it is stored now. On the file
// the other user is a second connection; on a server, another scorekeeper.
// On a server, a change the user's account may not make is refused by the
// server itself; the screen says so and keeps what he typed.
#include <QtTest>

#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "store/ServerAdmin.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using test::ScreenFixture;

class TestOtherUsers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        screens::registerScreens();
        // Scorekeepers' accounts are made for each test's own database.
        test::useWholeServerDatabases();
    }
    void changedRecordIsShownAsStored();
    void deletedRecordIsGoneFromTheScreen();
    void serverRefusalKeepsTheInput_data();
    void serverRefusalKeepsTheInput();
};

void TestOtherUsers::changedRecordIsShownAsStored()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City, State, President, Innings) "
                        "VALUES ('Central', 'Dayton', 'Ohio', 'Ann Able', '09')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("Central"));

    // Another user changes the league's president meanwhile.
    store::Database other(QStringLiteral("another user"));
    QVERIFY(other.open(f.data.path()).ok());
    QVERIFY(other.exec("UPDATE tbLeague SET President = 'Bo Bird' WHERE League = 'Central'").ok());

    // This user changes the city and saves.
    f.replaceText("txtCity", "Springfield");
    f.click(1);  // Update
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().startsWith(
                 "Another user changed this record after it was shown here."),
             qPrintable(f.messages.lastText()));
    QVERIFY(f.messages.lastText().contains("shown as it is stored now"));
    // His change stands, this one was not written, and the screen shows
    // the league as stored, ready to be changed again.
    QCOMPARE(f.data.text("SELECT President FROM tbLeague"), QString("Bo Bird"));
    QCOMPARE(f.data.text("SELECT City FROM tbLeague"), QString("Dayton"));
    QCOMPARE(f.edit("txtPresident")->text(), QString("Bo Bird"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Dayton"));

    // Changed again on what is stored now, the save goes through.
    f.replaceText("txtCity", "Springfield");
    f.click(1);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.data.text("SELECT City FROM tbLeague"), QString("Springfield"));
    QCOMPARE(f.data.text("SELECT President FROM tbLeague"), QString("Bo Bird"));
    other.release();
}

void TestOtherUsers::deletedRecordIsGoneFromTheScreen()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City, State, Innings) VALUES "
                        "('Central', 'Dayton', 'Ohio', '09'), ('Pacific', 'Eugene', 'Oregon', '07')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("Central"));

    store::Database other(QStringLiteral("another user"));
    QVERIFY(other.open(f.data.path()).ok());
    QVERIFY(other.exec("DELETE FROM tbLeague WHERE League = 'Central'").ok());

    f.replaceText("txtCity", "Springfield");
    f.click(1);  // Update
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().startsWith("The record no longer exists in the data base."),
             qPrintable(f.messages.lastText()));
    // Nothing was written back; the list no longer offers the league and
    // the screen starts a new record.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbLeague"), 1);
    QCOMPARE(f.listed(), QStringList({"Pacific"}));
    QCOMPARE(f.edit("txtLeague")->text(), QString());
    other.release();
}

void TestOtherUsers::serverRefusalKeepsTheInput_data()
{
    QTest::addColumn<bool>("updates");  // false: a new record is added
    QTest::newRow("the league's own row") << true;
    QTest::newRow("a new team of his league") << false;
}

// The keeper of the Tigers, on his own account, changes the league's row or
// adds a team: both belong to the league's secretary.
void TestOtherUsers::serverRefusalKeepsTheInput()
{
    if (!test::onServer())
        QSKIP("accounts are the server's: a file has one user, who may write everything");
    QFETCH(bool, updates);
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City, State, Innings) "
                        "VALUES ('Central', 'Dayton', 'Ohio', '09')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('Central', 'Tigers')"));
    store::Location keeper = store::Location::parse(f.data.path());
    keeper.user = keeper.database + QStringLiteral("_tigers");
    const store::StoreResult added =
        store::serverAdmin::addAccount(f.data.path(), keeper.user, "Central", "Tigers");
    QVERIFY2(added.ok(), qPrintable(added.message));
    shell::modCommon::setDatabasePath(keeper.text());
    const store::StoreResult opened = shell::modCommon::OpenDatabaseFile();
    QVERIFY2(opened.ok(), qPrintable(opened.message));
    const QStringList leagueBefore = f.rows("SELECT * FROM tbLeague");
    const QStringList teamsBefore = f.rows("SELECT * FROM tbTeam");

    QString box;
    if (updates) {
        f.go(shell::kLeagues);
        QVERIFY(f.pick("Central"));
        box = QStringLiteral("txtCity");
        f.replaceText(box, "Springfield");
        f.click(1);  // Update
    } else {
        f.go(shell::kTeams);
        f.choose(f.combo("cboLeagues"), "Central");
        box = QStringLiteral("txtTeam");
        f.type(f.edit(box), "Lions");
        f.type(f.edit("txtCity"), "Springfield");
        f.combo("cboState")->setEditText("Ohio");
        f.click(0);  // Add
    }
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().startsWith("The server refused the change"),
             qPrintable(f.messages.lastText()));
    QVERIFY(f.messages.lastText().contains("your entry is still on the screen"));
    // Nothing was written, and what he typed is still there to be kept.
    QCOMPARE(f.rows("SELECT * FROM tbLeague"), leagueBefore);
    QCOMPARE(f.rows("SELECT * FROM tbTeam"), teamsBefore);
    QCOMPARE(f.edit("txtCity")->text(), QString("Springfield"));
    QVERIFY(!f.edit(box)->text().isEmpty());
    QVERIFY(f.screen()->RecordChanged);
}

VELMORA_TEST_SUITE(TestOtherUsers)
#include "tst_otherusers.moc"
