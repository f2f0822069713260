// The Pitching screen: innings and thirds, the fifteen figures, the
// decision buttons and the two check boxes (a click on them is an edit of
// the shown pitcher), the pitching checks with their messages and focus,
// the thirds taking a number image above "02" as "02", "Reset Stats"
// keeping the thirds and the decision, and the state after a save and
// "Clear".
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "screens/PitchingScreen.h"
#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "support/StatisticsFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::kPlayedGame;
using test::kQuestion;
using test::StatisticsFixture;

namespace {

// The four message texts are compared whole with the last message shown, so any change to the
// screen's wording must be made here too; kBatters holds a line break inside its text.
const QString kBatters =
    QStringLiteral("Total statistics are not equal to Batters Faced \nor Batters Faced equal 00.");
const QString kEarnedRuns = QStringLiteral("Earned Runs cannot be greater than RUNS");
const QString kHomeRuns = QStringLiteral("Home Runs cannot be greater than RUNS");
const QString kCompleteGame = QStringLiteral("Complete game must have WIN or LOSS");

// Seventeen captions in the order of figureNames(): innings, thirds, then cboStats(0) to
// cboStats(14); controlsNamed pairs them by index, so stat(10) is Home Runs, stat(11) Runs,
// stat(12) Earned Runs, stat(13) Balks and stat(14) Wild Pitches.
const QStringList kCaptions{"Innings Pitched", "1/3s of Innings", "Batters Faced", "Strike Outs", "Ground Outs",
                            "Fly Outs",        "Bases on Balls",  "Hit By Pitches", "On By Errors", "Singles",
                            "Doubles",         "Triples",         "Home Runs",     "Runs",        "Earned Runs",
                            "Balks",           "Wild Pitches"};

QString stat(int i)
{
    return QStringLiteral("cboStats(%1)").arg(i);
}

QString decision(int i)
{
    return QStringLiteral("optDECISION(%1)").arg(i);
}

// Builds the seventeen figure names in the screen's enter order; enterOrder, controlsNamed and the
// enabled checks all rely on this order and count.
QStringList figureNames()
{
    QStringList out{"cboInnings", "cboThirds"};
    // Fifteen figures, cboStats(0) to cboStats(14), follow innings and thirds, which gives the 17
    // used by kZeroes and the enabled strings of 17 and 18 characters.
    for (int i = 0; i < 15; ++i)
        out << stat(i);
    return out;
}

// The five decision buttons come first, then the two boxes, so buttonsShown().left(5) is the
// decision part alone.
const QStringList kButtons{"optDECISION(0)", "optDECISION(1)", "optDECISION(2)", "optDECISION(3)",
                           "optDECISION(4)", "chkStarts",      "chkCompleteGame"};

// Adds the Pitching screen to the statistics fixture, with Cobb's stored line, and helpers that
// read all figures and buttons as one string each.
struct PitchingFixture : StatisticsFixture {
    // Cobb's outcomes add up to his batters: 2 strike outs, 1 ground out, 1 fly out and 1 single
    // make 5. His line therefore passes the batters check when it is updated unchanged.
    PitchingFixture()
    {
        // Cobb started and won: 6 and 2/3 innings, 5 batters, 3 wild
        // pitches and a balk.
        test::seedLine(data, "tbPitching", "Cobb, Ty ", test::kPitchingCounts,
                       {{"Innings", "06"}, {"Thirds", "02"}, {"BATTERS", "05"}, {"SO", "02"}, {"GO", "01"},
                        {"FO", "01"}, {"B1", "01"}, {"Runs", "01"}, {"ER", "01"}, {"Balks", "01"}, {"WP", "03"},
                        {"Win", "1"}, {"START", "1"}, {"Notes", "Starter"}});
    }
    void open() { StatisticsFixture::open(shell::kPitching); }
    // Joins the seventeen shown values with spaces, for example "06 02 05 ..." for Cobb, in the
    // format kZeroes uses.
    QString figures() const
    {
        QStringList out;
        for (const QString& n : figureNames())
            out << shown(n);
        return out.join(' ');
    }
    // The decision buttons and the two boxes as "0000100".
    QString buttonsShown() const
    {
        QString s;
        for (const QString& b : kButtons)
            s += shown(b);
        return s;
    }
    // On a name that is no button, qFail records the failure and null comes back; clickButton then
    // does nothing, and the other callers check for null with QVERIFY.
    QAbstractButton* optionOrBox(const QString& name) const
    {
        auto* b = qobject_cast<QAbstractButton*>(find(name));
        if (!b)
            QTest::qFail(qPrintable(name + " is no button"), __FILE__, __LINE__);
        return b;
    }
    void clickButton(const QString& name)
    {
        if (QAbstractButton* b = optionOrBox(name))
            QTest::mouseClick(b, Qt::LeftButton);
    }
    // Lee faced two batters: a strike out and a ground out.
    void enterTwoBatters()
    {
        // The figures agree with each other: 2 batters against 1 strike out plus 1 ground out. Two
        // thirds of an inning with no runs means none of the batters, runs or complete game checks
        // stops a save.
        choose(combo("cboInnings"), "00");
        choose(combo("cboThirds"), "02");
        choose(combo(stat(0)), "02");
        choose(combo(stat(1)), "01");
        choose(combo(stat(2)), "01");
    }
    // Each row comes back with its columns split by "|" and the rows joined by "/", so a player
    // with no stored row gives an empty string.
    QString stored(const QString& columns, const QString& player = "Cobb, Ty ")
    {
        return rows("SELECT " + columns + " FROM tbPitching WHERE Player = ?", {player}).join('/');
    }
};

// Seventeen "00" values split by spaces: what figures() shows for a new pitcher or an empty
// screen.
const QString kZeroes = QStringList(17, "00").join(' ');

}  // namespace

