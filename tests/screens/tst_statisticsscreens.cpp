// What the Batting, Pitching and Fielding screens share beyond the shared
// screen suite: "Review Game" opens the game's review over the screen,
// which takes no input until the review is closed and is then as it was;
// the review is offered only while a game is chosen and no record is
// shown; the ten numbered balls; the keys of the four buttons and of the
// next player.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "support/StatisticsFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using test::kPlayedGame;
using test::kQuestion;
using test::StatisticsFixture;

namespace {

struct SharedFixture : StatisticsFixture {
    SharedFixture()
    {
        test::seedLine(data, "tbBatting", "Cobb, Ty ", test::kBattingCounts,
                       {{"Innings", "09"}, {"AB", "04"}, {"B1", "04"}, {"Runs", "02"}, {"RBI", "01"}});
        test::seedLine(data, "tbPitching", "Cobb, Ty ", test::kPitchingCounts,
                       {{"Innings", "05"}, {"Thirds", "02"}, {"BATTERS", "05"}, {"SO", "05"}, {"Runs", "03"},
                        {"Win", "1"}});
        test::seedLine(data, "tbFielding", "Cobb, Ty ", test::kFieldingCounts,
                       {{"Position", "Catcher"}, {"PUTOUTS", "07"}});
    }
    // The screen with the game chosen; the Fielding screen also with Cobb.
    void openGame(int index)
    {
        open(index);
        if (index == shell::kFielding)
            choose(combo("cboPlayer"), "Cobb, Ty ");
    }
    // A key pressed where the focus is, as the user presses it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        QWidget* w = focused() ? focused() : screen();
        QTest::keyClick(w, key, modifiers);
    }
    void alt(Qt::Key key) const { press(key, Qt::AltModifier); }
    void nextPlayer() const { press(Qt::Key_N, Qt::ControlModifier); }
    QWidget* reviewWindow(const QString& form) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == form && w->isVisible())
                return w;
        return nullptr;
    }
};

}  // namespace

class TestStatisticsScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reviewGameOverTheScreen_data();
    void reviewGameOverTheScreen();
    void reviewOfferedWhileNoRecordShown_data();
    void reviewOfferedWhileNoRecordShown();
    void numberedBalls_data();
    void numberedBalls();
    void buttonKeys_data();
    void buttonKeys();
    void nextPlayerKey_data();
    void nextPlayerKey();
    void nextPlayerKeyAsksFirst();
};

void TestStatisticsScreens::initTestCase()
{
    screens::registerScreens();
}

void TestStatisticsScreens::reviewGameOverTheScreen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("value");
    QTest::newRow("batting: total at bats") << int(shell::kBatting) << "frmReviewBatting" << "lblTotalx(2)" << "4";
    QTest::newRow("pitching: batters faced") << int(shell::kPitching) << "frmReviewPitching" << "lblTotalx(2)"
                                             << "5";
    QTest::newRow("fielding: putouts") << int(shell::kFielding) << "frmReviewFielding" << "lblTotalx(1)" << "7";
}

void TestStatisticsScreens::reviewGameOverTheScreen()
{
    QFETCH(int, index);
    QFETCH(QString, form);
    QFETCH(QString, total);
    QFETCH(QString, value);
    SharedFixture f;
    f.openGame(index);
    auto* screen = f.screen();
    const QStringList listed = f.listed();
    auto* review = f.find<QPushButton>("lblReview");
    QVERIFY(review->isEnabled());
    QTest::mouseClick(review, Qt::LeftButton);
    QWidget* window = f.reviewWindow(form);
    QVERIFY2(window, qPrintable(form));
    // The chosen game, its figures, and the screen beneath waiting.
    QCOMPARE(window->findChild<QLabel*>("lblLeague")->text(), QString("Western"));
    QCOMPARE(window->findChild<QLabel*>("lblTeam")->text(), QString("Tigers"));
    QCOMPARE(window->findChild<QLabel*>("lblGame")->text(), kPlayedGame);
    QCOMPARE(window->findChild<QLabel*>("lblUs")->text(), QString("05"));
    QCOMPARE(window->findChild<QLabel*>(total)->text(), value);
    QVERIFY(!screen->isEnabled());
    QTest::mouseClick(window->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.reviewWindow(form));
    QVERIFY(screen->isEnabled());
    QCOMPARE(f.screen(), screen);
    // The screen is as it was: the game chosen, the list the same.
    QCOMPARE(f.shown("cboGame"), kPlayedGame);
    QCOMPARE(f.listed(), listed);
    QVERIFY(review->isEnabled());
    QVERIFY(f.messages.shown.isEmpty());
}

