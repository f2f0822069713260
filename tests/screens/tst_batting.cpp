// The Batting screen: the league, team and game choice (only games with a
// result), the roster as record list, a player's stored line or zeroes,
// the checks with their messages and focus, the number images dropped on
// the figures, "Reset Stats", the save question, the state after a save, a
// delete and "Clear", Enter order, accessible names and the reports that
// follow the first stored line.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include "screens/BattingScreen.h"
#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "shell/ChoiceList.h"
#include "shell/Navigation.h"
#include "support/StatisticsFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::kDuplicate;
using test::kPlayedGame;
using test::kQuestion;
using test::StatisticsFixture;

namespace {

// Shown when the figures do not add up to the total at bats and also when the innings are 00; the
// tests compare it exactly, line break included.
const QString kAtBats =
    QStringLiteral("Total statistics are not equal to Total At Bats \nor Innings Played is equal 0.");
// The trailing dots and space are part of the text the screen shows and must match it exactly.
const QString kRbis = QStringLiteral("RBIs are less than Home Runs... ");
const QString kRuns = QStringLiteral("RUNS are less than Home Runs... ");

// One caption per figure list, in figureNames order: entry 0 is the innings and entry i + 1
// belongs to stat(i).
const QStringList kCaptions{"Innings",        "Total At Bats", "Singles",        "Doubles",      "Triples",
                            "Home Runs",      "Bases on Balls", "Sacrifices",    "Hit By Pitches", "On By Error",
                            "Fielder Choices", "Ground Outs",   "Fly Outs",      "Strike Outs",  "Runs",
                            "Runs Batted In", "Stolen Bases",   "Caught Stealing"};

// stat(12) gives "cboStats(12)", the list under kCaptions[13], "Strike Outs"; stat(0) is Total At
// Bats.
QString stat(int i)
{
    return QStringLiteral("cboStats(%1)").arg(i);
}

// Every figure list, innings first.
QStringList figureNames()
{
    // The innings list followed by stat(0) to stat(16): 18 lists in all, in the order Enter moves
    // through them and the order figures() reads them.
    QStringList out{"cboInnings"};
    for (int i = 0; i < 17; ++i)
        out << stat(i);
    return out;
}

// On top of the base fixture, one roster player gets a stored line in tbBatting, so the tests have
// a player with a line and players without one.
struct BattingFixture : StatisticsFixture {
    BattingFixture()
    {
        // The counts not listed here read back as 00, as pickStoredPlayerShowsHisLine shows.
        test::seedLine(data, "tbBatting", "Cobb, Ty ", test::kBattingCounts,
                       {{"Innings", "09"}, {"AB", "04"}, {"B1", "01"}, {"BB", "01"}, {"K", "02"}, {"Runs", "01"},
                        {"SB", "03"}, {"CS", "01"}, {"Notes", "Led off"}});
    }
    // Opens the Batting screen on the played game unless a test passes another game or an empty
    // one.
    void open(const QString& game = kPlayedGame) { StatisticsFixture::open(shell::kBatting, game); }
    // The labels that act as buttons: "Review Game", "Reset Stats".
    QString labels() const { return enabled({"lblReview", "lblReset"}); }
    // The shown text of every figure list, joined by spaces, so one comparison covers all 18.
    QString figures() const
    {
        QStringList out;
        for (const QString& n : figureNames())
            out << shown(n);
        return out.join(' ');
    }
    // Lee's line of four at bats: a single, a walk and two strike outs.
    void enterFourAtBats()
    {
        // These figures pass every check: a single, a walk and two strike outs add up to the 4 at
        // bats, the innings are not 00, and there is no home run to set against RBIs or runs.
        choose(combo("cboInnings"), "05");
        choose(combo(stat(0)), "04");
        choose(combo(stat(1)), "01");
        choose(combo(stat(5)), "01");
        choose(combo(stat(12)), "02");
    }
    // The players with a stored line, sorted, so a test can see whether a save or a delete reached
    // the table.
    QStringList lines() { return rows("SELECT Player FROM tbBatting ORDER BY Player"); }
};

// "00" for each of the 18 lists, joined like figures().
const QString kZeroes = QStringList(18, "00").join(' ');

}  // namespace

// Each slot builds its own BattingFixture, so no state is carried from one test to the next.
class TestBatting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void leaguesWithPlayedGamesAndPlayers();
    void teamsWithPlayersAndGames();
    void onlyGamesWithAResult();
    void cascadeStates();
    void pickNewPlayerShowsZeroes();
    void pickStoredPlayerShowsHisLine();
    void addStoresLineWithDateAndTime_data();
    void addStoresLineWithDateAndTime();
    void stateAfterSave();
    void checksKeepEverything_data();
    void checksKeepEverything();
    void editNeverTurnsOnAdd();
    void saveQuestionYesAdds();
    void saveQuestionYesRefusedStays();
    void saveQuestionNoLoadsClicked();
    void duplicateFromElsewhere();
    void deleteAsksAndRemovesLine();
    void deleteNoKeepsLine();
    void lockedDeleteKeepsLine();
    void clearKeepsListAndGame();
    void resetStatsZeroesAndAsks();
    void dropNumbers_data();
    void dropNumbers();
    void dropRefusedWhereNotTaken();
    void enterOrder();
    void typingFigures_data();
    void typingFigures();
    void typingIntoOpenList();
    void figuresNamedByTheirCaptions();
    void reportsFollowFirstLine();
    void reviewGameEnabledWhileNoPlayerShown();
};