class TestPitching : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void storedLineLoads();
    void updateWithoutChangesKeepsLine();
    void newPitcherShowsZeroesAndNoDecision();
    void addStoresDecisionAndFlags();
    void decisionClickIsAnEdit_data();
    void decisionClickIsAnEdit();
    void decisionClickWithoutPitcherIsNoEdit();
    void completeGameChecksStart();
    void completeGameNeedsWinOrLoss_data();
    void completeGameNeedsWinOrLoss();
    void checksFocusAndMessages_data();
    void checksFocusAndMessages();
    void rowWithoutDecisionShowsNone();
    void thirdsTakeNumbersUpToTwo_data();
    void thirdsTakeNumbersUpToTwo();
    void resetStatsKeepsThirdsAndDecision();
    void stateAfterSaveDisablesFigures();
    void clearLeavesResetEnabled();
    void buttonsNeverDisabled();
    void enterOrder();
    void controlsNamed();
    void choicesReadableOnBlack();
};

// Screens are registered once, before any test opens the Pitching screen.
void TestPitching::initTestCase()
{
    screens::registerScreens();
}

void TestPitching::storedLineLoads()
{
    PitchingFixture f;
    f.open();
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty ", "Lee, Ann ", "Ruth, George H"}));
    QVERIFY(f.pick("Cobb, Ty "));
    // Cobb's seeded values in figure order: batters 05, strike outs 02, ground outs 01, fly outs
    // 01, single 01, runs 01, earned runs 01, balks 01 and wild pitches 03.
    QCOMPARE(f.figures(), QString("06 02 05 02 01 01 00 00 00 01 00 00 00 01 01 01 03"));
    // Three wild pitches under "Wild Pitches", one balk under "Balks".
    QCOMPARE(f.shown(stat(14)), QString("03"));
    QCOMPARE(f.combo(stat(14))->accessibleName(), QString("Wild Pitches"));
    QCOMPARE(f.shown(stat(13)), QString("01"));
    QCOMPARE(f.combo(stat(13))->accessibleName(), QString("Balks"));
    // "1000010" reads as Win chosen, Start checked and Complete Game clear, as seeded.
    QCOMPARE(f.buttonsShown(), QString("1000010"));
    QCOMPARE(f.shown("txtNotes"), QString("Starter"));
    QCOMPARE(f.shown("lblPlayer"), QString("Cobb, Ty "));
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(f.enabled({"lblReview", "lblReset"}), QString("01"));
    QCOMPARE(f.focusedName(), QString("cboInnings"));
}

