// The Fielding screen: league, team, game and player lists, the positions
// recorded for the player, a new position chosen and added, the five
// selections a save needs, the three figures taking the number images,
// "Reset Stats", the save question (refused by a locked file, since no
// check can refuse a fielding row), and the state after a save, a delete
// and "Clear".
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "screens/FieldingScreen.h"
#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "support/StatisticsFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::kDuplicate;
using test::kPlayedGame;
using test::kQuestion;
using test::kRequired;
using test::StatisticsFixture;

namespace {

// Gives the object name of the i-th figure list; i runs from 0 to 2, for assists, putouts and
// errors, as figuresNamed checks.
QString stat(int i)
{
    return QStringLiteral("cboStats(%1)").arg(i);
}

// enabled() returns one digit per name, in the order of this list, so "10000" means only
// cboLeagues is enabled.
const QStringList kSelectors{"cboLeagues", "cboTeam", "cboGame", "cboPlayer", "cboPosition"};
// The three figure lists and the notes, in that order for enabled().
const QStringList kFigures{"cboStats(0)", "cboStats(1)", "cboStats(2)", "txtNotes"};

// Seeds two fielding lines for Cobb, Ty. Shortstop has assists, putouts and notes; Pitcher has a
// putout and an error. Tests load, update, delete and try to duplicate these.
struct FieldingFixture : StatisticsFixture {
    FieldingFixture()
    {
        test::seedLine(data, "tbFielding", "Cobb, Ty ", test::kFieldingCounts,
                       {{"Position", "Shortstop"}, {"ASSISTS", "04"}, {"PUTOUTS", "02"}, {"Notes", "Quick hands"}});
        test::seedLine(data, "tbFielding", "Cobb, Ty ", test::kFieldingCounts,
                       {{"Position", "Pitcher"}, {"PUTOUTS", "01"}, {"Errors", "01"}});
    }
    // An empty player leaves the cascade at the player list. Later tests rely on the league, team
    // and game being chosen, as the delete question shows.
    void open(const QString& player = "Cobb, Ty ")
    {
        StatisticsFixture::open(shell::kFielding);
        if (!player.isEmpty())
            choose(combo("cboPlayer"), player);
    }
    // Two digits: the review label first, then the reset button.
    QString labels() const { return enabled({"lblReview", "lblReset"}); }
    // The three figures as shown, separated by spaces, e.g. "04 02 00" for Shortstop.
    QString figures() const { return shown(stat(0)) + ' ' + shown(stat(1)) + ' ' + shown(stat(2)); }
    // Reads the table directly, not the screen's list, so it shows what was really stored.
    QStringList positions(const QString& player = "Cobb, Ty ")
    {
        return rows("SELECT Position FROM tbFielding WHERE Player = ? ORDER BY Position", {player});
    }
};

}  // namespace

class TestFielding : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void cascadeStates();
    void recordedPositionsInOrder();
    void positionListOffersThirteen();
    void addWithoutPositionAsksForIt();
    void addSecondPositionOfSamePlayer();
    void figuresSavedWhateverTheirValues();
    void requiredSelectionsInOrder_data();
    void requiredSelectionsInOrder();
    void positionChoiceIsAnEdit();
    void recordedPositionLoads();
    void updateStoresFiguresAndNotes();
    void deleteAsksWithPosition();
    void clearEnablesAllFive();
    void lockedFileRefusesSaveFromQuestion();
    void duplicatePosition();
    void resetStats();
    void dropsOnFiguresOnly();
    void enterOrder();
    void figuresNamed();
};

void TestFielding::initTestCase()
{
    // Registers every screen, not only the fielding one, before any test runs.
    screens::registerScreens();
}