void TestBatting::initTestCase()
{
    // Registered once, before any fixture navigates to a screen.
    screens::registerScreens();
}

void TestBatting::leaguesWithPlayedGamesAndPlayers()
{
    BattingFixture f;
    // A league whose team has players but only a game without a result, and
    // one whose played game belongs to a team without players.
    f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Northern', '09'), ('Southern', '09')");
    // Northern's only game has a 00 to 00 result, and Southern's played game belongs to Rays, who
    // have no players, so neither league may be offered yet.
    f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('Northern', 'Owls'), ('Northern', 'Hawks'), "
                "('Southern', 'Rays'), ('Southern', 'Suns')");
    f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('Northern', 'Park'), ('Southern', 'Park')");
    test::seedGame(f.data, "Northern", "Owls", "1997-May-01,07:00 PM,Hawks", "00", "00");
    f.data.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) VALUES "
                "('Northern', 'Owls', 'Doe, Jo ', 'Jo', 'Doe'), ('Southern', 'Suns', 'Roe, Al ', 'Al', 'Roe')");
    test::seedGame(f.data, "Southern", "Rays", "1997-May-01,07:00 PM,Comets", "04", "00");
    f.go(shell::kBatting);
    // Only the league the base fixture brings is listed.
    QCOMPARE(f.items("cboLeagues"), QStringList({"Western"}));
    // A played game of a team with players brings its league in.
    test::seedGame(f.data, "Southern", "Suns", "1997-May-02,07:00 PM,Comets", "00", "02");
    // The league list is built on arrival, so leaving for another screen and coming back reloads
    // it with the new game.
    f.go(shell::kLeagues);
    f.go(shell::kBatting);
    // Southern now has a team with both players and a played game; the list is sorted by name.
    QCOMPARE(f.items("cboLeagues"), QStringList({"Southern", "Western"}));
}

void TestBatting::teamsWithPlayersAndGames()
{
    BattingFixture f;
    // Bears: players, no game. Wolves: a game, no players. Owls: players and
    // a game without a result, offered with an empty game list.
    f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('Western', 'Bears'), ('Western', 'Wolves'), "
                "('Western', 'Owls')");
    f.data.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) VALUES "
                "('Western', 'Bears', 'Doe, Jo ', 'Jo', 'Doe'), ('Western', 'Owls', 'Roe, Al ', 'Al', 'Roe')");
    test::seedGame(f.data, "Western", "Wolves", "1997-May-01,07:00 PM,Comets", "03", "01");
    // Owls have players and a 00 to 00 game; they are offered as a team even though no game of
    // theirs is.
    test::seedGame(f.data, "Western", "Owls", "1997-May-01,07:00 PM,Comets", "00", "00");
    f.open(QString());
    // Bears (no game) and Wolves (no players) are left out.
    QCOMPARE(f.items("cboTeam"), QStringList({"Lions", "Owls", "Tigers"}));
    f.choose(f.combo("cboLeagues"), "Western");
    f.choose(f.combo("cboTeam"), "Owls");
    // The Owls' only game has no result, so their game list stays empty.
    QVERIFY(f.items("cboGame").isEmpty());
}

void TestBatting::onlyGamesWithAResult()
{
    BattingFixture f;
    // A 0 to 0 game is never offered; "05" to "10" is; games come by date
    // and time, not by their text.
    test::seedGame(f.data, "Western", "Tigers", "1997-May-02,01:00 PM,Comets", "00", "00");
    test::seedGame(f.data, "Western", "Tigers", "1997-May-02,11:00 AM,Comets", "05", "10");
    test::seedGame(f.data, "Western", "Tigers", "1997-Aug-01,07:00 PM,Comets", "01", "00");
    test::seedGame(f.data, "Western", "Tigers", "1996-Sep-30,07:00 PM,Comets", "00", "01");
    f.open(QString());
    // The order is by game date and time; sorted as text, the month names would come
    // alphabetically and put a later game first.
    QCOMPARE(f.items("cboGame"), QStringList({"1996-Sep-30,07:00 PM,Comets", "1997-May-02,11:00 AM,Comets",
                                              kPlayedGame, "1997-Aug-01,07:00 PM,Comets"}));
}