void TestStatisticsScreens::reviewOfferedWhileNoRecordShown_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("record");
    QTest::newRow("batting") << int(shell::kBatting) << "Cobb, Ty ";
    QTest::newRow("pitching") << int(shell::kPitching) << "Cobb, Ty ";
    QTest::newRow("fielding") << int(shell::kFielding) << "Catcher";
}

void TestStatisticsScreens::reviewOfferedWhileNoRecordShown()
{
    QFETCH(int, index);
    QFETCH(QString, record);
    SharedFixture f;
    f.go(index);
    auto* review = f.find<QPushButton>("lblReview");
    QVERIFY(!review->isEnabled());
    f.choose(f.combo("cboLeagues"), "Western");
    f.choose(f.combo("cboTeam"), "Tigers");
    QVERIFY(!review->isEnabled());
    f.choose(f.combo("cboGame"), kPlayedGame);
    QVERIFY(review->isEnabled());
    if (index == shell::kFielding) {
        // A player chosen, no position yet: still offered.
        f.choose(f.combo("cboPlayer"), "Cobb, Ty ");
        QVERIFY(review->isEnabled());
        // A position chosen: not any more.
        f.choose(f.combo("cboPosition"), "Rover");
        QVERIFY(!review->isEnabled());
        f.click(3);
        QVERIFY(review->isEnabled());
    }
    QVERIFY(f.pick(record));
    QVERIFY(!review->isEnabled());
    QVERIFY(f.find<QPushButton>("lblReset")->isEnabled());
    f.click(3);
    QVERIFY(review->isEnabled());
    QVERIFY(!f.find<QPushButton>("lblReset")->isEnabled() || index == shell::kPitching);
}

void TestStatisticsScreens::numberedBalls_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("batting") << int(shell::kBatting);
    QTest::newRow("pitching") << int(shell::kPitching);
    QTest::newRow("fielding") << int(shell::kFielding);
}

void TestStatisticsScreens::numberedBalls()
{
    QFETCH(int, index);
    SharedFixture f;
    f.openGame(index);
    QList<QImage> seen;
    for (int i = 0; i < 10; ++i) {
        auto* image = f.find<QLabel>(QString("imgNUM(%1)").arg(i));
        QVERIFY(image->isVisible());
        QCOMPARE(image->accessibleName(), QString("Number %1").arg(i));
        const QImage picture = image->pixmap().toImage();
        QVERIFY(!picture.isNull());
        // Each ball shows its own number.
        QVERIFY(!seen.contains(picture));
        seen << picture;
        // The whole ball lies inside its label.
        QVERIFY(image->contentsRect().contains(QRect(QPoint(0, 0), picture.size())));
    }
}

void TestStatisticsScreens::buttonKeys_data()
{
    // table: the screen's table; record: Cobb's stored line or position;
    // figure, value: a change to Cobb's line and the column it lands in;
    // fresh: a new line (figure=value pairs), added for the new record.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("fresh");
    QTest::newRow("batting") << int(shell::kBatting) << "tbBatting" << "Cobb, Ty " << "cboInnings"
                             << "Innings" << QStringList{"cboInnings=05", "cboStats(0)=01", "cboStats(1)=01"};
    QTest::newRow("pitching") << int(shell::kPitching) << "tbPitching" << "Cobb, Ty " << "cboInnings"
                              << "Innings" << QStringList{"cboStats(0)=01", "cboStats(1)=01"};
    QTest::newRow("fielding") << int(shell::kFielding) << "tbFielding" << "Catcher" << "cboStats(1)"
                              << "PUTOUTS" << QStringList{"cboPosition=Rover", "cboStats(0)=02"};
}

