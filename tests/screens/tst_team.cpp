// The Team screen: league choice, the team list, checks, add, update, delete
// and clear, and the other teams' games against a renamed or deleted team.
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "screens/LeagueScreen.h"
#include "screens/TeamScreen.h"
#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::ScreenFixture;
using test::kDuplicate;
using test::kQuestion;

namespace {

// What a league holds in every table the Team screen can touch.
struct LeagueRows {
    // One sorted list per table, each row's columns joined by '|', as the expected strings in the
    // tests show. Two snapshots of a league match only when every table holds the same rows. Teams
    // carry City so a city update shows, and batting carries AB so a lost or duplicated line
    // shows.
    QStringList teams, schedule, roster, batting, pitching, fielding;
    // The defaulted comparison checks all six lists in order, so a QCOMPARE of two snapshots fails
    // if any one table differs. Defaulting operator== needs C++20.
    bool operator==(const LeagueRows&) const = default;
};

// Each query is filtered by league, because both leagues hold teams with the same names and a
// change in one must not hide among the other's rows. ORDER BY makes the snapshot independent of
// insertion order, so a before and after snapshot can be compared directly.
LeagueRows leagueRows(ScreenFixture& f, const QString& league)
{
    LeagueRows r;
    r.teams = f.rows("SELECT Team, City FROM tbTeam WHERE League = ? ORDER BY Team", {league});
    // Game is included along with Opponent because renaming a team rewrites the opponent's name at
    // the end of the other teams' Game texts.
    r.schedule = f.rows("SELECT Team, Game, Opponent, Field, RunsFor, RunsAgainst FROM tbSchedule "
                         "WHERE League = ? ORDER BY Team, Game", {league});
    r.roster = f.rows("SELECT Team, Player FROM tbRoster WHERE League = ? ORDER BY Team, Player", {league});
    r.batting = f.rows("SELECT Team, Game, Player, AB FROM tbBatting WHERE League = ? ORDER BY Team, Game",
                     {league});
    r.pitching = f.rows("SELECT Team, Game, Player FROM tbPitching WHERE League = ? ORDER BY Team, Game",
                      {league});
    // Fielding keeps Position so that a row that survives but is altered still differs from the
    // snapshot.
    r.fielding = f.rows("SELECT Team, Game, Player, Position FROM tbFielding WHERE League = ? "
                         "ORDER BY Team, Game", {league});
    return r;
}

// Pairs each of the three teams with the one roster player whose batting line is stored for it.
// fillTwoLeagues and playerOf both read this table.
const char* const kPlayerOf[][2] = {{"Tigers", "Lee, Ann "}, {"Bears", "Ray, Bo "}, {"Wolves", "Kim, Jo "}};

// A linear search of kPlayerOf. A team not in the table, such as the outside Comets, gets an empty
// string, but fillTwoLeagues only asks for the g.team of each game, which is always one of the
// three.
QString playerOf(const QString& team)
{
    for (const auto& p : kPlayerOf)
        if (team == p[0])
            return p[1];
    return {};
}

// Two leagues with the same three teams: Tigers against Bears, Wolves
// against Tigers, Bears against Wolves, and Bears against a team from
// outside; every game with a batting line for each side.
void fillTwoLeagues(ScreenFixture& f)
{
    // A failed QVERIFY here returns from this helper only. QtTest still records the failure for
    // the running test, which then goes on with whatever rows were inserted.
    auto& d = f.data;
    // Both leagues get identical data, so each test can show that a change in East leaves every
    // West row as it was.
    for (const QString l : {"East", "West"}) {
        QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {l}));
        QVERIFY(d.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Park')", {l}));
        for (const auto& p : kPlayerOf) {
            // The city is the league name plus " town", e.g. "East town". That is the value the
            // teams rows of leagueRows show unless a test updates it.
            QVERIFY(d.exec("INSERT INTO tbTeam (League, Team, City, State) VALUES (?, ?, ?, 'Ohio')",
                           {l, p[0], l + " town"}));
            // Each team gets one roster row, the player that playerOf returns, so a rename or
            // delete has exactly one roster row per team to carry.
            QVERIFY(d.exec("INSERT INTO tbRoster (League, Team, Player) VALUES (?, ?, ?)", {l, p[0], p[1]}));
        }
        struct Game {
            const char* prefix;
            const char* team;
            const char* opponent;
            const char* runsFor;
            const char* runsAgainst;
        };
        // Games between two listed teams appear as a pair, one row per side, with mirrored runs
        // (05 to 03 for one side, 03 to 05 for the other). The Comets game has only the Bears' row
        // because the Comets have no team row, so it must survive anything done to the Tigers.
        const Game games[] = {
            {"1997-Jun-15,07:30 PM,", "Tigers", "Bears", "05", "03"},
            {"1997-Jun-15,07:30 PM,", "Bears", "Tigers", "03", "05"},
            {"1997-Jun-20,01:05 PM,", "Wolves", "Tigers", "02", "07"},
            {"1997-Jun-20,01:05 PM,", "Tigers", "Wolves", "07", "02"},
            {"1997-Jul-01,06:00 PM,", "Bears", "Wolves", "00", "00"},
            {"1997-Jul-01,06:00 PM,", "Wolves", "Bears", "00", "00"},
            {"1997-Jul-04,11:00 AM,", "Bears", "Comets", "04", "01"},
        };
        for (const Game& g : games) {
            // The Game key is the date-and-time prefix followed by the opponent's name. The
            // Tigers' row against the Bears thus ends in ",Bears", and the Bears' row of the same
            // game ends in ",Tigers". That is why renaming the Tigers must rewrite the Bears' key.
            const QString game = QString::fromLatin1(g.prefix) + g.opponent;
            QVERIFY(d.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, RunsFor, RunsAgainst) "
                           "VALUES (?, ?, ?, ?, 'Park', ?, ?)",
                           {l, g.team, game, g.opponent, g.runsFor, g.runsAgainst}));
            // One batting line per schedule row, keyed by the same Game text, so renaming or
            // deleting has to keep the two tables in step.
            QVERIFY(d.exec("INSERT INTO tbBatting (League, Team, Game, Player, AB) VALUES (?, ?, ?, ?, '04')",
                           {l, g.team, game, playerOf(g.team)}));
        }
        // The only pitching line belongs to the Bears but names the Tigers in its Game text. It
        // therefore shows whether a rename or delete reaches rows owned by another team.
        QVERIFY(d.exec("INSERT INTO tbPitching (League, Team, Game, Player) VALUES "
                       "(?, 'Bears', '1997-Jun-15,07:30 PM,Tigers', 'Ray, Bo ')", {l}));
        // The only fielding line is the Wolves' game against the Tigers, which serves the same
        // purpose for tbFielding.
        QVERIFY(d.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) VALUES "
                       "(?, 'Wolves', '1997-Jun-20,01:05 PM,Tigers', 'Kim, Jo ', 'Pitcher')", {l}));
    }
}

}  // namespace