void TestBatting::cascadeStates()
{
    BattingFixture f;
    f.go(shell::kBatting);
    const QStringList selectors{"cboLeagues", "cboTeam", "cboGame"};
    // Empty: the league only.
    QCOMPARE(f.enabled(selectors), QString("100"));
    // The four buttons in the order Add, Update, Delete, Clear, the same order click(0) to
    // click(3) presses them.
    QCOMPARE(f.buttons(), QString("0000"));
    // 19 is the 18 figure lists plus the notes.
    QCOMPARE(f.enabled(figureNames() + QStringList{"txtNotes"}), QString(19, '0'));
    QCOMPARE(f.labels(), QString("00"));
    QCOMPARE(f.focusedName(), QString("cboLeagues"));

    f.choose(f.combo("cboLeagues"), "Western");
    QCOMPARE(f.enabled(selectors), QString("010"));
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.focusedName(), QString("cboTeam"));
    QVERIFY(f.listed().isEmpty());
    // Choosing from the selectors is not an edit of the line.
    QVERIFY(!f.screen()->RecordChanged);

    f.choose(f.combo("cboTeam"), "Tigers");
    QCOMPARE(f.enabled(selectors), QString("011"));
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.focusedName(), QString("cboGame"));
    QCOMPARE(f.labels(), QString("00"));

    f.choose(f.combo("cboGame"), kPlayedGame);
    // With the game chosen, all three selectors are locked until Clear.
    QCOMPARE(f.enabled(selectors), QString("000"));
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty ", "Lee, Ann ", "Ruth, George H"}));
    // Review Game turns on once a game is shown; Reset Stats waits for a player.
    QCOMPARE(f.labels(), QString("10"));
    // The figures stay disabled until a player is picked.
    QCOMPARE(f.enabled(figureNames()), QString(18, '0'));
    QVERIFY(!f.screen()->RecordChanged);

    // "Clear" takes the user back to the league, with the game kept.
    f.click(3);
    QCOMPARE(f.enabled(selectors), QString("100"));
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.shown("cboGame"), kPlayedGame);
    QCOMPARE(f.listed().size(), 3);
    // Choosing a league starts over.
    f.choose(f.combo("cboLeagues"), "Western");
    // A new league drops the roster and the kept game and turns the review label off again.
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.shown("cboGame"), QString());
    QCOMPARE(f.labels(), QString("00"));
}

void TestBatting::pickNewPlayerShowsZeroes()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.shown("lblPlayer"), QString("Lee, Ann "));
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.shown("txtNotes"), QString());
    // A player with no stored line gets Add and Clear.
    QCOMPARE(f.buttons(), QString("1001"));
    QCOMPARE(f.enabled({"cboLeagues", "cboTeam", "cboGame"}), QString("000"));
    QCOMPARE(f.enabled(figureNames() + QStringList{"txtNotes"}), QString(19, '1'));
    QCOMPARE(f.labels(), QString("01"));
    // Picking moves the focus to the first figure, the innings.
    QCOMPARE(f.focusedName(), QString("cboInnings"));
    // Showing the zeroes is not an edit, so leaving this player asks nothing.
    QVERIFY(!f.screen()->RecordChanged);
}

void TestBatting::pickStoredPlayerShowsHisLine()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    QCOMPARE(f.shown("lblPlayer"), QString("Cobb, Ty "));
    // The seeded values in figure order: innings 09, at bats 04, single 01, walk 01, strike outs
    // 02, runs 01, stolen bases 03, caught stealing 01.
    QCOMPARE(f.figures(), QString("09 04 01 00 00 00 01 00 00 00 00 00 00 02 01 00 03 01"));
    QCOMPARE(f.shown("txtNotes"), QString("Led off"));
    // A stored line gets Update, Delete and Clear, not Add.
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(f.labels(), QString("01"));
    QCOMPARE(f.focusedName(), QString("cboInnings"));
    // The new player after him shows zeroes again, not Cobb's line.
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.shown("txtNotes"), QString());
    QCOMPARE(f.buttons(), QString("1001"));
    // Nothing was edited, so changing players asked no question.
    QVERIFY(f.messages.shown.isEmpty());
}

void TestBatting::addStoresLineWithDateAndTime_data()
{
    // Date and time are the columns the save derives from the game text.
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("evening") << kPlayedGame << "1997-06-15" << "19:30:00";
    // 12:15 AM is stored as 00:15:00, just after midnight.
    QTest::newRow("past midnight") << "2004-Jan-02,12:15 AM,Comets" << "2004-01-02" << "00:15:00";
    // 12:00 PM is stored as 12:00:00, noon; this row and the next also check that years far from
    // the sample's are written in full.
    QTest::newRow("noon, nineteenth century") << "1899-Oct-09,12:00 PM,Comets" << "1899-10-09" << "12:00:00";
    QTest::newRow("twenty-first century") << "2031-Feb-28,09:05 AM,Comets" << "2031-02-28" << "09:05:00";
}