void TestStatisticsScreens::buttonKeys()
{
    QFETCH(int, index);
    QFETCH(QString, table);
    QFETCH(QString, record);
    QFETCH(QString, figure);
    QFETCH(QString, column);
    QFETCH(QStringList, fresh);
    SharedFixture f;
    f.openGame(index);
    const QString count = QString("SELECT count(*) FROM %1").arg(table);
    const QString changed = QString("SELECT %1 FROM %2 WHERE Player = 'Cobb, Ty '").arg(column, table);
    const QStringList before = f.rows(changed);

    // Alt+L: "Clear".
    QVERIFY(f.pick(record));
    f.choose(f.combo(figure), "04");
    QVERIFY(f.screen()->RecordChanged);
    f.alt(Qt::Key_L);
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.rows(changed), before);

    // Alt+A while Add is off does nothing; Alt+U: "Update".
    QVERIFY(f.pick(record));
    f.choose(f.combo(figure), "04");
    f.alt(Qt::Key_A);
    QCOMPARE(f.rows(count), QStringList({"1"}));
    QVERIFY(f.screen()->RecordChanged);
    f.alt(Qt::Key_U);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.rows(changed), QStringList({"04"}));
    QCOMPARE(f.buttons(), QString("0000"));

    // Alt+D: "Delete", after the question.
    QVERIFY(f.pick(record));
    f.messages.answers << MessageAnswer::Yes;
    f.alt(Qt::Key_D);
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.lastText().endsWith("Do you really wish to permanently DELETE this record ?"));
    QCOMPARE(f.rows(count), QStringList({"0"}));
    f.messages.shown.clear();

    // Alt+A: "Add", for a new line.
    if (index == shell::kFielding)
        f.choose(f.combo("cboPlayer"), "Cobb, Ty ");
    else
        QVERIFY(f.pick("Lee, Ann "));
    for (const QString& entry : fresh) {
        const QStringList parts = entry.split('=');
        f.choose(f.combo(parts.at(0)), parts.at(1));
    }
    f.alt(Qt::Key_A);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.rows(count), QStringList({"1"}));
    QCOMPARE(f.buttons(), QString("0000"));
}

void TestStatisticsScreens::nextPlayerKey_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("batting") << int(shell::kBatting);
    QTest::newRow("pitching") << int(shell::kPitching);
}

void TestStatisticsScreens::nextPlayerKey()
{
    QFETCH(int, index);
    SharedFixture f;
    f.go(index);
    // No game, no players: nothing to pick.
    f.nextPlayer();
    QCOMPARE(f.shown("lblPlayer"), QString());
    f.open(index);
    const QStringList roster{"Cobb, Ty ", "Lee, Ann ", "Ruth, George H"};
    QCOMPARE(f.listed(), roster);
    // From nothing picked: the first, then each after it, as a click on it.
    for (const QString& player : roster) {
        f.nextPlayer();
        QCOMPARE(f.shown("lblPlayer"), player);
        QCOMPARE(f.list()->currentItem()->text(), player);
        QCOMPARE(f.focusedName(), QString("cboInnings"));
    }
    QCOMPARE(f.buttons(), QString("1001"));
    // The last player ends the round: the key leaves him shown.
    f.nextPlayer();
    QCOMPARE(f.shown("lblPlayer"), QString("Ruth, George H"));
    QCOMPARE(f.list()->currentItem()->text(), QString("Ruth, George H"));
    // After a stored line the list shows no pick: the key goes on after the
    // player just stored.
    QVERIFY(f.pick("Cobb, Ty "));
    f.choose(f.combo("cboInnings"), "03");
    f.alt(Qt::Key_U);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QVERIFY(f.list()->selectedItems().isEmpty());
    f.nextPlayer();
    QCOMPARE(f.shown("lblPlayer"), QString("Lee, Ann "));
    // And after "Clear" too.
    f.alt(Qt::Key_L);
    f.nextPlayer();
    QCOMPARE(f.shown("lblPlayer"), QString("Ruth, George H"));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestStatisticsScreens::nextPlayerKeyAsksFirst()
{
    // Changes to the shown player are offered for storing first, as a click
    // on the next player offers them; a refused save keeps the player.
    SharedFixture f;
    f.open(shell::kBatting);
    QVERIFY(f.pick("Cobb, Ty "));
    f.choose(f.combo("cboInnings"), "00");  // refused by the checks
    f.messages.answers << MessageAnswer::Yes;
    f.nextPlayer();
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.messages.shown.first().text, kQuestion);
    QCOMPARE(f.shown("lblPlayer"), QString("Cobb, Ty "));
    QCOMPARE(f.shown("cboInnings"), QString("00"));
    // No drops the change and goes on.
    f.messages.answers << MessageAnswer::No;
    f.nextPlayer();
    QCOMPARE(f.messages.shown.size(), 3);
    QCOMPARE(f.shown("lblPlayer"), QString("Lee, Ann "));
    QCOMPARE(f.rows("SELECT Innings FROM tbBatting WHERE Player = 'Cobb, Ty '"), QStringList({"09"}));
}

VELMORA_TEST_SUITE(TestStatisticsScreens)
#include "tst_statisticsscreens.moc"