void TestPitching::updateWithoutChangesKeepsLine()
{
    PitchingFixture f;
    // Every stored column, Date and Time included, so an update must rewrite the line exactly as
    // it was.
    const QString all = "Innings, Thirds, BATTERS, SO, GO, FO, BB, HBP, OBE, B1, B2, B3, HR, Runs, ER, Balks, WP, "
                        "Win, Loss, Save, BlownSave, ND, START, CompleteGame, Notes, Date, Time";
    const QString before = f.stored(all);
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    f.click(1);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.stored(all), before);
    // Balks and wild pitches are checked by name as well, because the seventeen-figure string
    // alone would not catch the two being swapped.
    QCOMPARE(f.stored("Balks, WP"), QString("01|03"));
}

void TestPitching::newPitcherShowsZeroesAndNoDecision()
{
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    QVERIFY(f.pick("Lee, Ann "));
    // Lee has no stored line, so every figure is "00" and No Decision is the chosen button.
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.buttonsShown(), QString("0000100"));
    QCOMPARE(f.shown("txtNotes"), QString());
    QCOMPARE(f.buttons(), QString("1001"));
    // Eighteen ones: the seventeen figures plus the notes are open for entry.
    QCOMPARE(f.enabled(figureNames() + QStringList{"txtNotes"}), QString(18, '1'));
}

void TestPitching::addStoresDecisionAndFlags()
{
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterTwoBatters();
    f.clickButton(decision(3));
    f.clickButton("chkStarts");
    f.typeNotes("Came in with two on");
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    // The expected values are 00 innings, 02 thirds, 02 batters, 1 strike out and 1 ground out.
    // Blown Save is the only decision set, from decision(3), and Start is 1 from the click on the
    // unchecked box.
    QCOMPARE(f.stored("League, Team, Game, Innings, Thirds, BATTERS, SO, GO, Win, Loss, Save, BlownSave, ND, START, "
                      "CompleteGame, Notes, Date, Time",
                      "Lee, Ann "),
             QString("Western|Tigers|" + kPlayedGame
                     + "|00|02|02|01|01|0|0|0|1|0|1|0|Came in with two on|1997-06-15|19:30:00"));
}

void TestPitching::decisionClickIsAnEdit_data()
{
    QTest::addColumn<QString>("button");
    // Each expected string gives the seven columns after one click on Cobb's seeded
    // "1|0|0|0|0|1|0". For example, unchecking Start turns the sixth value to 0.
    QTest::addColumn<QString>("stored");  // Win, Loss, Save, BlownSave, ND, START, CompleteGame
    QTest::newRow("loss") << "optDECISION(1)" << "0|1|0|0|0|1|0";
    QTest::newRow("no decision") << "optDECISION(4)" << "0|0|0|0|1|1|0";
    QTest::newRow("start unchecked") << "chkStarts" << "1|0|0|0|0|0|0";
    QTest::newRow("complete game") << "chkCompleteGame" << "1|0|0|0|0|1|1";
}