// Each test builds its own ScreenFixture and data, so the tests share nothing beyond the screen
// factories registered once in initTestCase.
class TestTeam : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void choosingLeagueListsTeams();
    void choosingLeagueAgainStartsAfresh();
    void addStoresAsTyped();
    void sameNameInAnotherLeague();
    void pickLoadsRecord();
    void updateWithoutRenaming();
    void renamingCarriesToOpponents_data();
    void renamingCarriesToOpponents();
    void failedRenamingChangesNothing();
    void renamingUnderLockKeepsInput();
    void refusedDeleteKeepsTeam();
    void deleteAsksAndCarriesToOpponents();
    void deletingLastTeamClosesRosters();
    void saveFromQuestionUsesLoadedName();
    void enterOrder();
    void keyRules();
};

void TestTeam::initTestCase()
{
    // Factories for the League and Team screens, stored once for the whole suite. The fixture's
    // go() needs them to build a screen by its index.
    shell::modCommon::registerScreen(shell::kLeagues, [] { return new screens::LeagueScreen; });
    shell::modCommon::registerScreen(shell::kTeams, [] { return new screens::TeamScreen; });
}

void TestTeam::choosingLeagueListsTeams()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East'), ('West')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Wolves'), ('East', 'Bears'), "
                        "('West', 'Tigers')"));
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    // Only East's teams are listed, and in name order, although Wolves was inserted before Bears.
    QCOMPARE(f.listed(), QStringList({"Bears", "Wolves"}));
    // With nothing picked and nothing typed, all four button flags are off.
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(f.edit("txtTeam")->isEnabled());
    QVERIFY(f.find("txtNotes")->isEnabled());
    QCOMPARE(f.focusedName(), QString("txtTeam"));
    QVERIFY(!f.screen()->RecordChanged);

    // A league without teams: an empty list, the fields open for a new one.
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('North')"));
    // The screen already has a league chosen, so activating it again does not reread the leagues.
    // The new league North is not offered, and the count stays 2.
    f.screen()->activate();  // nothing: a league is chosen
    QCOMPARE(f.combo("cboLeagues")->count(), 2);
    f.choose(f.combo("cboLeagues"), "West");
    QCOMPARE(f.listed(), QStringList({"Tigers"}));
    // One typed letter turns on the first and fourth flags: Add (the button that click(0) presses)
    // and the last button. It also marks the record changed.
    f.type(f.edit("txtTeam"), "L");
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
}