void TestBatting::addStoresLineWithDateAndTime()
{
    QFETCH(QString, game);
    QFETCH(QString, date);
    QFETCH(QString, time);
    BattingFixture f;
    // Games other than the fixture's are seeded with a non-zero result, or they would not be
    // offered.
    if (game != kPlayedGame)
        test::seedGame(f.data, "Western", "Tigers", game, "02", "01");
    f.open(game);
    QVERIFY(f.pick("Lee, Ann "));
    f.enterFourAtBats();
    f.typeNotes("Two strike outs");
    // Entering figures for a new player keeps Add on and Update off.
    QCOMPARE(f.buttons(), QString("1001"));
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    // The stored row lists the figures in caption order, each as two digits; figures never entered
    // are stored as 00.
    QCOMPARE(f.rows("SELECT League, Team, Game, Player, Notes, Innings, AB, B1, B2, B3, HR, BB, SAC, HBP, OBE, "
                    "FC, GO, FO, K, Runs, RBI, SB, CS, Date, Time FROM tbBatting WHERE Player = 'Lee, Ann '"),
             QStringList({"Western|Tigers|" + game + "|Lee, Ann |Two strike outs|05|04|01|00|00|00|01|00|00|00|"
                          "00|00|00|02|00|00|00|00|" + date + "|" + time}));
}

void TestBatting::stateAfterSave()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterFourAtBats();
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    // League, team and game stay; the roster is listed again, nothing picked.
    QCOMPARE(f.buttons(), QString("0000"));
    // Only the league is enabled again, as after Clear.
    QCOMPARE(f.enabled({"cboLeagues", "cboTeam", "cboGame"}), QString("100"));
    QCOMPARE(f.shown("cboGame"), kPlayedGame);
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty ", "Lee, Ann ", "Ruth, George H"}));
    // The roster is listed again with no row selected, so clicking the same player starts fresh.
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.shown("lblPlayer"), QString());
    QCOMPARE(f.figures(), kZeroes);
    // The figures keep the state they had.
    QCOMPARE(f.enabled(figureNames() + QStringList{"txtNotes"}), QString(19, '1'));
    // The review label is on again and Reset Stats off, with no player shown.
    QCOMPARE(f.labels(), QString("10"));
    QVERIFY(!f.screen()->RecordChanged);
    // The focus goes back to the league selector, unlike Clear, which leaves it on the innings.
    QCOMPARE(f.focusedName(), QString("cboLeagues"));
    // The same player now shows his stored line, to update or delete.
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.shown("cboStats(0)"), QString("04"));
    QCOMPARE(f.shown("cboStats(12)"), QString("02"));
    // The saved player is now a stored line: Update, Delete and Clear.
    QCOMPARE(f.buttons(), QString("0111"));
}

void TestBatting::checksKeepEverything_data()
{
    QTest::addColumn<QStringList>("values");  // innings, then "i=value" for figures
    QTest::addColumn<QString>("message");
    // 04 at bats against a single, a walk and a strike out, which add up to 3.
    QTest::newRow("at bats against their sum") << QStringList{"05", "0=04", "1=01", "5=01", "12=01"} << kAtBats;
    // The figures add up to 4, but innings of 00 fail the same check.
    QTest::newRow("innings 00") << QStringList{"00", "0=04", "1=01", "5=01", "12=02"} << kAtBats;
    // One home run with no RBI fails the RBI check.
    QTest::newRow("home run, no RBI, no run") << QStringList{"05", "0=01", "4=01"} << kRbis;
    // The RBI now covers the home run, so the runs check is the one that fails, with no run
    // entered.
    QTest::newRow("home run and RBI, no run") << QStringList{"05", "0=01", "4=01", "14=01"} << kRuns;
}

void TestBatting::checksKeepEverything()
{
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    // Innings first; each further entry picks stat(i) by its index and the value to choose.
    f.choose(f.combo("cboInnings"), values.first());
    for (const QString& v : values.mid(1)) {
        const QStringList kv = v.split('=');
        f.choose(f.combo(stat(kv[0].toInt())), kv[1]);
    }
    f.typeNotes("Kept");
    const QString figures = f.figures();
    const QByteArray hash = f.fileHash();
    // The focus is put on the roster first, so the check below shows that a failed check moves it
    // to Total At Bats, which happens for every message in the data.
    f.list()->setFocus();
    f.click(0);
    // Exactly one message: the checks stop at the first failure.
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Information);
    QCOMPARE(f.messages.shown.last().title, QString("Velmora"));
    QCOMPARE(f.focusedName(), QString("cboStats(0)"));
    // A refused save leaves the figures, the notes and the player as they were, with the edit
    // still pending.
    QCOMPARE(f.figures(), figures);
    QCOMPARE(f.shown("txtNotes"), QString("Kept"));
    QCOMPARE(f.shown("lblPlayer"), QString("Lee, Ann "));
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
    // The file's hash is unchanged, so the refused save wrote nothing, and only the seeded line is
    // stored.
    QCOMPARE(f.fileHash(), hash);
    QCOMPARE(f.lines(), QStringList({"Cobb, Ty "}));
}

