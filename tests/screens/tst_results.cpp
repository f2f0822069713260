// The Results screen: its lists, a picked game's score and notes, the score
// written to both teams' rows of the game (the later update wins for both,
// each row's result notes stay its own), a game against an outside team,
// "Clear", games of "00" to "00" counting as not played, a locked file, and
// a game followed from the Schedule screen to the Results screen and back.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "support/ScreenCases.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::Entry;
using test::ScreenFixture;

namespace {

const QString kGame = QStringLiteral("1997-Jun-15,07:30 PM,Tigers");
const QString kMirror = QStringLiteral("1997-Jun-15,07:30 PM,Bears");
const QString kOutside = QStringLiteral("1997-Jul-04,01:05 PM,Comets");
const QString kNotUpdated = QStringLiteral("This record will not be updated ...\nResubmit later ...");

void insertRow(ScreenFixture& f, const QString& league, const QString& team, const QString& game,
               const QString& opponent, const QString& notesII = QString(""))
{
    const QString date = game.startsWith("1997-Jun") ? "1997-06-15" : "1997-07-04";
    QVERIFY(f.data.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, "
                        "Minute, AmPm, HomeVisitors, Date, Time, RunsFor, RunsAgainst, Notes, NotesII) VALUES "
                        "(?, ?, ?, ?, 'Park', '1997', ?, ?, ?, ?, ?, 'Home', ?, '00:00:00', '00', '00', '', ?)",
                        {league, team, game, opponent, game.mid(5, 3), game.mid(9, 2), game.mid(12, 2),
                         game.mid(15, 2), game.mid(18, 2), date, notesII}));
}

// The East: the Bears against the Tigers (a row for each) and against the
// Comets, a team from outside; the Wolves without games. The West: its own
// Comets, whose game of the same date and time ends in "Bears". A league
// without games.
void seedGames(ScreenFixture& f)
{
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09'), ('West', '09'), "
                        "('Quiet', '09')"));
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park'), ('West', 'Park'), "
                        "('Quiet', 'Park')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Bears'), ('East', 'Tigers'), "
                        "('East', 'Wolves'), ('West', 'Comets'), ('Quiet', 'Owls')"));
    insertRow(f, "East", "Bears", kGame, "Tigers", "Bears' own");
    insertRow(f, "East", "Tigers", kMirror, "Bears", "Tigers' own");
    insertRow(f, "East", "Bears", kOutside, "Comets");
    insertRow(f, "West", "Comets", "1997-Jul-04,01:05 PM,Bears", "Bears", "West notes");
}

void chooseTeam(ScreenFixture& f, const QString& league, const QString& team)
{
    f.choose(f.combo("cboLeagues"), league);
    f.choose(f.combo("cboTeam"), team);
}

QStringList itemsOf(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QString label(ScreenFixture& f, const QString& name)
{
    return f.find<QLabel>(name)->text();
}

QString notesII(ScreenFixture& f)
{
    return f.find<QPlainTextEdit>("txtNotesII")->toPlainText();
}

// A score entered for the picked game as a person would, and Update.
void record(ScreenFixture& f, const QString& runsFor, const QString& runsAgainst, const QString& notes)
{
    f.choose(f.combo("cboRunsFor"), runsFor);
    f.choose(f.combo("cboRunsAgainst"), runsAgainst);
    test::put(f, Entry{"txtNotesII", notes});
    f.click(1);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
}

// Runs and result notes of the game's two rows, the Bears' first.
QStringList score(ScreenFixture& f)
{
    return f.rows("SELECT Team, RunsFor, RunsAgainst, NotesII FROM tbSchedule WHERE League = 'East' "
                  "AND Game IN (?, ?) ORDER BY Team",
                  {kGame, kMirror});
}

}  // namespace

class TestResults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void arrival();
    void choosingLeagueAndTeam();
    void pickingGameShowsIt();
    void resultsMirroredBothWays();
    void outsideOpponentHasTheScoreAlone();
    void notPlayedForNavigation();
    void updateKeepsTeamChosen();
    void clearThenPickAgain();
    void editsWarnOnClosing_data();
    void editsWarnOnClosing();
    void enterOrder();
    void lockedFileOnUpdate();
    void gameFollowedAcrossScreens();
};

void TestResults::initTestCase()
{
    screens::registerScreens();
}