void TestTeam::choosingLeagueAgainStartsAfresh()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    f.type(f.edit("txtTeam"), "Lions");
    f.type(f.edit("txtCity"), "Ames");
    QCOMPARE(f.buttons(), QString("1001"));
    // Choosing the league already chosen clears typed input without asking, since no message is
    // shown.
    f.choose(f.combo("cboLeagues"), "East");
    QCOMPARE(f.edit("txtTeam")->text(), QString());
    QCOMPARE(f.edit("txtCity")->text(), QString());
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.focusedName(), QString("txtTeam"));
}

void TestTeam::addStoresAsTyped()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    f.go(shell::kTeams);
    // Before any team exists, the fourth navigation flag, the one the comment below ties to
    // rosters, is off.
    QCOMPARE(f.navigation(), QString("101000000"));
    f.choose(f.combo("cboLeagues"), "East");
    // The trailing space in "Lions " is kept through the add, the stored row and the list.
    f.type(f.edit("txtTeam"), "Lions ");
    f.type(f.edit("txtManager"), "Pat Doe");
    f.type(f.edit("txtAddress1"), "1 Main St");
    f.type(f.edit("txtAddress2"), "Suite 2");
    f.type(f.edit("txtCity"), "Ames");
    f.choose(f.combo("cboState"), "Iowa");
    f.type(f.edit("txtZipCode"), "50010");
    f.type(f.edit("txtAreaCode"), "515");
    f.type(f.edit("txtPrefix"), "555");
    f.type(f.edit("txtExtension"), "0199");
    f.type(f.edit("txtSponsor"), "Hardware & Co.");
    f.typeNotes("Founded 1990");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    // The telephone is the three boxes joined in order: 515 + 555 + 0199 gives 5155550199. Notes
    // come last in the row.
    QCOMPARE(f.rows("SELECT League, Team, Manager, Address1, Address2, City, State, ZipCode, Telephone, "
                     "Sponsor, Notes FROM tbTeam"),
             QStringList({"East|Lions |Pat Doe|1 Main St|Suite 2|Ames|Iowa|50010|5155550199|Hardware & Co.|"
                          "Founded 1990"}));
    QCOMPARE(f.listed(), QStringList({"Lions "}));
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.edit("txtTeam")->text(), QString());
    // After an add, every field is emptied but the league stays chosen, ready for the next team.
    QCOMPARE(f.combo("cboState")->currentText(), QString());
    QCOMPARE(f.combo("cboLeagues")->currentText(), QString("East"));
    QCOMPARE(f.focusedName(), QString("txtTeam"));
    // A team exists now: rosters are offered.
    QCOMPARE(f.navigation(), QString("101100000"));
}

void TestTeam::sameNameInAnotherLeague()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East'), ('West')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers')"));
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "West");
    f.type(f.edit("txtTeam"), "Tigers");
    f.type(f.edit("txtCity"), "Reno");
    f.choose(f.combo("cboState"), "Nevada");
    // Team names need only be unique within a league, so the same name in another league adds
    // without the duplicate message.
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.rows("SELECT League, Team FROM tbTeam ORDER BY League"),
             QStringList({"East|Tigers", "West|Tigers"}));
    QCOMPARE(f.listed(), QStringList({"Tigers"}));
}