void TestBatting::editNeverTurnsOnAdd()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterFourAtBats();
    f.click(0);
    // After the save nothing is picked and every button is off.
    QCOMPARE(f.buttons(), QString("0000"));
    // The figures stay usable with no player shown; an edit there is no new
    // record: Add stays off.
    f.choose(f.combo("cboInnings"), "03");
    f.typeNotes("stray");
    // Only Clear turns on; the edit counts as a change even though there is no player to save it
    // for.
    QCOMPARE(f.buttons(), QString("0001"));
    QVERIFY(f.screen()->RecordChanged);
    // Picking a player asks; Yes has nothing to save and stays.
    f.messages.answers << MessageAnswer::Yes;
    QVERIFY(f.pick("Ruth, George H"));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kQuestion);
    // Yes with nothing to save leaves the screen on no player, the stray innings still shown.
    QCOMPARE(f.shown("lblPlayer"), QString());
    QCOMPARE(f.shown("cboInnings"), QString("03"));
    // No line was added for the stray edit.
    QCOMPARE(f.lines(), QStringList({"Cobb, Ty ", "Lee, Ann "}));
    // No drops the stray edits and loads the player.
    f.messages.answers << MessageAnswer::No;
    QVERIFY(f.pick("Ruth, George H"));
    QCOMPARE(f.messages.shown.size(), 2);
    // The second pick asks again; No discards the edit and loads the clicked player.
    QCOMPARE(f.shown("lblPlayer"), QString("Ruth, George H"));
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.buttons(), QString("1001"));
    // An edit of the new player keeps Add on and Update off.
    f.choose(f.combo("cboInnings"), "02");
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestBatting::saveQuestionYesAdds()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterFourAtBats();
    // The answers are queued for the next question the screen asks.
    f.messages.answers << MessageAnswer::Yes;
    QVERIFY(f.pick("Cobb, Ty "));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kQuestion);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Question);
    // Yes saved the pending line before switching players: the new line is stored with its strike
    // outs.
    QCOMPARE(f.lines(), QStringList({"Cobb, Ty ", "Lee, Ann "}));
    QCOMPARE(f.data.text("SELECT K FROM tbBatting WHERE Player = 'Lee, Ann '"), QString("02"));
    // The clicked player is shown.
    QCOMPARE(f.shown("lblPlayer"), QString("Cobb, Ty "));
    QCOMPARE(f.shown("txtNotes"), QString("Led off"));
    QCOMPARE(f.buttons(), QString("0111"));
    // The clicked player is loaded unedited.
    QVERIFY(!f.screen()->RecordChanged);
}

void TestBatting::saveQuestionYesRefusedStays()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterFourAtBats();
    // At bats changed to 05 while the figures still add up to 4, so the save that Yes asks for
    // fails its check.
    f.choose(f.combo(stat(0)), "05");
    f.messages.answers << MessageAnswer::Yes;
    QVERIFY(f.pick("Cobb, Ty "));
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.messages.shown.at(0).text, kQuestion);
    QCOMPARE(f.messages.shown.at(1).text, kAtBats);
    // The refused save keeps the edited player and moves the focus to Total At Bats.
    QCOMPARE(f.focusedName(), QString("cboStats(0)"));
    QCOMPARE(f.shown("lblPlayer"), QString("Lee, Ann "));
    QCOMPARE(f.shown(stat(0)), QString("05"));
    QCOMPARE(f.buttons(), QString("1001"));
    // The clicked row is not left selected, since the screen did not move to that player.
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.lines(), QStringList({"Cobb, Ty "}));
}

void TestBatting::saveQuestionNoLoadsClicked()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    // stat(15) is Stolen Bases.
    f.choose(f.combo(stat(15)), "05");
    f.messages.answers << MessageAnswer::No;
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.shown("lblPlayer"), QString("Lee, Ann "));
    QCOMPARE(f.figures(), kZeroes);
    // No discarded the edit: the stored value is still 03.
    QCOMPARE(f.data.text("SELECT SB FROM tbBatting WHERE Player = 'Cobb, Ty '"), QString("03"));
    QVERIFY(!f.screen()->RecordChanged);
    // Cobb again shows what is stored.
    QVERIFY(f.pick("Cobb, Ty "));
    // The second pick of the stored player asks nothing, since no edit was pending.
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.shown(stat(15)), QString("03"));
}

void TestBatting::duplicateFromElsewhere()
{
    // The line was stored by another copy of the program after the player
    // was shown: the add is refused as a duplicate and the screen keeps the
    // figures.
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    f.enterFourAtBats();
    // The duplicate is written after the player was shown, so the screen still believes the player
    // has no line.
    test::seedLine(f.data, "tbBatting", "Lee, Ann ", test::kBattingCounts, {{"Innings", "01"}});
    // A snapshot of every stored line, compared after the refused add.
    const QStringList before = f.rows("SELECT * FROM tbBatting ORDER BY Player");
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kDuplicate);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.rows("SELECT * FROM tbBatting ORDER BY Player"), before);
    // The screen keeps the entered figures, two strike outs among them, and the new-player
    // buttons.
    QCOMPARE(f.shown(stat(12)), QString("02"));
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestBatting::deleteAsksAndRemovesLine()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 1);
    // The question names league, team, game and player, each followed by a blank line, then asks
    // to delete.
    QCOMPARE(f.messages.lastText(), QString("Western\n\nTigers\n\n" + kPlayedGame + "\n\nCobb, Ty \n\n"
                                            "Do you really wish to permanently DELETE this record ?"));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.messages.shown.last().buttons, shell::MessageButtons::YesNo);
    // Yes removed the only stored line.
    QVERIFY(f.lines().isEmpty());
    // The player and his roster row stay; the screen is ready for the next.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbRoster WHERE Player = 'Cobb, Ty '"), 2);
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.listed().size(), 3);
    QCOMPARE(f.shown("lblPlayer"), QString());
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.labels(), QString("10"));
    QCOMPARE(f.enabled({"cboLeagues", "cboTeam", "cboGame"}), QString("100"));
    // With his line gone the player is new again: Add and Clear.
    QVERIFY(f.pick("Cobb, Ty "));
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestBatting::deleteNoKeepsLine()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    f.messages.answers << MessageAnswer::No;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 1);
    // No leaves the line stored and the player shown with the stored-line buttons.
    QCOMPARE(f.lines(), QStringList({"Cobb, Ty "}));
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(f.shown("lblPlayer"), QString("Cobb, Ty "));
}