void TestResults::arrival()
{
    ScreenFixture f;
    seedGames(f);
    auto* s = f.go(shell::kResults);
    QVERIFY(s);
    QCOMPARE(s->objectName(), QString("frmResults"));
    QCOMPARE(s->findChild<QLabel*>("lblHeading")->text(), QString("Results"));
    QCOMPARE(f.list()->objectName(), QString("lstGame"));
    // Only leagues with games.
    QCOMPARE(itemsOf(f.combo("cboLeagues")), QStringList({"East", "West"}));
    QCOMPARE(f.focusedName(), QString("cboLeagues"));
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QVERIFY(!f.combo("cboRunsFor")->isEnabled());
    QVERIFY(!f.combo("cboRunsAgainst")->isEnabled());
    // The notes are never closed.
    QVERIFY(f.find("txtNotesII")->isEnabled());
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.navigation(), QString("111110000"));
    // The runs run from "00" to "50".
    const QStringList runs = itemsOf(f.combo("cboRunsFor"));
    QCOMPARE(runs.size(), 51);
    QCOMPARE(runs.first(), QString("00"));
    QCOMPARE(runs.last(), QString("50"));
    QCOMPARE(itemsOf(f.combo("cboRunsAgainst")), runs);
    QCOMPARE(f.combo("cboRunsFor")->accessibleName(), QString("Runs For"));
    QCOMPARE(f.combo("cboRunsAgainst")->accessibleName(), QString("Runs Against"));
    QCOMPARE(f.find("txtNotesII")->accessibleName(), QString("Notes"));
    QCOMPARE(f.find("lblGame")->accessibleName(), QString("Game"));
}

void TestResults::choosingLeagueAndTeam()
{
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    f.choose(f.combo("cboLeagues"), "East");
    // Teams with games only.
    QCOMPARE(itemsOf(f.combo("cboTeam")), QStringList({"Bears", "Tigers"}));
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.focusedName(), QString("cboTeam"));
    QCOMPARE(f.buttons(), QString("0001"));
    f.choose(f.combo("cboTeam"), "Bears");
    // Every game of the team, played or not, by date and time.
    QCOMPARE(f.listed(), QStringList({kGame, kOutside}));
    QVERIFY(f.combo("cboRunsFor")->isEnabled());
    QVERIFY(f.combo("cboRunsAgainst")->isEnabled());
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.focusedName(), QString("lstGame"));
    QVERIFY(!f.screen()->RecordChanged);
}

void TestResults::pickingGameShowsIt()
{
    ScreenFixture f;
    seedGames(f);
    QVERIFY(f.data.exec("UPDATE tbSchedule SET RunsFor = '11', RunsAgainst = '09' WHERE Team = 'Bears' AND Game = ?",
                        {kGame}));
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kGame));
    QCOMPARE(label(f, "lblGame"), kGame);
    QCOMPARE(label(f, "lblTeam"), QString("Bears"));
    QCOMPARE(label(f, "lblOpponent"), QString("Tigers"));
    QCOMPARE(f.combo("cboRunsFor")->currentText(), QString("11"));
    QCOMPARE(f.combo("cboRunsAgainst")->currentText(), QString("09"));
    QCOMPARE(notesII(f), QString("Bears' own"));
    // Only Update and Clear; the game belongs to the team chosen.
    QCOMPARE(f.buttons(), QString("0101"));
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.focusedName(), QString("cboRunsFor"));
    // Edits never turn Add on.
    f.choose(f.combo("cboRunsFor"), "12");
    QCOMPARE(f.buttons(), QString("0101"));
    QVERIFY(f.screen()->RecordChanged);
    // Another game picked: no question, the change dropped.
    QVERIFY(f.pick(kOutside));
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(label(f, "lblOpponent"), QString("Comets"));
    QCOMPARE(f.combo("cboRunsFor")->currentText(), QString("00"));
    QCOMPARE(f.data.text("SELECT RunsFor FROM tbSchedule WHERE Team = 'Bears' AND Game = ?", {kGame}),
             QString("11"));
}

void TestResults::resultsMirroredBothWays()
{
    // 05 to 03 for the Bears: the Tigers' row holds 03 to 05. Recorded later
    // from the Tigers' side as 04 to 06, both rows hold that. Each row's
    // result notes are written from its own side only.
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kGame));
    record(f, "05", "03", "Won in the ninth");
    QCOMPARE(score(f), QStringList({"Bears|05|03|Won in the ninth", "Tigers|03|05|Tigers' own"}));

    f.click(3);
    f.choose(f.combo("cboTeam"), "Tigers");
    QVERIFY(f.pick(kMirror));
    QCOMPARE(f.combo("cboRunsFor")->currentText(), QString("03"));
    QCOMPARE(f.combo("cboRunsAgainst")->currentText(), QString("05"));
    QCOMPARE(notesII(f), QString("Tigers' own"));
    record(f, "04", "06", "Scorer's correction");
    QCOMPARE(score(f), QStringList({"Bears|06|04|Won in the ninth", "Tigers|04|06|Scorer's correction"}));
    // The other games are untouched.
    QCOMPARE(f.rows("SELECT RunsFor, RunsAgainst, NotesII FROM tbSchedule WHERE Game NOT IN (?, ?) ORDER BY Game",
                    {kGame, kMirror}),
             QStringList({"00|00|West notes", "00|00|"}));
}