void TestFielding::cascadeStates()
{
    FieldingFixture f;
    f.go(shell::kFielding);
    // At the start only the league list is open, the buttons are off and the figures are closed.
    QCOMPARE(f.enabled(kSelectors), QString("10000"));
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.labels(), QString("01"));
    QCOMPARE(f.enabled(kFigures), QString("0000"));

    f.choose(f.combo("cboLeagues"), "Western");
    QCOMPARE(f.enabled(kSelectors), QString("01000"));
    // Choosing a league closes it, opens the team list, moves the focus there and turns Clear on.
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.focusedName(), QString("cboTeam"));
    QCOMPARE(f.labels(), QString("01"));

    f.choose(f.combo("cboTeam"), "Tigers");
    QCOMPARE(f.enabled(kSelectors), QString("01100"));
    // Only the played game is offered for the team.
    QCOMPARE(f.items("cboGame"), QStringList({kPlayedGame}));
    QCOMPARE(f.focusedName(), QString("cboGame"));

    f.choose(f.combo("cboGame"), kPlayedGame);
    QCOMPARE(f.enabled(kSelectors), QString("01110"));
    QCOMPARE(f.items("cboPlayer"), QStringList({"Cobb, Ty ", "Lee, Ann ", "Ruth, George H"}));
    QCOMPARE(f.buttons(), QString("0001"));
    // With a game chosen the labels swap: review turns on and reset turns off.
    QCOMPARE(f.labels(), QString("10"));
    QCOMPARE(f.focusedName(), QString("cboPlayer"));
    QVERIFY(f.listed().isEmpty());

    f.choose(f.combo("cboPlayer"), "Cobb, Ty ");
    QCOMPARE(f.enabled(kSelectors), QString("00001"));
    // Choosing a player starts a new row: Add on, the figures open; the
    // notes wait for a recorded position.
    QCOMPARE(f.buttons(), QString("1001"));
    QCOMPARE(f.enabled(kFigures), QString("1110"));
    QCOMPARE(f.labels(), QString("10"));
    // Cobb's recorded positions are listed alphabetically, Pitcher before Shortstop.
    QCOMPARE(f.listed(), QStringList({"Pitcher", "Shortstop"}));
    QVERIFY(!f.screen()->RecordChanged);
}

void TestFielding::recordedPositionsInOrder()
{
    // Listed alphabetically by their text, each player's own.
    FieldingFixture f;
    // "1st Base" sorts first, ahead of the letters. Ruth's Rover must not show in Cobb's list.
    test::seedLine(f.data, "tbFielding", "Cobb, Ty ", test::kFieldingCounts, {{"Position", "1st Base"}});
    test::seedLine(f.data, "tbFielding", "Ruth, George H", test::kFieldingCounts, {{"Position", "Rover"}});
    f.open();
    QCOMPARE(f.listed(), QStringList({"1st Base", "Pitcher", "Shortstop"}));
    // Clear is needed between players, because the player list is locked once a player is chosen.
    f.click(3);
    f.choose(f.combo("cboPlayer"), "Ruth, George H");
    QCOMPARE(f.listed(), QStringList({"Rover"}));
    f.click(3);
    f.choose(f.combo("cboPlayer"), "Lee, Ann ");
    QVERIFY(f.listed().isEmpty());
}

void TestFielding::positionListOffersThirteen()
{
    FieldingFixture f;
    f.open();
    // Thirteen positions in a fixed order that is not alphabetical, with none shown at first.
    QCOMPARE(f.items("cboPosition"),
             QStringList({"Pitcher", "Catcher", "1st Base", "2nd Base", "3rd Base", "Shortstop", "Left Field",
                          "Left Center", "Center Field", "Right Center", "Right Field", "Rover", "Other"}));
    QCOMPARE(f.shown("cboPosition"), QString());
}