void TestBatting::lockedDeleteKeepsLine()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    const QByteArray hash = f.fileHash();
    // Records query failures; none may be heard, so the lock must come back to the user as a
    // message rather than a failed query.
    test::QueryFailureSpy failures;
    {
        // The lock holds the database file only inside this block and is released at its closing
        // brace.
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.messages.answers << MessageAnswer::Yes;
        f.click(2);
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    // Two messages: the delete question, then the lock message, with the Stop icon.
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    // The file's hash is unchanged, so nothing was deleted while it was locked.
    QCOMPARE(f.fileHash(), hash);
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(f.shown("lblPlayer"), QString("Cobb, Ty "));
    // Once the lock is gone the deletion goes through.
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QVERIFY(f.lines().isEmpty());
}

void TestBatting::clearKeepsListAndGame()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    // stat(16) is Caught Stealing; the edit is dropped by Clear without a question.
    f.choose(f.combo(stat(16)), "02");
    f.click(3);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.shown("lblPlayer"), QString());
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.shown("txtNotes"), QString());
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.listed().size(), 3);
    QCOMPARE(f.labels(), QString("10"));
    QCOMPARE(f.enabled({"cboLeagues", "cboTeam", "cboGame"}), QString("100"));
    // Clear leaves the focus on the innings, while a save moves it to the league.
    QCOMPARE(f.focusedName(), QString("cboInnings"));
    QVERIFY(!f.screen()->RecordChanged);
    // The stored value is still 01: Clear writes nothing.
    QCOMPARE(f.data.text("SELECT CS FROM tbBatting WHERE Player = 'Cobb, Ty '"), QString("01"));
    // The next click on the same player loads him.
    QVERIFY(f.pick("Cobb, Ty "));
    QCOMPARE(f.shown(stat(16)), QString("01"));
    QCOMPARE(f.buttons(), QString("0111"));
}

void TestBatting::resetStatsZeroesAndAsks()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    // lblReset is a push button despite its name and is pressed with the mouse.
    QTest::mouseClick(f.find<QPushButton>("lblReset"), Qt::LeftButton);
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.shown("txtNotes"), QString());
    QVERIFY(f.screen()->RecordChanged);
    // Reset is an edit of the stored line, so Update stays on and Add stays off.
    QCOMPARE(f.buttons(), QString("0111"));
    // Nothing is written until Update; the zeroes fail the checks while the
    // innings are 00, so Yes keeps the zeroed player on the screen.
    QCOMPARE(f.data.text("SELECT AB FROM tbBatting WHERE Player = 'Cobb, Ty '"), QString("04"));
    f.messages.answers << MessageAnswer::Yes;
    QVERIFY(f.pick("Ruth, George H"));
    // The question, then the at-bats message, since the zeroed figures have innings 00.
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.messages.shown.at(0).text, kQuestion);
    QCOMPARE(f.messages.shown.at(1).text, kAtBats);
    QCOMPARE(f.shown("lblPlayer"), QString("Cobb, Ty "));
    QCOMPARE(f.figures(), kZeroes);
    QCOMPARE(f.data.text("SELECT AB FROM tbBatting WHERE Player = 'Cobb, Ty '"), QString("04"));
}

void TestBatting::dropNumbers_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("value");
    // Each row drops a number on one figure and expects its two-digit text.
    QTest::newRow("09 on innings") << "cboInnings" << 9 << "09";
    QTest::newRow("09 on total at bats") << "cboStats(0)" << 9 << "09";
    QTest::newRow("09 on caught stealing") << "cboStats(16)" << 9 << "09";
    // Dropping 0 is an edit only on a figure that holds something else, hence the 02 chosen first.
    QTest::newRow("00 on home runs") << "cboStats(4)" << 0 << "00";
    QTest::newRow("03 on runs batted in") << "cboStats(14)" << 3 << "03";
}

void TestBatting::dropNumbers()
{
    QFETCH(QString, target);
    QFETCH(int, number);
    QFETCH(QString, value);
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Cobb, Ty "));
    if (number == 0)
        f.choose(f.combo("cboStats(4)"), "02");  // something for the 00 to change
    // Cleared so that the drop alone has to set it.
    f.screen()->RecordChanged = false;
    // dropNumber reports whether the target accepted the drop.
    QVERIFY(f.dropNumber(number, f.find(target)));
    QCOMPARE(f.shown(target), value);
    // A drop is a choice: an edit, asked about before leaving the player.
    QVERIFY(f.screen()->RecordChanged);
    QCOMPARE(f.buttons(), QString("0111"));
    // No, so leaving the player does not try to save the dropped figure.
    f.messages.answers << MessageAnswer::No;
    QVERIFY(f.pick("Ruth, George H"));
    QCOMPARE(f.messages.lastText(), kQuestion);
}