void TestResults::outsideOpponentHasTheScoreAlone()
{
    // The Comets are no team of the East: only the Bears' row holds the
    // score, and the West's Comets keep theirs.
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kOutside));
    record(f, "07", "02", "Exhibition");
    QCOMPARE(f.rows("SELECT League, Team, RunsFor, RunsAgainst, NotesII FROM tbSchedule WHERE Game LIKE "
                    "'1997-Jul-04%' ORDER BY League"),
             QStringList({"East|Bears|07|02|Exhibition", "West|Comets|00|00|West notes"}));
}

void TestResults::notPlayedForNavigation()
{
    // Batting, Pitching and Fielding open once a game of a team with a
    // player has a result; a score of "00" to "00" is no result.
    ScreenFixture f;
    seedGames(f);
    QVERIFY(f.data.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('East', 'Bears', 'Ray, Bo ')"));
    // A result of a team without players opens nothing.
    QVERIFY(f.data.exec("UPDATE tbSchedule SET RunsFor = '03', RunsAgainst = '01' WHERE League = 'West'"));
    f.go(shell::kResults);
    QCOMPARE(f.navigation(), QString("111110000"));
    // Entered from the Tigers' side: the Bears' row holds it too.
    chooseTeam(f, "East", "Tigers");
    QVERIFY(f.pick(kMirror));
    record(f, "02", "00", "");
    QCOMPARE(f.navigation(), QString("111110111"));
    QVERIFY(f.pick(kMirror));
    record(f, "00", "00", "");
    QCOMPARE(f.navigation(), QString("111110000"));
    QCOMPARE(score(f), QStringList({"Bears|00|00|Bears' own", "Tigers|00|00|"}));
}

void TestResults::updateKeepsTeamChosen()
{
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kGame));
    record(f, "05", "03", "");
    // Only Clear; the team stays chosen with its games, nothing picked.
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.combo("cboTeam")->currentText(), QString("Bears"));
    QCOMPARE(f.listed(), QStringList({kGame, kOutside}));
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(label(f, "lblTeam"), QString());
    QCOMPARE(label(f, "lblGame"), QString());
    QCOMPARE(f.combo("cboRunsFor")->currentIndex(), -1);
    QVERIFY(!f.combo("cboRunsFor")->isEnabled());
    QVERIFY(!f.screen()->RecordChanged);
    // The next game is picked at once.
    QVERIFY(f.pick(kOutside));
    QCOMPARE(label(f, "lblOpponent"), QString("Comets"));
    QCOMPARE(f.buttons(), QString("0101"));
}

void TestResults::clearThenPickAgain()
{
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kGame));
    f.choose(f.combo("cboRunsFor"), "09");
    f.click(3);
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(!shell::modCommon::ClearingList());
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(label(f, "lblGame"), QString());
    QCOMPARE(label(f, "lblTeam"), QString());
    QCOMPARE(label(f, "lblOpponent"), QString());
    QCOMPARE(notesII(f), QString());
    QCOMPARE(f.combo("cboRunsFor")->currentIndex(), -1);
    QCOMPARE(f.combo("cboRunsAgainst")->currentIndex(), -1);
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(score(f), QStringList({"Bears|00|00|Bears' own", "Tigers|00|00|Tigers' own"}));
    // Another team may be chosen; the same game picked again is shown.
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QVERIFY(f.pick(kGame));
    QCOMPARE(label(f, "lblOpponent"), QString("Tigers"));
    QCOMPARE(f.combo("cboRunsFor")->currentText(), QString("00"));
    QCOMPARE(f.buttons(), QString("0101"));
}

void TestResults::editsWarnOnClosing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::newRow("the team's runs") << "cboRunsFor" << "04";
    QTest::newRow("the opponent's runs") << "cboRunsAgainst" << "04";
    QTest::newRow("the notes") << "txtNotesII" << "Rain";
}

void TestResults::editsWarnOnClosing()
{
    // Whatever was changed and not stored, closing the window says so.
    QFETCH(QString, control);
    QFETCH(QString, value);
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kGame));
    const QStringList before = score(f);
    test::put(f, Entry{control, value});
    QVERIFY(f.screen()->RecordChanged);
    QCOMPARE(f.buttons(), QString("0101"));
    f.screen()->close();
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kNotUpdated);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Information);
    QCOMPARE(score(f), before);
}