void TestTeam::pickLoadsRecord()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team, Manager, Address1, Address2, City, State, ZipCode, "
                        "Telephone, Sponsor, Notes) VALUES ('East', 'Tigers', 'Pat', 'A1', 'A2', 'Reno', "
                        "'Atlantis', '89501', '5551234567', 'Acme', 'Some notes'), ('East', 'Bears', '', '', "
                        "'', 'Ames', 'Iowa', '', '555', '', '')"));
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    QCOMPARE(f.edit("txtTeam")->text(), QString("Tigers"));
    QCOMPARE(f.edit("txtManager")->text(), QString("Pat"));
    QCOMPARE(f.edit("txtAddress1")->text(), QString("A1"));
    QCOMPARE(f.edit("txtAddress2")->text(), QString("A2"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Reno"));
    // A state typed by the user, not in the list, loads as it was stored.
    QCOMPARE(f.combo("cboState")->currentText(), QString("Atlantis"));
    QCOMPARE(f.edit("txtZipCode")->text(), QString("89501"));
    QCOMPARE(f.edit("txtAreaCode")->text(), QString("555"));
    // The stored ten-digit telephone 5551234567 is split into 555, 123 and 4567.
    QCOMPARE(f.edit("txtPrefix")->text(), QString("123"));
    QCOMPARE(f.edit("txtExtension")->text(), QString("4567"));
    QCOMPARE(f.edit("txtSponsor")->text(), QString("Acme"));
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString("Some notes"));
    // A loaded record enables every button except Add (the 0111 pattern).
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(!f.screen()->RecordChanged);
    // The league choice is locked while a record is loaded.
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    QCOMPARE(f.combo("cboLeagues")->currentText(), QString("East"));
    QCOMPARE(f.focusedName(), QString("txtTeam"));

    // Unchanged: the next pick asks nothing. A short telephone splits by position.
    QVERIFY(f.pick("Bears"));
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.edit("txtAreaCode")->text(), QString("555"));
    QCOMPARE(f.edit("txtPrefix")->text(), QString());
    QCOMPARE(f.edit("txtExtension")->text(), QString("555"));
    QCOMPARE(f.edit("txtManager")->text(), QString());

    // An edit of a loaded record keeps Add off.
    f.type(f.edit("txtSponsor"), "x");
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(f.screen()->RecordChanged);
}

void TestTeam::updateWithoutRenaming()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    const LeagueRows west = leagueRows(f, "West");
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    // replaceText swaps the field's whole text, so only the city of the East Tigers differs
    // afterwards; every other row in both leagues must match the snapshots.
    f.replaceText("txtCity", "Dayton");
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.listed(), QStringList({"Bears", "Tigers", "Wolves"}));
    // A finished update releases the league choice again.
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    LeagueRows expected = east;
    expected.teams = QStringList({"Bears|East town", "Tigers|Dayton", "Wolves|East town"});
    QCOMPARE(leagueRows(f, "East"), expected);
    QCOMPARE(leagueRows(f, "West"), west);
}

void TestTeam::renamingCarriesToOpponents_data()
{
    QTest::addColumn<QString>("renamed");
    // Each row runs the whole rename with its own new name.
    QTest::newRow("another name") << "Lions";
    // The same name in capitals is a renaming too, and carries the same way.
    QTest::newRow("other letter case") << "TIGERS";
}