void TestBatting::dropRefusedWhereNotTaken()
{
    BattingFixture f;
    f.open();
    // Disabled figures take nothing.
    QVERIFY(!f.dropNumber(7, f.find("cboStats(1)")));
    QCOMPARE(f.shown("cboStats(1)"), QString("00"));
    QVERIFY(!f.screen()->RecordChanged);
    QVERIFY(f.pick("Lee, Ann "));
    // Only figures take a number: not the notes, the game or the roster.
    f.dropNumber(7, f.find("txtNotes"));
    QCOMPARE(f.shown("txtNotes"), QString());
    f.dropNumber(7, f.find("cboGame"));
    QCOMPARE(f.shown("cboGame"), kPlayedGame);
    QVERIFY(!f.screen()->RecordChanged);
    // Other dragged data is no number.
    QMimeData text;
    text.setText("07");
    // A plain-text drag of "07" is refused on entering the figure.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.find("cboStats(1)"), &enter);
    QVERIFY(!enter.isAccepted());
    // Sent anyway, the drop is ignored: the figure keeps 00 and no edit is marked.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.find("cboStats(1)"), &drop);
    QCOMPARE(f.shown("cboStats(1)"), QString("00"));
    QVERIFY(!f.screen()->RecordChanged);
}

void TestBatting::enterOrder()
{
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    const QStringList order = figureNames();
    // Enter on each figure moves the focus to the next one in figureNames order.
    for (int i = 0; i + 1 < order.size(); ++i) {
        f.enter(f.find(order[i]));
        QCOMPARE(f.focusedName(), order[i + 1]);
    }
    // Nothing on the last figure.
    f.enter(f.find(order.last()));
    QCOMPARE(f.focusedName(), order.last());
    // The notes take no line break; Enter goes back to the innings.
    f.typeNotes("one");
    f.enter(f.find("txtNotes"));
    QCOMPARE(f.shown("txtNotes"), QString("one"));
    QCOMPARE(f.focusedName(), QString("cboInnings"));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestBatting::typingFigures_data()
{
    // keys: what is typed into Total At Bats, holding "00": characters, or
    // Enter, Down, or "+ms" for time passing. shown: its entry afterwards;
    // focus: where the focus is; edited: whether that made an edit.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("edited");
    QTest::newRow("single digit") << "4" << "04" << "cboStats(0)" << true;
    QTest::newRow("two digits within the interval") << "1 2" << "12" << "cboStats(0)" << true;
    // The 401 ms pause is longer than the 400 ms interval set in typingFigures, so 2 starts a new
    // number and 02 is shown instead of 12.
    QTest::newRow("two digits after the interval") << "1 +401 2" << "02" << "cboStats(0)" << true;
    QTest::newRow("digit then Enter") << "7 Enter" << "07" << "cboStats(1)" << true;
    QTest::newRow("two digits then Enter") << "1 5 Enter" << "15" << "cboStats(1)" << true;
    QTest::newRow("two digits with a leading zero") << "0 4" << "04" << "cboStats(0)" << true;
    // Typing 0 on a list already at 00 changes nothing and is no edit.
    QTest::newRow("zero on zero is no edit") << "0" << "00" << "cboStats(0)" << false;
    // 20 is past the list's last entry, 15, so the second digit alone gives 00; the first digit
    // had already made an edit.
    QTest::newRow("beyond the list: the second digit") << "2 0" << "00" << "cboStats(0)" << true;
    QTest::newRow("Enter alone moves on") << "Enter" << "00" << "cboStats(1)" << false;
    // Down moves to the next entry, from 00 to 01.
    QTest::newRow("Down arrow as before") << "Down" << "01" << "cboStats(0)" << true;
    QTest::newRow("letter changes nothing") << "a" << "00" << "cboStats(0)" << false;
    // The letter ends the first number, so 2 starts again and gives 02.
    QTest::newRow("a letter ends the number") << "1 a 2" << "02" << "cboStats(0)" << true;
    QTest::newRow("an arrow ends the number") << "1 Down 2" << "02" << "cboStats(0)" << true;
}

void TestBatting::typingFigures()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, focus);
    QFETCH(bool, edited);
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    // Only a ChoiceList with number typing on takes digits this way.
    auto* list = qobject_cast<shell::ChoiceList*>(f.combo(stat(0)));
    QVERIFY(list && list->numberTyping());
    // The interval and the clock are the test's: no real waiting.
    qint64 now = 0;
    list->typeAhead().setInterval(400);
    // The clock returns the test's counter, captured by reference, so "+ms" entries move time
    // forward without waiting.
    list->typeAhead().setClock([&now] { return now; });
    list->setFocus();
    // The keys are split on spaces and each goes to whatever has the focus at that moment, since
    // Enter moves it on.
    for (const QString& key : keys.split(' ')) {
        if (key.startsWith('+'))
            now += key.mid(1).toLongLong();
        else if (key == "Enter")
            QTest::keyClick(f.focused(), Qt::Key_Return);
        else if (key == "Down")
            QTest::keyClick(f.focused(), Qt::Key_Down);
        else
            QTest::keyClick(f.focused(), key.at(0).toLatin1());
    }
    QCOMPARE(f.shown(stat(0)), shown);
    QCOMPARE(f.focusedName(), focus);
    // Whether the screen counts what was typed as an edit.
    QCOMPARE(f.screen()->RecordChanged, edited);
    // A new player's buttons, whatever was typed: an edit never turns Add on.
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestBatting::typingIntoOpenList()
{
    // Typed into the open list, a number moves the highlight; Enter takes it.
    BattingFixture f;
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    QComboBox* list = f.combo("cboInnings");
    list->setFocus();
    // The popup is opened so that the keys go to its view rather than to the closed list.
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(view->isVisible());
    // 9 moves the highlight to 09 without choosing it yet.
    QTest::keyClick(view, '9');
    QCOMPARE(view->currentIndex().data().toString(), QString("09"));
    QTest::keyClick(view, Qt::Key_Return);
    // Return takes the highlighted entry, and that is an edit.
    QCOMPARE(list->currentText(), QString("09"));
    QVERIFY(f.screen()->RecordChanged);
    // The line with a figure typed as one digit is stored as two.
    f.choose(f.combo(stat(0)), "01");
    f.combo(stat(1))->setFocus();
    // A single digit 1 typed into Singles becomes 01, which adds up with the 01 at bats so the
    // save passes its check.
    QTest::keyClick(f.combo(stat(1)), '1');
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    // Innings, at bats and singles are each stored as two digits.
    QCOMPARE(f.rows("SELECT Innings, AB, B1 FROM tbBatting WHERE Player = 'Lee, Ann '"),
             QStringList({"09|01|01"}));
}