void TestResults::enterOrder()
{
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kGame));
    QCOMPARE(f.focusedName(), QString("cboRunsFor"));
    QTest::keyClick(f.combo("cboRunsFor"), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("cboRunsAgainst"));
    QTest::keyClick(f.combo("cboRunsAgainst"), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("txtNotesII"));
    // The notes hold no line break.
    QTest::keyClick(f.find("txtNotesII"), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("txtNotesII"));
    QCOMPARE(notesII(f), QString("Bears' own"));
}

void TestResults::lockedFileOnUpdate()
{
    // Another program holds the file: the message says so, the score stays
    // on the screen, neither row changes, and nothing ends the program.
    ScreenFixture f;
    seedGames(f);
    f.go(shell::kResults);
    chooseTeam(f, "East", "Bears");
    QVERIFY(f.pick(kGame));
    f.choose(f.combo("cboRunsFor"), "08");
    f.choose(f.combo("cboRunsAgainst"), "01");
    test::put(f, Entry{"txtNotesII", "Locked out"});
    const QStringList before = score(f);
    const QByteArray hash = f.fileHash();
    test::QueryFailureSpy failures;
    {
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.click(1);
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.fileHash(), hash);
    QCOMPARE(score(f), before);
    QCOMPARE(f.combo("cboRunsFor")->currentText(), QString("08"));
    QCOMPARE(f.combo("cboRunsAgainst")->currentText(), QString("01"));
    QCOMPARE(notesII(f), QString("Locked out"));
    QCOMPARE(label(f, "lblOpponent"), QString("Tigers"));
    QCOMPARE(f.buttons(), QString("0101"));
    QVERIFY(f.screen()->RecordChanged);
    // Once the lock is gone the same press writes both rows.
    f.click(1);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(score(f), QStringList({"Bears|08|01|Locked out", "Tigers|01|08|Tigers' own"}));
}

void TestResults::gameFollowedAcrossScreens()
{
    // A league of three teams: a game put on the Bears' schedule, its score
    // entered from the Tigers' side and read from the Bears', then the game
    // deleted from the Tigers' side.
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09')"));
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Bears'), ('East', 'Tigers'), "
                        "('East', 'Wolves')"));
    QVERIFY(f.data.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('East', 'Tigers', 'Lee, Ann ')"));
    auto* schedule = f.go(shell::kSchedules);
    QCOMPARE(f.navigation(), QString("111100000"));
    chooseTeam(f, "East", "Bears");
    test::put(f, {{"cboOpponent", "Tigers"}, {"cboField", "Park"}, {"txtGameYear", "1997"},
                  {"cboGameMonth", "Jun"}, {"cboGameDay", "15"}, {"cboHour", "07"}, {"cboMinute", "30"},
                  {"cboAmPm", "PM"}, {"cboHomeVisitors", "Home"}});
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.navigation(), QString("111101000"));

    QTest::mouseClick(schedule->navigationBar()->image(shell::kResults), Qt::LeftButton);
    QCOMPARE(f.screen()->screenIndex(), int(shell::kResults));
    chooseTeam(f, "East", "Tigers");
    QCOMPARE(f.listed(), QStringList({kMirror}));
    QVERIFY(f.pick(kMirror));
    QCOMPARE(label(f, "lblOpponent"), QString("Bears"));
    record(f, "06", "02", "Tigers won");
    // A game with a result for a team with players: statistics open.
    QCOMPARE(f.navigation(), QString("111110111"));

    f.click(3);
    f.choose(f.combo("cboTeam"), "Bears");
    QVERIFY(f.pick(kGame));
    QCOMPARE(f.combo("cboRunsFor")->currentText(), QString("02"));
    QCOMPARE(f.combo("cboRunsAgainst")->currentText(), QString("06"));
    QCOMPARE(notesII(f), QString());

    auto* results = f.screen();
    QTest::mouseClick(results->navigationBar()->image(shell::kSchedules), Qt::LeftButton);
    QVERIFY(f.messages.shown.isEmpty());
    chooseTeam(f, "East", "Tigers");
    QVERIFY(f.pick(kMirror));
    QCOMPARE(f.combo("cboHomeVisitors")->currentText(), QString("Visitors"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule"), 0);
    // No game left: no results to enter, no statistics.
    QCOMPARE(f.navigation(), QString("111100000"));
}

VELMORA_TEST_SUITE(TestResults)
#include "tst_results.moc"