void TestTeam::renamingCarriesToOpponents()
{
    QFETCH(QString, renamed);
    // Expected rows are written with "Lions" and the row's new name is put in their place. For the
    // TIGERS row, "Lions|East town" becomes "TIGERS|East town", so one expected list serves both
    // rows.
    auto named = [&](QStringList rows) {
        for (QString& r : rows)
            r.replace("Lions", renamed);
        return rows;
    };
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows west = leagueRows(f, "West");
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    f.replaceText("txtTeam", renamed);
    // Changing the name of a loaded team keeps the loaded-record buttons (0111); Add stays off.
    QCOMPARE(f.buttons(), QString("0111"));
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), named({"Bears", "Lions", "Wolves"}));
    QCOMPARE(f.buttons(), QString("0000"));

    const LeagueRows east = leagueRows(f, "East");
    QCOMPARE(east.teams, named({"Bears|East town", "Lions|East town", "Wolves|East town"}));
    // The other teams' games name the Lions behind the unchanged date and
    // time; the Lions' own games keep their texts.
    QCOMPARE(east.schedule, named({
                                "Bears|1997-Jul-01,06:00 PM,Wolves|Wolves|Park|00|00",
                                "Bears|1997-Jul-04,11:00 AM,Comets|Comets|Park|04|01",
                                "Bears|1997-Jun-15,07:30 PM,Lions|Lions|Park|03|05",
                                "Lions|1997-Jun-15,07:30 PM,Bears|Bears|Park|05|03",
                                "Lions|1997-Jun-20,01:05 PM,Wolves|Wolves|Park|07|02",
                                "Wolves|1997-Jul-01,06:00 PM,Bears|Bears|Park|00|00",
                                "Wolves|1997-Jun-20,01:05 PM,Lions|Lions|Park|02|07",
                            }));
    // The roster row of the renamed team moves with it.
    QCOMPARE(east.roster, named({"Bears|Ray, Bo ", "Lions|Lee, Ann ", "Wolves|Kim, Jo "}));
    QCOMPARE(east.batting, named({
                               "Bears|1997-Jul-01,06:00 PM,Wolves|Ray, Bo |04",
                               "Bears|1997-Jul-04,11:00 AM,Comets|Ray, Bo |04",
                               "Bears|1997-Jun-15,07:30 PM,Lions|Ray, Bo |04",
                               "Lions|1997-Jun-15,07:30 PM,Bears|Lee, Ann |04",
                               "Lions|1997-Jun-20,01:05 PM,Wolves|Lee, Ann |04",
                               "Wolves|1997-Jul-01,06:00 PM,Bears|Kim, Jo |04",
                               "Wolves|1997-Jun-20,01:05 PM,Lions|Kim, Jo |04",
                           }));
    // The Bears' pitching line is renamed in its Game text even though the Bears themselves kept
    // their name.
    QCOMPARE(east.pitching, named({"Bears|1997-Jun-15,07:30 PM,Lions|Ray, Bo "}));
    // The same holds for the Wolves' fielding line.
    QCOMPARE(east.fielding, named({"Wolves|1997-Jun-20,01:05 PM,Lions|Kim, Jo |Pitcher"}));
    // The Tigers of the other league keep everything.
    QCOMPARE(leagueRows(f, "West"), west);
}

void TestTeam::failedRenamingChangesNothing()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    const LeagueRows west = leagueRows(f, "West");
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    // Wolves already exists in East, so this rename collides within the league.
    f.replaceText("txtTeam", "Wolves");
    f.click(1);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kDuplicate);
    // The duplicate refusal uses the Stop icon and leaves every table in both leagues as the
    // snapshots recorded.
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(leagueRows(f, "East"), east);
    QCOMPARE(leagueRows(f, "West"), west);
    QCOMPARE(f.edit("txtTeam")->text(), QString("Wolves"));
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(f.screen()->RecordChanged);
    // The league stays locked because the Tigers are still the loaded record.
    QVERIFY(!f.combo("cboLeagues")->isEnabled());

    // Corrected, the same press goes through from the rows as they were.
    f.replaceText("txtTeam", "Lions");
    // The message count stays 1, so the corrected press shows nothing new.
    f.click(1);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.data.texts("SELECT Game FROM tbSchedule "
                          "WHERE League = 'East' AND Opponent = 'Lions' ORDER BY Game")
                 .join(';'),
             QString("1997-Jun-15,07:30 PM,Lions;1997-Jun-20,01:05 PM,Lions"));
    // The renamed team's own game against the Wolves must still end in ",Wolves". Only other
    // teams' rows take the new name.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE Opponent = 'Wolves' AND Game LIKE '%Lions'"),
             0);
}

void TestTeam::renamingUnderLockKeepsInput()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    f.replaceText("txtTeam", "Lions");
    // fileHash is taken before the save so the test can show that the locked file's bytes did not
    // change at all.
    const QByteArray before = f.fileHash();
    // The spy must hear nothing: the lock has to surface as a message to the user, not as a failed
    // query.
    test::QueryFailureSpy failures;
    {
        // Another program holds the file locked while the renaming is saved.
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        // The lock object is scoped, so it is released at the closing brace, before the second
        // press.
        f.click(1);
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    // The locked case must not be reported as a duplicate name.
    QVERIFY(f.messages.lastText() != kDuplicate);
    QCOMPARE(f.edit("txtTeam")->text(), QString("Lions"));
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(f.screen()->RecordChanged);
    QCOMPARE(f.fileHash(), before);
    QCOMPARE(leagueRows(f, "East"), east);

    // Once the lock is gone the same press renames the team and its games.
    f.click(1);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.listed(), QStringList({"Bears", "Lions", "Wolves"}));
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Opponent = 'Lions'"), 2);
}

