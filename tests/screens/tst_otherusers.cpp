// A screen showing a record that another user changes or deletes before
// this user saves: his work is never overwritten, the user is told what
// happened and the screen shows the record as it is stored now. On the file
// the other user is a second connection; on a server, another scorekeeper.
#include <QtTest>

#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "store/Database.h"
#include "support/ScreenFixture.h"

using namespace velmora;
using test::ScreenFixture;

class TestOtherUsers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { screens::registerScreens(); }
    void changedRecordIsShownAsStored();
    void deletedRecordIsGoneFromTheScreen();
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

QTEST_MAIN(TestOtherUsers)
#include "tst_otherusers.moc"