void TestFielding::addWithoutPositionAsksForIt()
{
    FieldingFixture f;
    f.open("Lee, Ann ");
    // Add without a position asks for it with an Information message. The focus goes to the
    // position list, nothing is stored and Add stays on.
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kRequired);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Information);
    QCOMPARE(f.focusedName(), QString("cboPosition"));
    QVERIFY(f.positions("Lee, Ann ").isEmpty());
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestFielding::addSecondPositionOfSamePlayer()
{
    FieldingFixture f;
    f.open("Lee, Ann ");
    f.choose(f.combo("cboPosition"), "Catcher");
    // Only putouts is set; the stored row below shows assists and errors as "00".
    f.choose(f.combo(stat(1)), "08");
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    // The player stays chosen, with the new position listed.
    QCOMPARE(f.shown("cboPlayer"), QString("Lee, Ann "));
    QCOMPARE(f.listed(), QStringList({"Catcher"}));
    QCOMPARE(f.buttons(), QString("0000"));
    // After an add the league, player and position lists are open ("10011"). The figures are
    // closed and back at "00".
    QCOMPARE(f.enabled(kSelectors), QString("10011"));
    QCOMPARE(f.enabled(kFigures), QString("0000"));
    QCOMPARE(f.labels(), QString("10"));
    QCOMPARE(f.figures(), QString("00 00 00"));
    QVERIFY(!f.screen()->RecordChanged);
    // A further position and Add store a second row.
    f.choose(f.combo("cboPosition"), "1st Base");
    QCOMPARE(f.buttons(), QString("1001"));
    QCOMPARE(f.enabled(kFigures), QString("1110"));
    f.choose(f.combo(stat(0)), "02");
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.listed(), QStringList({"1st Base", "Catcher"}));
    // Both rows carry the same Date and Time, taken for the one chosen game; the notes are empty.
    QCOMPARE(f.rows("SELECT Position, ASSISTS, PUTOUTS, Errors, Notes, Date, Time FROM tbFielding "
                    "WHERE Player = 'Lee, Ann ' ORDER BY Position"),
             QStringList({"1st Base|02|00|00||1997-06-15|19:30:00", "Catcher|00|08|00||1997-06-15|19:30:00"}));
}

void TestFielding::figuresSavedWhateverTheirValues()
{
    FieldingFixture f;
    f.open("Ruth, George H");
    f.choose(f.combo("cboPosition"), "Other");
    // The values 75 and 40 are stored unchanged; no check refuses a figure.
    f.choose(f.combo(stat(0)), "75");
    f.choose(f.combo(stat(1)), "00");
    f.choose(f.combo(stat(2)), "40");
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.rows("SELECT ASSISTS, PUTOUTS, Errors FROM tbFielding WHERE Player = 'Ruth, George H'"),
             QStringList({"75|00|40"}));
}

void TestFielding::requiredSelectionsInOrder_data()
{
    // Each row lists the selections to empty and the list that should get the focus: the first
    // empty one in kSelectors order.
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("focus");
    QTest::newRow("league") << QStringList{"cboLeagues"} << "cboLeagues";
    QTest::newRow("player") << QStringList{"cboPlayer"} << "cboPlayer";
    QTest::newRow("league before player") << QStringList{"cboPlayer", "cboLeagues"} << "cboLeagues";
    QTest::newRow("player before position") << QStringList{"cboPlayer", "cboPosition"} << "cboPlayer";
}

void TestFielding::requiredSelectionsInOrder()
{
    // After a save the league, player and position lists are open; one
    // left without a choice is asked for, in the order of the lists.
    QFETCH(QStringList, emptied);
    QFETCH(QString, focus);
    FieldingFixture f;
    f.open("Lee, Ann ");
    f.choose(f.combo("cboPosition"), "Catcher");
    // The first add leaves the league, player and position lists open, so they can then be
    // emptied.
    f.click(0);
    f.choose(f.combo("cboPosition"), "Rover");
    for (const QString& e : emptied)
        f.combo(e)->setCurrentIndex(-1);
    const QStringList before = f.positions("Lee, Ann ");
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kRequired);
    QCOMPARE(f.focusedName(), focus);
    // The refused add stores nothing.
    QCOMPARE(f.positions("Lee, Ann "), before);
}