void TestTeam::refusedDeleteKeepsTeam()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    const QByteArray before = f.fileHash();
    test::QueryFailureSpy failures;
    {
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        // Answers are queued before the click that asks. This Yes answers the delete question, so
        // two messages are expected: the question and the locked report.
        f.messages.answers << MessageAnswer::Yes;
        f.click(2);
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    // The team is still on the screen, every row still in the file.
    QCOMPARE(f.edit("txtTeam")->text(), QString("Tigers"));
    QCOMPARE(f.edit("txtCity")->text(), QString("East town"));
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    QCOMPARE(f.listed(), QStringList({"Bears", "Tigers", "Wolves"}));
    QCOMPARE(f.fileHash(), before);
    QCOMPARE(leagueRows(f, "East"), east);

    // A second Yes is needed because each delete press asks again.
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.listed(), QStringList({"Bears", "Wolves"}));
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Opponent = 'Tigers'"), 0);
}

void TestTeam::deleteAsksAndCarriesToOpponents()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    const LeagueRows west = leagueRows(f, "West");
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    // No is queued first: the question is shown but nothing is deleted, and the record stays
    // loaded (0111).
    f.messages.answers << MessageAnswer::No;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(),
             QString("East\n\nTigers\n\n"
                     "If you permanently DELETE this record all\n"
                     "Rosters, Schedules, Results, Batting, Pitching, \n"
                     "and Fielding records associated with this Team\n"
                     "will also be permanently deleted.\n\n"
                     "Do you really wish to delete this record ?"));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.messages.shown.last().buttons, shell::MessageButtons::YesNo);
    // Enter answers No: the team's whole season would go with it.
    QCOMPARE(f.messages.shown.last().defaultAnswer, MessageAnswer::No);
    QCOMPARE(f.messages.shown.last().title, QString("Velmora"));
    QCOMPARE(leagueRows(f, "East"), east);
    QCOMPARE(f.buttons(), QString("0111"));

    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 2);
    // After the delete, the buttons go off, the league is free and the focus returns to the team
    // name, as after an add.
    QCOMPARE(f.listed(), QStringList({"Bears", "Wolves"}));
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    QCOMPARE(f.focusedName(), QString("txtTeam"));
    const LeagueRows after = leagueRows(f, "East");
    QCOMPARE(after.teams, QStringList({"Bears|East town", "Wolves|East town"}));
    // The Tigers' own games and the other teams' games against the Tigers are both gone. The
    // Comets game remains because it never named the Tigers.
    QCOMPARE(after.schedule, QStringList({
                                 "Bears|1997-Jul-01,06:00 PM,Wolves|Wolves|Park|00|00",
                                 "Bears|1997-Jul-04,11:00 AM,Comets|Comets|Park|04|01",
                                 "Wolves|1997-Jul-01,06:00 PM,Bears|Bears|Park|00|00",
                             }));
    QCOMPARE(after.roster, QStringList({"Bears|Ray, Bo ", "Wolves|Kim, Jo "}));
    QCOMPARE(after.batting, QStringList({
                                "Bears|1997-Jul-01,06:00 PM,Wolves|Ray, Bo |04",
                                "Bears|1997-Jul-04,11:00 AM,Comets|Ray, Bo |04",
                                "Wolves|1997-Jul-01,06:00 PM,Bears|Kim, Jo |04",
                            }));
    // Pitching and fielding are empty because their only rows were games against the Tigers.
    QVERIFY(after.pitching.isEmpty());
    QVERIFY(after.fielding.isEmpty());
    QCOMPARE(leagueRows(f, "West"), west);
}

void TestTeam::deletingLastTeamClosesRosters()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers')"));
    f.go(shell::kTeams);
    // One team exists, so the roster flag starts on.
    QCOMPARE(f.navigation(), QString("101100000"));
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.navigation(), QString("101000000"));
    // Deleting the league's only team also turns off the roster flag and the teams report menu.
    QVERIFY(!f.screen()->reportMenu(shell::kMenuTeams)->isEnabled());
    QVERIFY(f.listed().isEmpty());
}