void TestPitching::decisionClickIsAnEdit()
{
    // Changing only the decision or a flag and picking another pitcher asks
    // the save question instead of dropping the change.
    QFETCH(QString, button);
    QFETCH(QString, stored);
    const QString columns = "Win, Loss, Save, BlownSave, ND, START, CompleteGame";
    // Both answers are tried, each on a new fixture. "Yes" must store the clicked change, and "No"
    // must leave the seeded decision in place.
    for (const bool yes : {false, true}) {
        PitchingFixture f;
        f.open();
        QVERIFY(f.pick("Cobb, Ty "));
        f.clickButton(button);
        QVERIFY(f.screen()->RecordChanged);
        QCOMPARE(f.buttons(), QString("0111"));
        // The answer is queued before the pick, so the save question raised by leaving Cobb takes
        // it.
        f.messages.answers << (yes ? MessageAnswer::Yes : MessageAnswer::No);
        QVERIFY(f.pick("Ruth, George H"));
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.lastText(), kQuestion);
        QCOMPARE(f.stored(columns), yes ? stored : QString("1|0|0|0|0|1|0"));
        QCOMPARE(f.shown("lblPlayer"), QString("Ruth, George H"));
    }
}

void TestPitching::decisionClickWithoutPitcherIsNoEdit()
{
    PitchingFixture f;
    f.open();
    // No pitcher is shown, so these clicks must neither mark the record changed nor change what
    // Cobb's pick shows afterwards.
    f.clickButton(decision(0));
    f.clickButton("chkStarts");
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.buttons(), QString("0001"));
    QVERIFY(f.pick("Cobb, Ty "));
    QVERIFY(f.messages.shown.isEmpty());
    // The pitcher's own decision is shown.
    QCOMPARE(f.buttonsShown(), QString("1000010"));
}

void TestPitching::completeGameChecksStart()
{
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.shown("chkStarts"), QString("0"));
    // Checking Complete Game also checks Start, and Start stays checked against a click while the
    // game is complete.
    f.clickButton("chkCompleteGame");
    QCOMPARE(f.shown("chkStarts"), QString("1"));
    // While the game is complete, "Start" cannot be unchecked.
    f.clickButton("chkStarts");
    QCOMPARE(f.shown("chkStarts"), QString("1"));
    f.clickButton(decision(0));
    // Nine innings against one batter who struck out keeps the batters total equal, so this save
    // is accepted.
    f.choose(f.combo("cboInnings"), "09");
    f.choose(f.combo(stat(0)), "01");
    f.choose(f.combo(stat(1)), "01");
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.stored("Win, START, CompleteGame", "Lee, Ann "), QString("1|1|1"));
    // Unchecking the complete game frees "Start" again.
    QVERIFY(f.pick("Lee, Ann "));
    f.clickButton("chkCompleteGame");
    f.clickButton("chkStarts");
    QCOMPARE(f.buttonsShown(), QString("1000000"));
}

void TestPitching::completeGameNeedsWinOrLoss_data()
{
    // Only Win (0) and Loss (1) may go with a complete game; the three other decisions must be
    // refused.
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("win") << 0 << true;
    QTest::newRow("loss") << 1 << true;
    QTest::newRow("save") << 2 << false;
    QTest::newRow("blown save") << 3 << false;
    QTest::newRow("no decision") << 4 << false;
}

void TestPitching::completeGameNeedsWinOrLoss()
{
    QFETCH(int, choice);
    QFETCH(bool, accepted);
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterTwoBatters();
    f.clickButton(decision(choice));
    f.clickButton("chkCompleteGame");
    f.click(0);
    if (accepted) {
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
        QCOMPARE(f.stored("CompleteGame, START", "Lee, Ann "), QString("1|1"));
        return;
    }
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kCompleteGame);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Information);
    // When refused, focus goes to stat(12), the Earned Runs list, and no row is written for Lee.
    QCOMPARE(f.focusedName(), stat(12));
    QCOMPARE(f.stored("CompleteGame", "Lee, Ann "), QString());
    QCOMPARE(f.buttons(), QString("1001"));
    // The refused decision stays chosen on the screen, so the user can correct it without entering
    // it again.
    QCOMPARE(f.shown(decision(choice)), QString("1"));
}