void TestFielding::positionChoiceIsAnEdit()
{
    FieldingFixture f;
    f.open();
    // A position with no row marks the record as changed and swaps the labels to "01".
    f.choose(f.combo("cboPosition"), "Rover");
    QVERIFY(f.screen()->RecordChanged);
    QCOMPARE(f.labels(), QString("01"));
    QCOMPARE(f.buttons(), QString("1001"));
    // Clicking a recorded position asks first; No drops the new row.
    f.messages.answers << MessageAnswer::No;
    // Picking a recorded position asks about the pending row. With No, the clicked position is
    // shown and the table keeps its two rows.
    QVERIFY(f.pick("Shortstop"));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kQuestion);
    QCOMPARE(f.shown("cboPosition"), QString("Shortstop"));
    QCOMPARE(f.positions(), QStringList({"Pitcher", "Shortstop"}));
    // Yes stores it before the clicked position is shown.
    f.click(3);
    f.choose(f.combo("cboPosition"), "Rover");
    f.messages.answers << MessageAnswer::Yes;
    QVERIFY(f.pick("Pitcher"));
    QCOMPARE(f.messages.shown.size(), 2);
    // With Yes, Rover is stored before Pitcher is loaded, which turns Add off and the other three
    // on.
    QCOMPARE(f.positions(), QStringList({"Pitcher", "Rover", "Shortstop"}));
    QCOMPARE(f.shown("cboPosition"), QString("Pitcher"));
    QCOMPARE(f.buttons(), QString("0111"));
}

void TestFielding::recordedPositionLoads()
{
    FieldingFixture f;
    f.open();
    QVERIFY(f.pick("Shortstop"));
    QCOMPARE(f.shown("cboPosition"), QString("Shortstop"));
    // The Shortstop figures come from the seed: assists 04, putouts 02, no errors.
    QCOMPARE(f.figures(), QString("04 02 00"));
    QCOMPARE(f.shown("txtNotes"), QString("Quick hands"));
    QCOMPARE(f.buttons(), QString("0111"));
    // The key cannot be changed; the figures and the notes can.
    QCOMPARE(f.enabled(kSelectors), QString("00000"));
    QCOMPARE(f.enabled(kFigures), QString("1111"));
    QCOMPARE(f.labels(), QString("01"));
    // The focus goes to the notes.
    QCOMPARE(f.focusedName(), QString("txtNotes"));
    QVERIFY(!f.screen()->RecordChanged);
}

void TestFielding::updateStoresFiguresAndNotes()
{
    FieldingFixture f;
    f.open();
    QVERIFY(f.pick("Pitcher"));
    f.typeNotes("Covered first");
    // Errors goes from 01 to 00, while putouts stays 01.
    f.choose(f.combo(stat(2)), "00");
    QCOMPARE(f.buttons(), QString("0111"));
    f.click(1);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.rows("SELECT ASSISTS, PUTOUTS, Errors, Notes FROM tbFielding WHERE Position = 'Pitcher'"),
             QStringList({"00|01|00|Covered first"}));
    QCOMPARE(f.listed(), QStringList({"Pitcher", "Shortstop"}));
    // After an update the selectors return to the same "10011" as after an add.
    QCOMPARE(f.enabled(kSelectors), QString("10011"));
    QCOMPARE(f.buttons(), QString("0000"));
}

