// The game review windows: opened over a data-entry screen, which takes no
// input until "Close"; the totals, the result and the problem lines they
// show for a small game; a game without a schedule row; their size on the
// smallest screen and the accessible names of their controls.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "screens/GameReview.h"
#include "screens/LeagueScreen.h"
#include "screens/TeamScreen.h"
#include "shell/ModCommon.h"
#include "support/ReviewGame.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora::domain;

using namespace velmora;
using domain::ReviewKind;
using domain::ReviewRules;
using test::ScreenFixture;

// Registers ReviewKind with Qt's meta-type system, so that QTest::addColumn<ReviewKind> and QFETCH
// can store and read it in data rows; every data-driven test below has a column of this type.
Q_DECLARE_METATYPE(ReviewKind)

namespace {

// Finds a label by object name anywhere under the window. On a miss it prints a warning naming the
// label and returns null, so a caller must check the result before using it.
QLabel* label(QWidget* window, const QString& name)
{
    auto* l = window->findChild<QLabel*>(name);
    if (!l)
        qWarning("no label %s", qPrintable(name));
    return l;
}

// Returns the label's text, or "<missing name>" when there is no such label. A QCOMPARE then fails
// and names the label instead of crashing: a missing "lblThirds" gives "<missing lblThirds>",
// which differs from every expected value, the empty string included.
QString textOf(QWidget* window, const QString& name)
{
    QLabel* l = label(window, name);
    return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
}

// Looks up the button named cmdClose and returns null if there is none; the tests use the result
// directly.
QPushButton* closeButton(QWidget* window)
{
    return window->findChild<QPushButton*>(QStringLiteral("cmdClose"));
}

// Reads the problem labels lblProblems(0), lblProblems(1) and so on in index order, kProblemLines
// of them. The expected lists in the data rows hold five strings each, so they match only when
// kProblemLines is five.
QStringList problemLines(QWidget* window)
{
    QStringList out;
    for (int i = 0; i < ReviewRules::kProblemLines; ++i)
        out << textOf(window, QStringLiteral("lblProblems(%1)").arg(i));
    return out;
}

// "slot=text" for every total the window shows.
QStringList totalsShown(QWidget* window, ReviewKind kind)
{
    QStringList out;
    // Follows the order that captions(kind) gives, not the slot numbers. The pitching row expects
    // "19=3" third, right after "1=3", so the expected lists must follow the caption order.
    for (const ReviewRules::Caption& c : ReviewRules::captions(kind))
        out << QStringLiteral("%1=%2").arg(c.slot).arg(textOf(window, QStringLiteral("lblTotalx(%1)").arg(c.slot)));
    return out;
}

const ReviewKind kKinds[] = {ReviewKind::Batting, ReviewKind::Pitching, ReviewKind::Fielding};

// Data shared by the tests that run once per review kind: a single "kind" column and one row for
// each of the three kinds.
void addKindRows()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::newRow("batting") << ReviewKind::Batting;
    QTest::newRow("pitching") << ReviewKind::Pitching;
    QTest::newRow("fielding") << ReviewKind::Fielding;
}

}  // namespace

// Each test builds its own ScreenFixture, puts the review game into its data, opens a data-entry
// screen and shows a review window over that screen.
class TestGameReview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void screenIsDisabledUntilClose_data();
    void screenIsDisabledUntilClose();
    void screenIsAsItWasAfterClose();
    void showsTheGame_data();
    void showsTheGame();
    void listsFiveOfSixProblems();
    void gameWithoutScheduleRow_data();
    void gameWithoutScheduleRow();
    void fitsTheSmallestScreen_data();
    void fitsTheSmallestScreen();
    void everyControlHasAnAccessibleName_data();
    void everyControlHasAnAccessibleName();
};

// Runs once, before any test, so that f.go can build the League and Team screens from these
// factories.
void TestGameReview::initTestCase()
{
    shell::modCommon::registerScreen(shell::kLeagues, [] { return new screens::LeagueScreen; });
    shell::modCommon::registerScreen(shell::kTeams, [] { return new screens::TeamScreen; });
}

// The first three rows close each kind of window with its Close button. The last row calls close()
// directly, which is the path a window manager's close takes.
void TestGameReview::screenIsDisabledUntilClose_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("batting, Close") << ReviewKind::Batting << true;
    QTest::newRow("pitching, Close") << ReviewKind::Pitching << true;
    QTest::newRow("fielding, Close") << ReviewKind::Fielding << true;
    QTest::newRow("batting, closed by the window manager") << ReviewKind::Batting << false;
}