void TestPitching::checksFocusAndMessages_data()
{
    // An entry is "index=value" for stat(index), or "innings=value" for cboInnings; the values are
    // chosen so that only the check under test fails. For example, one batter with one single
    // passes the batters check.
    QTest::addColumn<QStringList>("values");  // "i=value" for figures
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("batters against their outcomes")
        << QStringList{"0=05", "1=02", "2=01", "3=01"} << kBatters << stat(0);
    QTest::newRow("batters 00 with three innings") << QStringList{"innings=03"} << kBatters << stat(0);
    QTest::newRow("earned runs above runs") << QStringList{"0=01", "7=01", "11=02", "12=03"} << kEarnedRuns
                                            << stat(12);
    QTest::newRow("home run above runs") << QStringList{"0=01", "10=01"} << kHomeRuns << stat(12);
    // Runs stay 00 while both home runs and earned runs are 01, and the earned runs message is the
    // one shown, so that check runs before the home runs check.
    QTest::newRow("earned runs before home runs") << QStringList{"0=01", "10=01", "12=01"} << kEarnedRuns
                                                  << stat(12);
}

void TestPitching::checksFocusAndMessages()
{
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    for (const QString& v : values) {
        const QStringList kv = v.split('=');
        f.choose(f.combo(kv[0] == "innings" ? QString("cboInnings") : stat(kv[0].toInt())), kv[1]);
    }
    // The figures and the file hash are taken before the refused save, to show that a failed check
    // leaves both the screen and the file as they were.
    const QString figures = f.figures();
    const QByteArray hash = f.fileHash();
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(f.messages.shown.last().title, QString("Velmora"));
    QCOMPARE(f.focusedName(), focus);
    QCOMPARE(f.figures(), figures);
    QCOMPARE(f.fileHash(), hash);
    QVERIFY(f.screen()->RecordChanged);
}

void TestPitching::rowWithoutDecisionShowsNone()
{
    // A row stored elsewhere without any decision shows none chosen, and is
    // stored so again.
    PitchingFixture f;
    // This line for Ruth is seeded with no decision column set, unlike Cobb's.
    test::seedLine(f.data, "tbPitching", "Ruth, George H", test::kPitchingCounts,
                   {{"BATTERS", "01"}, {"SO", "01"}});
    f.open();
    QVERIFY(f.pick("Ruth, George H"));
    QCOMPARE(f.buttonsShown(), QString("0000000"));
    f.choose(f.combo("cboInnings"), "01");
    f.click(1);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    // Ruth's line is written back with all five decisions at 0, and no decision is added by
    // default.
    QCOMPARE(f.stored("Innings, Win, Loss, Save, BlownSave, ND", "Ruth, George H"), QString("01|0|0|0|0|0"));
    // The next pitcher shows the default again.
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.buttonsShown(), QString("0000100"));
}

void TestPitching::thirdsTakeNumbersUpToTwo_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("thirds");
    // The number images 0 to 9 dropped on the thirds. Anything above 2 gives "02", while innings
    // and figures take the digit as it is: 7 gives "07".
    QTest::newRow("00") << 0 << "00";
    QTest::newRow("01") << 1 << "01";
    QTest::newRow("02") << 2 << "02";
    QTest::newRow("03") << 3 << "02";
    QTest::newRow("07") << 7 << "02";
    QTest::newRow("09") << 9 << "02";
}

void TestPitching::thirdsTakeNumbersUpToTwo()
{
    QFETCH(int, number);
    QFETCH(QString, thirds);
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.choose(f.combo("cboThirds"), "01");
    // The flag is cleared after choosing "01", so the later check shows that the drop alone marks
    // the record changed.
    f.screen()->RecordChanged = false;
    QVERIFY(f.dropNumber(number, f.find("cboThirds")));
    QCOMPARE(f.shown("cboThirds"), thirds);
    QVERIFY(f.screen()->RecordChanged);
    // Innings and figures take the number as it is.
    QVERIFY(f.dropNumber(number, f.find("cboInnings")));
    // "0%1" builds the two-digit text only for the single digits 0 to 9 used in the rows.
    QCOMPARE(f.shown("cboInnings"), QString("0%1").arg(number));
    QVERIFY(f.dropNumber(number, f.find(stat(14))));
    QCOMPARE(f.shown(stat(14)), QString("0%1").arg(number));
}