void TestTeam::saveFromQuestionUsesLoadedName()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    f.replaceText("txtTeam", "Lions");
    // This Yes answers the save question that picking the Bears raises, because the loaded Tigers
    // have an unsaved rename.
    f.messages.answers << MessageAnswer::Yes;
    QVERIFY(f.pick("Bears"));
    QCOMPARE(f.messages.shown.size(), 1);
    // The question uses the Question icon, unlike the Stop icon of the delete and duplicate
    // messages.
    QCOMPARE(f.messages.lastText(), kQuestion);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Question);
    // The Bears are loaded now, after the Tigers were saved as the Lions.
    QCOMPARE(f.edit("txtTeam")->text(), QString("Bears"));
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.listed(), QStringList({"Bears", "Lions", "Wolves"}));
    // Only games against the Tigers were renamed; those against the Bears
    // still name the Bears.
    QCOMPARE(f.rows("SELECT Team, Game FROM tbSchedule WHERE League = 'East' AND Opponent = 'Lions' "
                     "ORDER BY Team"),
             QStringList({"Bears|1997-Jun-15,07:30 PM,Lions", "Wolves|1997-Jun-20,01:05 PM,Lions"}));
    QCOMPARE(f.rows("SELECT Team, Game FROM tbSchedule WHERE League = 'East' AND Opponent = 'Bears' "
                     "ORDER BY Team"),
             QStringList({"Lions|1997-Jun-15,07:30 PM,Bears", "Wolves|1997-Jul-01,06:00 PM,Bears"}));

    // The Bears' own save works on the Bears.
    f.replaceText("txtTeam", "Cubs");
    f.click(1);
    QCOMPARE(f.rows("SELECT Team, Game FROM tbSchedule WHERE League = 'East' AND Opponent = 'Cubs' "
                     "ORDER BY Team"),
             QStringList({"Lions|1997-Jun-15,07:30 PM,Cubs", "Wolves|1997-Jul-01,06:00 PM,Cubs"}));
    // The Lions' two references are untouched by the Bears' rename.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Opponent = 'Lions'"), 2);
}

void TestTeam::enterOrder()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    const QStringList order{"txtTeam", "txtManager", "txtAddress1", "txtAddress2", "txtCity", "cboState",
                            "txtZipCode", "txtAreaCode", "txtPrefix", "txtExtension", "txtSponsor",
                            "txtNotes"};
    // The loop stops one short because the notes have no next field. Each step sets the focus and
    // sends Return to whatever widget holds it.
    for (int i = 0; i + 1 < order.size(); ++i) {
        f.find(order[i])->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.focusedName(), order[i + 1]);
    }
    // Enter in the notes stays there and adds no line break.
    f.typeNotes("ab");
    QTest::keyClick(f.find("txtNotes"), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("txtNotes"));
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString("ab"));
    // Enter in the league list does nothing.
    f.combo("cboLeagues")->setFocus();
    QTest::keyClick(f.combo("cboLeagues"), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("cboLeagues"));
    QCOMPARE(f.combo("cboLeagues")->currentText(), QString("East"));
}

void TestTeam::keyRules()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    // Apostrophes, hyphens and tildes are dropped from the team name and the manager, but the
    // sponsor below keeps them.
    f.type(f.edit("txtTeam"), "O'Neil-Town~s");
    QCOMPARE(f.edit("txtTeam")->text(), QString("ONeilTowns"));
    f.type(f.edit("txtManager"), "Ann-Marie O'Hara");
    QCOMPARE(f.edit("txtManager")->text(), QString("AnnMarie OHara"));
    f.type(f.edit("txtSponsor"), "Smith's - Co.");
    QCOMPARE(f.edit("txtSponsor")->text(), QString("Smith's - Co."));
    // A full zip code moves on to the telephone, whose boxes move on in turn.
    f.type(f.edit("txtZipCode"), "4a5402");
    QCOMPARE(f.edit("txtZipCode")->text(), QString("45402"));
    QCOMPARE(f.focusedName(), QString("txtAreaCode"));
    // Each key goes where the focus is, as when a person types.
    for (const QChar c : QString("9375551234"))
        QTest::keyClick(f.focused(), c.toLatin1());
    QCOMPARE(f.edit("txtAreaCode")->text(), QString("937"));
    QCOMPARE(f.edit("txtPrefix")->text(), QString("555"));
    QCOMPARE(f.edit("txtExtension")->text(), QString("1234"));
    QCOMPARE(f.focusedName(), QString("txtSponsor"));
}

VELMORA_TEST_SUITE(TestTeam)
#include "tst_team.moc"