void TestGameReview::screenIsDisabledUntilClose()
{
    QFETCH(ReviewKind, kind);
    QFETCH(bool, byButton);

    ScreenFixture f;
    // The game goes into the data before the screen opens, so both the screen and the review read
    // it.
    test::fillReviewGame(f.data);
    shell::DataEntryScreen* screen = f.go(shell::kLeagues);
    QVERIFY(screen);
    QVERIFY(screen->isEnabled());

    // A QPointer turns null once the window is deleted. The QTRY_VERIFY further down relies on
    // this to see the window destroyed after it closes.
    QPointer<QWidget> w = screens::showGameReview(kind, "East", "Tigers", test::kReviewGame, screen);
    QVERIFY(w);
    QCOMPARE(w->objectName(), ReviewRules::formName(kind));
    QCOMPARE(w->windowTitle(), QString("Velmora"));
    QVERIFY(w->isWindow());
    QVERIFY(w->isVisible());
    // The screen is already disabled when showGameReview returns, before any event has been
    // processed.
    QVERIFY(!screen->isEnabled());
    // Still disabled once the events of showing the window have run, while
    // the review itself takes input.
    QTest::qWait(20);
    QVERIFY(!screen->isEnabled());
    QVERIFY(w->isEnabled());
    QVERIFY(closeButton(w)->isEnabled());
    // A click on the screen beneath reaches nothing.
    QTest::mouseClick(f.button(3), Qt::LeftButton);
    // The click on the disabled screen's fourth button must neither close nor delete the review,
    // and must not enable the screen again.
    QVERIFY(w);
    QVERIFY(!screen->isEnabled());

    // Both ways of closing must enable the screen again at once: it is checked on the very next
    // line, with no wait. The window itself may be deleted later, which is why QTRY_VERIFY polls
    // for the pointer to turn null.
    if (byButton)
        QTest::mouseClick(closeButton(w), Qt::LeftButton);
    else
        w->close();
    QVERIFY(screen->isEnabled());
    QTRY_VERIFY(w.isNull());
    // Opening and closing the review must not put up any message box.
    QVERIFY(f.messages.shown.isEmpty());
}

void TestGameReview::screenIsAsItWasAfterClose()
{
    // The screen becomes active again; with its league chosen, its start
    // routine keeps what it shows.
    ScreenFixture f;
    test::fillReviewGame(f.data);
    f.go(shell::kTeams);
    // Choosing East fills the list with East's teams, and picking Tigers loads that team. The
    // button pattern is saved at this point and compared after the review is closed.
    f.choose(f.combo("cboLeagues"), "East");
    QCOMPARE(f.listed(), (QStringList{"Bears", "Tigers"}));
    QVERIFY(f.pick("Tigers"));
    QCOMPARE(f.edit("txtTeam")->text(), QString("Tigers"));
    const QString buttons = f.buttons();

    QPointer<QWidget> w = screens::showGameReview(ReviewKind::Pitching, "East", "Tigers", test::kReviewGame,
                                                  f.screen());
    QVERIFY(!f.screen()->isEnabled());
    QTest::mouseClick(closeButton(w), Qt::LeftButton);
    QTRY_VERIFY(w.isNull());

    QVERIFY(f.screen()->isEnabled());
    QCOMPARE(f.combo("cboLeagues")->currentText(), QString("East"));
    QCOMPARE(f.edit("txtTeam")->text(), QString("Tigers"));
    // Closing the review must leave the buttons as they were and must not mark the record as
    // changed.
    QCOMPARE(f.buttons(), buttons);
    QVERIFY(!f.screen()->RecordChanged);
}