void TestPitching::resetStatsKeepsThirdsAndDecision()
{
    PitchingFixture f;
    // Cobb's thirds are set to 01 before opening, so the kept thirds come from his row and not
    // from a default.
    f.data.exec("UPDATE tbPitching SET Thirds = '01' WHERE Player = 'Cobb, Ty '");
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    QTest::mouseClick(f.find<QPushButton>("lblReset"), Qt::LeftButton);
    // After Reset Stats the innings show 00 and the thirds keep 01, with fifteen "00" figures
    // after them. Cobb's stored innings and batters (06|05) stay unchanged until a save.
    QCOMPARE(f.figures(), QString("00 01 ") + QStringList(15, "00").join(' '));
    QCOMPARE(f.shown("txtNotes"), QString());
    QCOMPARE(f.buttonsShown(), QString("1000010"));
    QVERIFY(f.screen()->RecordChanged);
    QCOMPARE(f.stored("Innings, BATTERS"), QString("06|05"));
}

void TestPitching::stateAfterSaveDisablesFigures()
{
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterTwoBatters();
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.buttons(), QString("0000"));
    // Unlike batting, the figures, thirds and notes wait for the next pitcher.
    QCOMPARE(f.enabled(figureNames() + QStringList{"txtNotes"}), QString(18, '0'));
    QCOMPARE(f.enabled({"cboLeagues", "cboTeam", "cboGame"}), QString("100"));
    QCOMPARE(f.enabled({"lblReview", "lblReset"}), QString("10"));
    QCOMPARE(f.buttonsShown(), QString("0000100"));
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.listed().size(), 3);
    QVERIFY(f.pick("Lee, Ann "));
    // Lee's saved thirds, 02 from enterTwoBatters, are shown on the new pick, so the save wrote
    // them.
    QCOMPARE(f.shown("cboThirds"), QString("02"));
    QCOMPARE(f.buttons(), QString("0111"));
}

void TestPitching::clearLeavesResetEnabled()
{
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    f.click(3);
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.enabled({"lblReview", "lblReset"}), QString("11"));
    // Seventeen zeros: after Clear every figure list is closed, while Reset Stats stays enabled.
    QCOMPARE(f.enabled(figureNames()), QString(17, '0'));
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.buttonsShown(), QString("0000100"));
    QVERIFY(!f.screen()->RecordChanged);
    // With nothing shown, "Reset Stats" changes nothing.
    QTest::mouseClick(f.find<QPushButton>("lblReset"), Qt::LeftButton);
    // Reset Stats with no pitcher shown leaves RecordChanged false, so picking Ruth next raises no
    // save question.
    QVERIFY(!f.screen()->RecordChanged);
    QVERIFY(f.pick("Ruth, George H"));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestPitching::buttonsNeverDisabled()
{
    PitchingFixture f;
    f.go(shell::kPitching);
    // The seven decision buttons and boxes stay enabled before a team is chosen, with a pitcher
    // shown and after Clear.
    QCOMPARE(f.enabled(kButtons), QString(7, '1'));
    f.open();
    QCOMPARE(f.enabled(kButtons), QString(7, '1'));
    QVERIFY(f.pick("Cobb, Ty "));
    f.click(3);
    QCOMPARE(f.enabled(kButtons), QString(7, '1'));
}

void TestPitching::enterOrder()
{
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    const QStringList order = figureNames();
    // Enter on each figure moves focus to the next name in figureNames().
    for (int i = 0; i + 1 < order.size(); ++i) {
        f.enter(f.find(order[i]));
        QCOMPARE(f.focusedName(), order[i + 1]);
    }
    // Enter on the last figure, Wild Pitches, keeps the focus there.
    f.enter(f.find(order.last()));
    QCOMPARE(f.focusedName(), order.last());
    // Enter in the notes sends focus back to cboInnings and adds no line break to the text.
    f.enter(f.find("txtNotes"));
    QCOMPARE(f.focusedName(), QString("cboInnings"));
    QCOMPARE(f.shown("txtNotes"), QString());
}