void TestFielding::deleteAsksWithPosition()
{
    FieldingFixture f;
    f.open();
    QVERIFY(f.pick("Shortstop"));
    f.messages.answers << MessageAnswer::No;
    f.click(2);
    // The question lists league, team, game, player and position, each separated by a blank line.
    QCOMPARE(f.messages.lastText(), QString("Western\n\nTigers\n\n" + kPlayedGame + "\n\nCobb, Ty \n\nShortstop\n\n"
                                            "Do you really wish to permanently DELETE this record ?"));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.positions(), QStringList({"Pitcher", "Shortstop"}));
    QCOMPARE(f.buttons(), QString("0111"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    // Yes removes only the Shortstop row; Pitcher stays, both in the table and in the list.
    QCOMPARE(f.positions(), QStringList({"Pitcher"}));
    QCOMPARE(f.listed(), QStringList({"Pitcher"}));
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.enabled(kSelectors), QString("10011"));
    QCOMPARE(f.shown("cboPosition"), QString());
    QCOMPARE(f.labels(), QString("10"));
}

void TestFielding::clearEnablesAllFive()
{
    FieldingFixture f;
    f.open();
    QVERIFY(f.pick("Shortstop"));
    // An edit followed by Clear asks nothing and throws the edit away: the stored Shortstop
    // assists stay "04".
    f.choose(f.combo(stat(0)), "09");
    f.click(3);
    QVERIFY(f.messages.shown.isEmpty());
    // Clear opens all five selectors; after a save, team and game stay closed.
    QCOMPARE(f.enabled(kSelectors), QString("11111"));
    QCOMPARE(f.shown("cboPosition"), QString());
    QCOMPARE(f.figures(), QString("00 00 00"));
    QCOMPARE(f.enabled(kFigures), QString("0000"));
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.labels(), QString("10"));
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.listed(), QStringList({"Pitcher", "Shortstop"}));
    QCOMPARE(f.rows("SELECT ASSISTS FROM tbFielding WHERE Position = 'Shortstop'"), QStringList({"04"}));
    QVERIFY(!f.screen()->RecordChanged);
}