// Columns: the heading text, the totals as "slot=text" in caption order, the thirds text (read
// only for pitching), and the five problem lines in order.
void TestGameReview::showsTheGame_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QString>("thirds");
    QTest::addColumn<QStringList>("problems");

    // Batting has eighteen totals, slots 0 to 17, and the game breaks a single rule, RBIs greater
    // than runs.
    QTest::newRow("batting")
        << ReviewKind::Batting << "Review Game Batting Stats"
        << QStringList{"0=9", "1=4", "2=7", "3=3", "4=0", "5=0", "6=1", "7=0", "8=0", "9=0",
                       "10=0", "11=0", "12=2", "13=0", "14=1", "15=6", "16=0", "17=0"}
        << QString() << QStringList{"RBIs are greater than Runs", "", "", "", ""};
    // Pitching has twenty totals, with slot 19 shown right after slot 1. The thirds label reads
    // "1/3", and the game breaks no rule.
    QTest::newRow("pitching")
        << ReviewKind::Pitching << "Review Game Pitching Stats"
        << QStringList{"0=9", "1=3", "19=3", "2=29", "3=1", "4=0", "5=0", "6=0", "7=0", "8=1",
                       "9=0", "10=8", "11=10", "12=9", "13=0", "14=0", "15=1", "16=1", "17=0", "18=0"}
        << "1/3" << QStringList{"", "", "", "", ""};
    // Fielding has four totals, and two rules are broken; both compare the fielding figures with
    // the pitching ones.
    QTest::newRow("fielding")
        << ReviewKind::Fielding << "Review Game Fielding Stats" << QStringList{"0=31", "1=24", "2=7", "3=0"}
        << QString()
        << QStringList{"PUTOUTS do not equal PITCHING Ground Outs and Fly Outs",
                       "ERRORS less than PITCHING On By Errors", "", "", ""};
}

void TestGameReview::showsTheGame()
{
    QFETCH(ReviewKind, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, totals);
    QFETCH(QString, thirds);
    QFETCH(QStringList, problems);

    ScreenFixture f;
    test::fillReviewGame(f.data);
    f.go(shell::kLeagues);
    QPointer<QWidget> w = screens::showGameReview(kind, "East", "Tigers", test::kReviewGame, f.screen());
    QVERIFY(w);

    QCOMPARE(textOf(w, "Label1"), title);
    QCOMPARE(textOf(w, "lblLeague"), QString("East"));
    QCOMPARE(textOf(w, "lblTeam"), QString("Tigers"));
    QCOMPARE(textOf(w, "lblGame"), test::kReviewGame);
    QCOMPARE(textOf(w, "lblResultCaption"), QString("From Game Results"));
    QCOMPARE(textOf(w, "lblUs"), QString("05"));
    QCOMPARE(textOf(w, "lblThem"), QString("03"));
    QCOMPARE(totalsShown(w, kind), totals);
    // Each total beside its caption, exactly as written.
    for (const ReviewRules::Caption& c : ReviewRules::captions(kind))
        QCOMPARE(textOf(w, QStringLiteral("lblTotalCaption(%1)").arg(c.slot)), c.caption);
    // Only the pitching window has a thirds label. For the other kinds the label must not exist at
    // all; findChild is used because textOf would print a warning.
    if (kind == ReviewKind::Pitching)
        QCOMPARE(textOf(w, "lblThirds"), thirds);
    else
        QVERIFY(!w->findChild<QLabel*>("lblThirds"));
    QCOMPARE(textOf(w, "lblProblemsCaption"), QString("Possible Data Entry Problems:"));
    QCOMPARE(problemLines(w), problems);
    QCOMPARE(closeButton(w)->text(), QString("Close"));
    // Closed here so that the window does not outlive the fixture that owns its parent screen.
    w->close();
}