void TestPitching::controlsNamed()
{
    PitchingFixture f;
    f.open();
    const QStringList names = figureNames();
    for (int i = 0; i < names.size(); ++i) {
        QComboBox* list = f.combo(names[i]);
        QCOMPARE(list->accessibleName(), kCaptions[i]);
        QLabel* caption = f.captionOf(list);
        QVERIFY2(caption, qPrintable(names[i]));
        QCOMPARE(caption->text(), kCaptions[i]);
        // The last item is "35" for innings, "02" for thirds and "75" for the fifteen figures. A
        // count of last + 1, such as 36 for innings, fits a list running from "00".
        const QString last = names[i] == "cboInnings" ? "35" : names[i] == "cboThirds" ? "02" : "75";
        QCOMPARE(list->itemText(list->count() - 1), last);
        QCOMPARE(list->count(), last.toInt() + 1);
    }
    const QStringList captions{"Win", "Loss", "Save", "Blown Save", "No Decision", "Start", "Complete Game"};
    for (int i = 0; i < kButtons.size(); ++i) {
        QAbstractButton* b = f.optionOrBox(kButtons[i]);
        QVERIFY(b);
        QCOMPARE(b->text(), captions[i]);
        QCOMPARE(b->accessibleName(), captions[i]);
    }
    // The five decisions are one group: one choice at a time.
    f.clickButton(decision(1));
    f.clickButton(decision(2));
    // After clicking Loss and then Save, only Save is chosen among the five decisions.
    QCOMPARE(f.buttonsShown().left(5), QString("00100"));
}

namespace {

// Pixels of a grabbed control darker or lighter than a grey level.
int countPixels(const QImage& img, const QRect& area, bool dark)
{
    // Both bounds are inclusive, matching QRect's bottom() and right(). A grey level below 90
    // counts as dark and above 200 as light, and the grey levels between are not counted.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark ? qGray(img.pixel(x, y)) < 90 : qGray(img.pixel(x, y)) > 200)
                ++n;
    return n;
}

}  // namespace

void TestPitching::choicesReadableOnBlack()
{
    // A chosen decision and a checked box show their mark; their captions
    // are light on the screen's black ground.
    PitchingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    // The resize and processEvents lay out the screen, so each button has its final size before
    // grab() takes its image.
    f.screen()->resize(800, 600);
    QCoreApplication::processEvents();
    for (const QString& name : {decision(1), QString("chkCompleteGame")}) {
        QAbstractButton* b = f.optionOrBox(name);
        QVERIFY(b);
        QVERIFY(!b->isChecked());
        const int box = b->height();  // the mark lies in the square at the left
        // The mark is taken as the square at the left, as wide as the button is high but never
        // wider than the button.
        const QRect mark(0, 0, qMin(box, b->width()), b->height());
        const QImage off = b->grab().toImage();
        f.clickButton(name);
        QVERIFY(b->isChecked());
        const QImage on = b->grab().toImage();
        // Checking must add more than four dark pixels inside the mark square, compared with the
        // unchecked image.
        QVERIFY2(countPixels(on, mark, true) > countPixels(off, mark, true) + 4,
                 qPrintable(QString("%1: %2 against %3").arg(name).arg(countPixels(on, mark, true))
                                .arg(countPixels(off, mark, true))));
        // The caption area starts 4 pixels right of the square and must hold more than ten light
        // pixels on the black ground.
        const QRect caption(box + 4, 0, b->width() - box - 4, b->height());
        QVERIFY2(countPixels(on, caption, false) > 10, qPrintable(name));
    }
}

VELMORA_TEST_SUITE(TestPitching)
#include "tst_pitching.moc"