void TestFielding::lockedFileRefusesSaveFromQuestion()
{
    FieldingFixture f;
    f.open();
    QVERIFY(f.pick("Shortstop"));
    f.choose(f.combo(stat(1)), "06");
    // The hash is taken after the edit but before the lock, so an unchanged hash means nothing was
    // written.
    const QByteArray hash = f.fileHash();
    test::QueryFailureSpy failures;
    {
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.messages.answers << MessageAnswer::Yes;
        // Picking with an edit pending asks the question. Yes tries the save, and the lock refuses
        // it.
        QVERIFY(f.pick("Pitcher"));
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    QCOMPARE(f.messages.shown.size(), 2);
    // The first message is the question, the second the refusal.
    QCOMPARE(f.messages.shown.at(0).text, kQuestion);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    QCOMPARE(f.fileHash(), hash);
    // Still on the changed position, nothing selected.
    QCOMPARE(f.shown("cboPosition"), QString("Shortstop"));
    QCOMPARE(f.shown(stat(1)), QString("06"));
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(f.screen()->RecordChanged);
    QVERIFY(f.list()->selectedItems().isEmpty());
    // The next click asks again and the save goes through.
    f.messages.answers << MessageAnswer::Yes;
    // The lock is gone, so the pick asks again (a third message) and this time stores putouts 06
    // before showing Pitcher.
    QVERIFY(f.pick("Pitcher"));
    QCOMPARE(f.messages.shown.size(), 3);
    QCOMPARE(f.rows("SELECT PUTOUTS FROM tbFielding WHERE Position = 'Shortstop'"), QStringList({"06"}));
    QCOMPARE(f.shown("cboPosition"), QString("Pitcher"));
}

void TestFielding::duplicatePosition()
{
    FieldingFixture f;
    f.open();
    // Cobb already has a Pitcher row. Add is refused with the duplicate message and a Stop icon.
    f.choose(f.combo("cboPosition"), "Pitcher");
    f.choose(f.combo(stat(0)), "03");
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kDuplicate);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    // The stored Pitcher row keeps its assists, and the typed 03 stays on screen with Add still
    // on.
    QCOMPARE(f.rows("SELECT ASSISTS FROM tbFielding WHERE Position = 'Pitcher'"), QStringList({"00"}));
    QCOMPARE(f.shown(stat(0)), QString("03"));
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestFielding::resetStats()
{
    FieldingFixture f;
    f.open();
    QVERIFY(f.pick("Shortstop"));
    // Reset zeroes the figures and empties the notes but keeps the position. This counts as an
    // edit, so Update stores the zeros and the empty notes.
    QTest::mouseClick(f.find<QPushButton>("lblReset"), Qt::LeftButton);
    QCOMPARE(f.figures(), QString("00 00 00"));
    QCOMPARE(f.shown("txtNotes"), QString());
    QCOMPARE(f.shown("cboPosition"), QString("Shortstop"));
    QVERIFY(f.screen()->RecordChanged);
    f.click(1);
    QCOMPARE(f.rows("SELECT ASSISTS, PUTOUTS, Errors, Notes FROM tbFielding WHERE Position = 'Shortstop'"),
             QStringList({"00|00|00|"}));
}

void TestFielding::dropsOnFiguresOnly()
{
    FieldingFixture f;
    f.open();
    f.choose(f.combo("cboPosition"), "Rover");
    for (int i = 0; i < 3; ++i) {
        // Dropping a number image shows it as two digits: 7 to 9 become "07" to "09".
        QVERIFY(f.dropNumber(7 + i, f.find(stat(i))));
        QCOMPARE(f.shown(stat(i)), QString("0%1").arg(7 + i));
    }
    // The position list refuses a dropped number and keeps Rover.
    QVERIFY(!f.dropNumber(2, f.find("cboPosition")));
    QCOMPARE(f.shown("cboPosition"), QString("Rover"));
    f.click(0);
    QCOMPARE(f.rows("SELECT ASSISTS, PUTOUTS, Errors FROM tbFielding WHERE Position = 'Rover'"),
             QStringList({"07|08|09"}));
}

void TestFielding::enterOrder()
{
    FieldingFixture f;
    f.open();
    QVERIFY(f.pick("Shortstop"));
    // Return moves from the notes through the figures. On the last figure it stays put, and the
    // notes text is unchanged.
    f.enter(f.find("txtNotes"));
    QCOMPARE(f.focusedName(), stat(0));
    f.enter(f.find(stat(0)));
    QCOMPARE(f.focusedName(), stat(1));
    f.enter(f.find(stat(1)));
    QCOMPARE(f.focusedName(), stat(2));
    f.enter(f.find(stat(2)));
    QCOMPARE(f.focusedName(), stat(2));
    QCOMPARE(f.shown("txtNotes"), QString("Quick hands"));
    f.click(3);
    // On a new row, Return on the position list jumps to the first figure.
    f.choose(f.combo("cboPosition"), "Rover");
    f.enter(f.find("cboPosition"));
    QCOMPARE(f.focusedName(), stat(0));
}

void TestFielding::figuresNamed()
{
    FieldingFixture f;
    f.open();
    const QStringList captions{"Assists", "Putouts", "Errors"};
    // Each figure list has its caption as accessible name and 76 items, from "00" up to "75".
    for (int i = 0; i < 3; ++i) {
        QComboBox* list = f.combo(stat(i));
        QCOMPARE(list->accessibleName(), captions[i]);
        QCOMPARE(list->count(), 76);
        QCOMPARE(list->itemText(75), QString("75"));
    }
    QCOMPARE(f.combo("cboPosition")->accessibleName(), QString("Position"));
    QCOMPARE(f.combo("cboPlayer")->accessibleName(), QString("Player"));
    // The screen has no lblPlayer label and no cboInnings list.
    QVERIFY(!f.screen()->findChild<QLabel*>("lblPlayer"));
    QVERIFY(!f.screen()->findChild<QComboBox*>("cboInnings"));
}

VELMORA_TEST_SUITE(TestFielding)
#include "tst_fielding.moc"