void TestGameReview::listsFiveOfSixProblems()
{
    ScreenFixture f;
    test::fillReviewGame(f.data);
    // A 5 to 3 game whose pitching breaks six rules: runs 2 against 3,
    // earned runs 4, 21 batters in 9 innings, no decision, two saves, and a
    // win not recorded.
    const QString game = "1997-Jun-16,07:30 PM,Bears";
    // Sets the game's result to 5 to 3. The next line removes the game's existing pitching rows,
    // so only the two pitchers inserted after it count.
    QVERIFY(f.data.exec("UPDATE tbSchedule SET RunsFor = '05', RunsAgainst = '03' WHERE Team = 'Tigers' "
                        "AND Game = ?", {game}));
    QVERIFY(f.data.exec("DELETE FROM tbPitching WHERE Game = ?", {game}));
    // Lee: 9 innings, 20 batters, 2 runs, 4 earned runs, a save. Cobb: 0 innings, 1 batter, a
    // save. Together that is 2 runs against a result of 3, 4 earned runs above 3, 21 batters in 9
    // innings, and two saves.
    QVERIFY(f.data.exec("INSERT INTO tbPitching (League, Team, Game, Player, Innings, Thirds, BATTERS, Runs, "
                        "ER, Save) VALUES ('East', 'Tigers', ?, 'Lee, Ann ', '09', '00', '20', '02', '04', 1), "
                        "('East', 'Tigers', ?, 'Cobb, Ty ', '00', '00', '01', '00', '00', 1)",
                        {game, game}));
    f.go(shell::kLeagues);
    QPointer<QWidget> w = screens::showGameReview(ReviewKind::Pitching, "East", "Tigers", game, f.screen());
    QVERIFY(w);
    // Only five lines are shown, in this order; they are filled by the first five rules broken.
    QCOMPARE(problemLines(w),
             (QStringList{"Surrendered RUNS Not Equal to runs supplied as Result Runs Against",
                          "Earned Runs greater than runs supplied as Result Runs Against",
                          "Total Innings does not Tigers reflect total Batters Faced",
                          "Only 1 WIN or LOSS allowed", "Only 1 SAVE allowed"}));
    // The sixth, "Results reflect a WIN", has no line of its own.
    for (QLabel* l : w->findChildren<QLabel*>())
        QVERIFY2(l->text() != "Results reflect a WIN", qPrintable(l->objectName()));
    // Innings stored as '09' show as 9, and Thirds stored as '00' show as empty text, unlike the
    // "1/3" of the game in showsTheGame.
    QCOMPARE(textOf(w, "lblTotalx(0)"), QString("9"));
    QCOMPARE(textOf(w, "lblThirds"), QString());
    w->close();
}

// The game key used here has no schedule row. Pitching still reports "Only 1 WIN or LOSS allowed",
// because the game has no decision.
void TestGameReview::gameWithoutScheduleRow_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("batting") << ReviewKind::Batting << QStringList{"", "", "", "", ""};
    QTest::newRow("pitching") << ReviewKind::Pitching << QStringList{"Only 1 WIN or LOSS allowed", "", "", "", ""};
    QTest::newRow("fielding") << ReviewKind::Fielding << QStringList{"", "", "", "", ""};
}

void TestGameReview::gameWithoutScheduleRow()
{
    QFETCH(ReviewKind, kind);
    QFETCH(QStringList, problems);

    ScreenFixture f;
    // The spy is created before the data is filled, so any query that fails while filling the data
    // or building the review is heard; the test requires that none are.
    test::QueryFailureSpy failures;
    test::fillReviewGame(f.data);
    shell::DataEntryScreen* screen = f.go(shell::kLeagues);
    QPointer<QWidget> w =
        screens::showGameReview(kind, "East", "Tigers", "1997-Jun-30,07:30 PM,Bears", screen);
    QVERIFY(w);
    QVERIFY(!screen->isEnabled());
    // Without a schedule row both result labels are empty, and every total shows "0". section('=',
    // 1) takes the text after the equals sign.
    QCOMPARE(textOf(w, "lblUs"), QString());
    QCOMPARE(textOf(w, "lblThem"), QString());
    for (const QString& t : totalsShown(w, kind))
        QCOMPARE(t.section('=', 1), QString("0"));
    QCOMPARE(problemLines(w), problems);
    QVERIFY(failures.heard.isEmpty());
    QVERIFY(f.messages.shown.isEmpty());
    // Closing with the button enables the screen again immediately, as it does when a schedule row
    // exists.
    QTest::mouseClick(closeButton(w), Qt::LeftButton);
    QVERIFY(screen->isEnabled());
}

void TestGameReview::fitsTheSmallestScreen_data()
{
    addKindRows();
}