void TestBatting::figuresNamedByTheirCaptions()
{
    BattingFixture f;
    f.open();
    const QStringList names = figureNames();
    for (int i = 0; i < names.size(); ++i) {
        QComboBox* list = f.combo(names[i]);
        // Each list's accessible name is the caption at the same index.
        QCOMPARE(list->accessibleName(), kCaptions[i]);
        // Its label shows the caption and names it.
        QLabel* caption = f.captionOf(list);
        QVERIFY2(caption, qPrintable(names[i]));
        QCOMPARE(caption->text(), kCaptions[i]);
        // The innings list runs from 00 to 35, 36 entries; every other figure list runs from 00 to
        // 15, 16 entries.
        QCOMPARE(list->count(), names[i] == "cboInnings" ? 36 : 16);
        QCOMPARE(list->itemText(0), QString("00"));
        QCOMPARE(list->itemText(list->count() - 1), names[i] == "cboInnings" ? QString("35") : QString("15"));
    }
    QCOMPARE(f.find("lblPlayer")->accessibleName(), QString("Player"));
    QCOMPARE(f.find("lblReset")->accessibleName(), QString("Reset Stats"));
    QCOMPARE(f.find("lblReview")->accessibleName(), QString("Review Game"));
}

void TestBatting::reportsFollowFirstLine()
{
    // The Batting reports menu opens once the first line is stored.
    BattingFixture f;
    // With tbBatting emptied, the screen opens with no stored line at all.
    f.data.exec("DELETE FROM tbBatting");
    f.open();
    // The Batting reports menu action, looked up on the screen.
    QAction* reports = f.screen()->reportMenu(shell::kMenuBatting);
    QVERIFY(reports);
    // No line is stored, so the reports are closed.
    QVERIFY(!reports->isEnabled());
    QVERIFY(f.pick("Lee, Ann "));
    f.enterFourAtBats();
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    // The first stored line opens them without leaving the screen.
    QVERIFY(reports->isEnabled());
    // And closes again with the last line deleted.
    QVERIFY(f.pick("Lee, Ann "));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    // Deleting the last line closes them again.
    QVERIFY(!reports->isEnabled());
}

void TestBatting::reviewGameEnabledWhileNoPlayerShown()
{
    BattingFixture f;
    f.open();
    auto* review = f.find<QPushButton>("lblReview");
    // Review Game is on while a game is shown and no player is.
    QVERIFY(review->isEnabled());
    QVERIFY(f.pick("Cobb, Ty "));
    // Showing a player turns it off.
    QVERIFY(!review->isEnabled());
    f.click(3);
    // Clear leaves no player, so it is on again.
    QVERIFY(review->isEnabled());
    QVERIFY(f.pick("Cobb, Ty "));
    f.choose(f.combo("cboInnings"), "08");
    // Update (the second button) stores the edited innings without a message, and the review label
    // comes back on.
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(review->isEnabled());
}

VELMORA_TEST_SUITE(TestBatting)
#include "tst_batting.moc"