// Long team and league names, plus the six-rule pitching game from listsFiveOfSixProblems, fill
// every label so that the layout is tested at its largest.
void TestGameReview::fitsTheSmallestScreen()
{
    QFETCH(ReviewKind, kind);

    // Every problem line filled with the longest messages, and long names.
    ScreenFixture f;
    const QString team = "Northern Lights Flyers";
    // The team name is passed to the fill so that every row of the game carries the long name.
    test::fillReviewGame(f.data, team);
    const QString game = "1997-Jun-16,07:30 PM,Bears";
    QVERIFY(f.data.exec("UPDATE tbSchedule SET RunsFor = '05', RunsAgainst = '03' WHERE Team = ? AND Game = ?",
                        {team, game}));
    QVERIFY(f.data.exec("DELETE FROM tbPitching WHERE Game = ?", {game}));
    // The Thirds column is left out of this insert; the rules broken are the same as in
    // listsFiveOfSixProblems.
    QVERIFY(f.data.exec("INSERT INTO tbPitching (League, Team, Game, Player, Innings, BATTERS, Runs, ER, Save) "
                        "VALUES ('East', ?, ?, 'Lee, Ann ', '09', '20', '02', '04', 1), "
                        "('East', ?, ?, 'Cobb, Ty ', '00', '01', '00', '00', 1)",
                        {team, game, team, game}));
    f.go(shell::kLeagues);
    QPointer<QWidget> w = screens::showGameReview(kind, "East", team, game, f.screen());
    QVERIFY(w);
    QTest::qWait(20);

    // The smallest screen the program is laid out for, placed as the
    // window is placed on it.
    const QRect smallest(0, 0, 800, 600);
    // Placed at (50, 3), the window must fit within 800 by 600, so its width can be at most 750
    // and its height at most 597. The failure message gives the actual size.
    const QRect placed(QPoint(50, 3), w->size());
    QVERIFY2(smallest.contains(placed),
             qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
    // On this display it lies where it was placed, inside the working area.
    const QRect area = w->screen()->availableGeometry();
    // The whole frame, title bar included, must lie inside the display's available area.
    QVERIFY(area.contains(w->frameGeometry()));
    // The exact position is checked only when the available area has room for the window at offset
    // (50, 3) from its top left.
    if (area.width() >= 50 + w->width() && area.height() >= 3 + w->height())
        QCOMPARE(w->pos(), area.topLeft() + QPoint(50, 3));
    // No text is cut: every label has at least the room it asks for.
    for (QLabel* l : w->findChildren<QLabel*>()) {
        // Hidden labels are skipped, because their geometry does not reflect any layout.
        if (!l->isVisible())
            continue;
        // A label smaller than its size hint would cut its text, so each visible label must be at
        // least as wide and as tall as its hint.
        QVERIFY2(l->width() >= l->sizeHint().width() && l->height() >= l->sizeHint().height(),
                 qPrintable(l->objectName()));
        // Each label's rectangle, mapped into window coordinates, must lie inside the window, so
        // nothing is pushed past the edge.
        QVERIFY2(QRect(QPoint(0, 0), w->size()).contains(QRect(l->mapTo(w, QPoint(0, 0)), l->size())),
                 qPrintable(l->objectName()));
    }
    // In the pitching case the fifth problem line, index 4, is filled, which shows that the
    // longest content was laid out.
    if (kind == ReviewKind::Pitching)
        QVERIFY(!textOf(w, "lblProblems(4)").isEmpty());
    w->close();
}

void TestGameReview::everyControlHasAnAccessibleName_data()
{
    addKindRows();
}

void TestGameReview::everyControlHasAnAccessibleName()
{
    QFETCH(ReviewKind, kind);
    ScreenFixture f;
    test::fillReviewGame(f.data);
    f.go(shell::kLeagues);
    QPointer<QWidget> w = screens::showGameReview(kind, "East", "Tigers", test::kReviewGame, f.screen());
    QVERIFY(w);
    // Only labels and push buttons are checked; the window's other widgets are skipped.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(c) && !qobject_cast<QPushButton*>(c))
            continue;
        // The name is trimmed first, so a name made only of spaces fails like an empty one.
        QVERIFY2(!c->accessibleName().trimmed().isEmpty(), qPrintable(c->objectName()));
    }
    // A total is named by its caption and tells its value.
    const ReviewRules::Caption& first = ReviewRules::captions(kind).first();
    QLabel* total = label(w, QStringLiteral("lblTotalx(%1)").arg(first.slot));
    QVERIFY(total);
    // The caption is trimmed before the comparison, so padding around a caption does not affect
    // the check.
    QVERIFY(total->accessibleName().startsWith(first.caption.trimmed()));
    QVERIFY(total->accessibleName().endsWith(total->text()));
    QCOMPARE(closeButton(w)->accessibleName(), QString("Close"));
    // The button is reached from the keyboard.
    QCOMPARE(closeButton(w)->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    w->close();
}

VELMORA_TEST_SUITE(TestGameReview)
#include "tst_gamereview.moc"
