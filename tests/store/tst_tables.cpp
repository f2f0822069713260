// The SQL of each table, as the screens ask it of the store: the lists and
// their order, the record look-ups, the mirror row of a game, the Schedule
// screen's checks of a busy team or field, names told apart without regard
// to letter case, and the other teams' rows of a renamed or deleted team.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "store/FieldTable.h"
#include "store/GameText.h"
#include "store/LeagueTable.h"
#include "store/RosterTable.h"
#include "store/ScheduleTable.h"
#include "store/StatesTable.h"
#include "store/StatisticsTables.h"
#include "store/TeamTable.h"
#include "store/Transaction.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using store::GameText;
using store::ListQuery;
using store::StoreResult;
using test::TestDatabase;

namespace {

// A league of three teams (Tigers, Bears, Wolves) and a field, a player on
// each team, and a schedule: Tigers-Bears played, Wolves-Tigers not yet
// played, Bears against an outside team played; plus a second league with
// its own Tigers, and leagues without teams, without fields, without games.
void fillLeagues(TestDatabase& d)
{
    // Five leagues, each one missing something the league lists filter on: 'Empty' has no team,
    // 'NoField' has a team but no field and no game, and 'Unplayed' has a team, a field, a player
    // and one game with no runs yet.
    d.exec("INSERT INTO tbLeague (League) VALUES ('East'), ('West'), ('Empty'), ('NoField'), ('Unplayed')");
    // The West's Tigers share a name with the East's, so each look-up must key on the league as
    // well as the team.
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers'), ('East', 'Bears'), "
           "('East', 'Wolves'), ('West', 'Tigers'), ('NoField', 'Owls'), ('Unplayed', 'Cubs')");
    d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park'), ('West', 'Park'), "
           "('Unplayed', 'Lot')");
    // Each player name ends in a blank, and that blank is part of the stored key: looking up 'Ray,
    // Bo' without it finds nothing.
    d.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('East', 'Tigers', 'Lee, Ann '), "
           "('East', 'Bears', 'Ray, Bo '), ('West', 'Tigers', 'Kim, Jo '), ('Unplayed', 'Cubs', 'Fox, Al ')");
    // Every value is the text the columns hold, runs included, as two digits ("05"), so the rows
    // compare as strings.
    struct Row {
        const char* league;
        const char* team;
        const char* game;
        const char* opponent;
        const char* date;
        const char* time;
        const char* runsFor;
        const char* runsAgainst;
    };
    // A game between two teams of the league is stored twice, once from each side. Each row's game
    // text ends in that row's opponent, and the runs are swapped: Tigers 05-03 against Bears is
    // also Bears 03-05 against Tigers. A Wolves-Tigers game at 00-00 has not been played. The
    // Bears' game against the Comets has one row only, because the Comets are not a team of any
    // league.
    const Row rows[] = {
        {"East", "Tigers", "1997-Jun-15,07:30 PM,Bears", "Bears", "1997-06-15", "19:30:00", "05", "03"},
        {"East", "Bears", "1997-Jun-15,07:30 PM,Tigers", "Tigers", "1997-06-15", "19:30:00", "03", "05"},
        {"East", "Wolves", "1997-May-02,01:05 PM,Tigers", "Tigers", "1997-05-02", "13:05:00", "00", "00"},
        {"East", "Tigers", "1997-May-02,01:05 PM,Wolves", "Wolves", "1997-05-02", "13:05:00", "00", "00"},
        {"East", "Bears", "1997-May-20,10:00 AM,Comets", "Comets", "1997-05-20", "10:00:00", "04", "00"},
        {"West", "Tigers", "1997-Jun-15,07:30 PM,Bears", "Bears", "1997-06-15", "19:30:00", "02", "01"},
        {"Unplayed", "Cubs", "1997-Jul-04,02:00 PM,Reds", "Reds", "1997-07-04", "14:00:00", "00", "00"},
    };
    // The 'Unplayed' league plays on its 'Lot'; every other game is on the 'Park'. The field is
    // chosen inside the bind list below.
    for (const Row& r : rows) {
        // The game text is parsed so its year, month, day, hour, minute and AM/PM fill their own
        // columns. Date and Time are given apart, in 24-hour form, so 07:30 PM is stored as
        // 19:30:00.
        const GameText g(QString::fromLatin1(r.game));
        // The fifteen placeholders are bound in the order the columns are named.
        d.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, "
               "AmPm, Date, Time, RunsFor, RunsAgainst) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {r.league, r.team, r.game, r.opponent, QString(r.league) == "Unplayed" ? "Lot" : "Park",
                g.year(), g.month(), g.day(), g.hour(), g.minute(), g.ampm(), r.date, r.time, r.runsFor,
                r.runsAgainst});
    }
}

// Returns each row as its cells joined by '|', so a whole result compares in one QCOMPARE. A NULL
// cell and an empty text both come out as nothing between two bars. A failed query only logs a
// warning and returns an empty list, so the test then fails on the comparison of contents.
QStringList rowsOf(TestDatabase& d, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q(d.db().connection());
    q.prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        qWarning("query failed: %s", qPrintable(q.lastError().text()));
    QStringList out;
    while (q.next()) {
        QStringList cells;
        // The column count is read from each row's record, so any SELECT works, including SELECT
        // *.
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace

// Each test slot builds its own TestDatabase and fills it, so no state passes from one test to the
// next. Each _data slot adds the rows that its test of the same name reads with QFETCH.
class TestTables : public QObject {
    Q_OBJECT
private slots:
    void namesListedIgnoringCase_data();
    void namesListedIgnoringCase();
    void leagueLists_data();
    void leagueLists();
    void teamLists_data();
    void teamLists();
    void gameLists();
    void recordLookups();
    void mirrorRow();
    void busyAtThatTime_data();
    void busyAtThatTime();
    void conflictOrder_data();
    void conflictOrder();
    void newGameRows();
    void newGameFailsWhole();
    void mirrorWritesAndDeletions();
    void storedTeamName_data();
    void storedTeamName();
    void nameVariantsRefused_data();
    void nameVariantsRefused();
    void newFileRefusesVariantsItself_data();
    void newFileRefusesVariantsItself();
    void renamingIntoOtherCaseCarries();
    void opponentRowsRenamed();
    void opponentRowsDeleted();
    void statisticsLookups();
    void valuesAreBound();
};

// "opponents" names no table; it picks the opponentsOf list, which draws on tbTeam.
void TestTables::namesListedIgnoringCase_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("leagues") << "tbLeague";
    QTest::newRow("teams") << "tbTeam";
    QTest::newRow("opponents") << "opponents";
    QTest::newRow("fields") << "tbFields";
    QTest::newRow("players") << "tbRoster";
}

void TestTables::namesListedIgnoringCase()
{
    QFETCH(QString, table);
    TestDatabase d;
    // The names mix capitals and small letters on purpose. A plain binary sort would give Apes,
    // Zebras, bears, tigers, because every capital sorts before every small letter. The lists must
    // give Apes, bears, tigers, Zebras.
    const QStringList names{"Zebras", "tigers", "Apes", "bears"};
    // League 'L' and team 'T' own the teams, fields and players inserted below.
    d.exec("INSERT INTO tbLeague (League) VALUES ('L')");
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('L', 'T')");
    ListQuery q;
    for (const QString& n : names) {
        if (table == "tbLeague")
            d.exec("INSERT INTO tbLeague (League) VALUES (?)", {n});
        else if (table == "tbTeam" || table == "opponents")
            d.exec("INSERT INTO tbTeam (League, Team) VALUES ('L', ?)", {n});
        else if (table == "tbFields")
            d.exec("INSERT INTO tbFields (League, Field) VALUES ('L', ?)", {n});
        else
            d.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('L', 'T', ?)", {n});
    }
    // 'L' and 'T' also show in the league and team lists. Ignoring case, 'L' falls between "bears"
    // and "tigers", and 'T' comes before "tigers" because it is a prefix of it, so each goes in at
    // index 2. Fields and players list only the four names.
    QStringList expected{"Apes", "bears", "tigers", "Zebras"};
    if (table == "tbLeague") {
        q = store::LeagueTable::all();
        expected.insert(2, "L");
    } else if (table == "tbTeam") {
        q = store::TeamTable::ofLeague("L");
        expected.insert(2, "T");
    } else if (table == "opponents") {
        // Every team of the league but the team itself.
        q = store::TeamTable::opponentsOf("L", "tigers");
        // 'T' stays in the list: it is another team of the league.
        expected = QStringList{"Apes", "bears", "T", "Zebras"};
    } else if (table == "tbFields") {
        q = store::FieldTable::ofLeague("L");
    } else {
        q = store::RosterTable::ofTeam("L", "T");
    }
    QCOMPARE(q.entries(d.db()), expected);
}

void TestTables::leagueLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("expected");
    // 'Empty' has neither teams nor fields.
    QTest::newRow("all") << "all" << QStringList{"East", "Empty", "NoField", "Unplayed", "West"};
    // 'Empty' drops out here: it is the only league without a team.
    QTest::newRow("with teams") << "withTeams" << QStringList{"East", "NoField", "Unplayed", "West"};
    // 'NoField' drops out: the Owls have no field to play on.
    QTest::newRow("with teams and fields") << "withTeamsAndFields" << QStringList{"East", "Unplayed", "West"};
    // 'NoField' has no game.
    QTest::newRow("with scheduled games") << "withScheduledGames" << QStringList{"East", "Unplayed", "West"};
    // 'Unplayed' drops out: its players exist, but its only game has no runs on either side.
    QTest::newRow("with played games and players") << "withPlayedGamesAndPlayers"
                                                   << QStringList{"East", "West"};
}

void TestTables::leagueLists()
{
    QFETCH(QString, list);
    QFETCH(QStringList, expected);
    TestDatabase d;
    fillLeagues(d);
    using store::LeagueTable;
    // The data column picks which list is under test.
    const ListQuery q = list == "all"                  ? LeagueTable::all()
                        : list == "withTeams"          ? LeagueTable::withTeams()
                        : list == "withTeamsAndFields" ? LeagueTable::withTeamsAndFields()
                        : list == "withScheduledGames" ? LeagueTable::withScheduledGames()
                                                       : LeagueTable::withPlayedGamesAndPlayers();
    QCOMPARE(q.entries(d.db()), expected);
}

void TestTables::teamLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("league");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("teams of a league") << "ofLeague" << "East" << QStringList{"Bears", "Tigers", "Wolves"};
    QTest::newRow("with scheduled games") << "withScheduledGames" << "East"
                                          << QStringList{"Bears", "Tigers", "Wolves"};
    // The Owls are a team but have no game, so the list is empty rather than a failure.
    QTest::newRow("no games") << "withScheduledGames" << "NoField" << QStringList{};
    // Wolves have a game but no player; the Cubs' game is not played yet
    // and still counts.
    QTest::newRow("with players and games") << "withPlayersAndGames" << "East" << QStringList{"Bears", "Tigers"};
    QTest::newRow("unplayed games count") << "withPlayersAndGames" << "Unplayed" << QStringList{"Cubs"};
}

void TestTables::teamLists()
{
    QFETCH(QString, list);
    QFETCH(QString, league);
    QFETCH(QStringList, expected);
    TestDatabase d;
    fillLeagues(d);
    using store::TeamTable;
    const ListQuery q = list == "ofLeague"             ? TeamTable::ofLeague(league)
                        : list == "withScheduledGames" ? TeamTable::withScheduledGames(league)
                                                       : TeamTable::withPlayersAndGames(league);
    QCOMPARE(q.entries(d.db()), expected);
}

void TestTables::gameLists()
{
    TestDatabase d;
    fillLeagues(d);
    // By date and time, not by the text: May comes before June.
    QCOMPARE(store::ScheduleTable::gamesOfTeam("East", "Tigers").entries(d.db()),
             QStringList({"1997-May-02,01:05 PM,Wolves", "1997-Jun-15,07:30 PM,Bears"}));
    // The May game against the Wolves is 00-00, so it is not counted as played. Only the June game
    // is.
    QCOMPARE(store::ScheduleTable::playedGamesOfTeam("East", "Tigers").entries(d.db()),
             QStringList({"1997-Jun-15,07:30 PM,Bears"}));
    // A win without a run against counts as played.
    QCOMPARE(store::ScheduleTable::playedGamesOfTeam("East", "Bears").entries(d.db()),
             QStringList({"1997-May-20,10:00 AM,Comets", "1997-Jun-15,07:30 PM,Tigers"}));
    // The Wolves' only game is 00-00.
    QVERIFY(store::ScheduleTable::playedGamesOfTeam("East", "Wolves").entries(d.db()).isEmpty());
    // An unknown team gives an empty list, not an error.
    QVERIFY(store::ScheduleTable::gamesOfTeam("East", "Nobody").entries(d.db()).isEmpty());
}

void TestTables::recordLookups()
{
    TestDatabase d;
    fillLeagues(d);
    QCOMPARE(store::LeagueTable::load(d.db(), "East").recordCount(), 1);
    // Record look-ups match the exact letter case, unlike storedName below: "east" finds no
    // league.
    QCOMPARE(store::LeagueTable::load(d.db(), "east").recordCount(), 0);
    // The league is part of the key, so this finds the West's Tigers and not the East's.
    auto team = store::TeamTable::load(d.db(), "West", "Tigers");
    QCOMPARE(team.recordCount(), 1);
    QCOMPARE(team.text("League"), QString("West"));
    QCOMPARE(store::FieldTable::load(d.db(), "Unplayed", "Lot").recordCount(), 1);
    QCOMPARE(store::RosterTable::load(d.db(), "East", "Bears", "Ray, Bo ").recordCount(), 1);
    // Without the trailing blank the name is another name, and nothing is found.
    QCOMPARE(store::RosterTable::load(d.db(), "East", "Bears", "Ray, Bo").recordCount(), 0);
    auto game = store::ScheduleTable::load(d.db(), "East", "Wolves", "1997-May-02,01:05 PM,Tigers");
    QCOMPARE(game.recordCount(), 1);
    // Time holds the 24-hour form written by fillLeagues, not the 01:05 PM of the game text.
    QCOMPARE(game.text("Time"), QString("13:05:00"));
    QVERIFY(store::TeamTable::isTeamOfLeague(d.db(), "East", "Wolves"));
    QVERIFY(!store::TeamTable::isTeamOfLeague(d.db(), "West", "Wolves"));
    // The Comets appear in the schedule only as an opponent, never as a team.
    QVERIFY(!store::TeamTable::isTeamOfLeague(d.db(), "East", "Comets"));
    // A new record starts a row to write.
    auto added = store::LeagueTable::newRecord(d.db());
    // The record is already in edit mode, so setValue and update need no edit() first. The mirror
    // row below shows a loaded record does need one.
    QVERIFY(added.isEditing());
    added.setValue("League", "North");
    QVERIFY(added.update().ok());
    QCOMPARE(store::LeagueTable::load(d.db(), "North").recordCount(), 1);
    // fillLeagues writes no states, so "Ohio" is there from the database TestDatabase sets up.
    QVERIFY(store::StatesTable::all().entries(d.db()).contains("Ohio"));
}

// Given the Tigers' game text "…,Bears", loadMirror finds the Bears' row of the same date and time
// whose text ends in ",Tigers".
void TestTables::mirrorRow()
{
    TestDatabase d;
    fillLeagues(d);
    const GameText game("1997-Jun-15,07:30 PM,Bears");
    auto mirror = store::ScheduleTable::loadMirror(d.db(), "East", "Bears", game, "Tigers");
    QCOMPARE(mirror.recordCount(), 1);
    QCOMPARE(mirror.text("Game"), QString("1997-Jun-15,07:30 PM,Tigers"));
    // "03" is the Bears' own runs, the RunsAgainst of the Tigers' row.
    QCOMPARE(mirror.text("RunsFor"), QString("03"));
    // Editable: the Results screen writes the score exchanged into it.
    mirror.edit();
    mirror.setValue("RunsFor", "04");
    QVERIFY(mirror.update().ok());
    QCOMPARE(d.text("SELECT RunsFor FROM tbSchedule WHERE League = 'East' AND Team = 'Bears' AND "
                    "Game = '1997-Jun-15,07:30 PM,Tigers'"),
             QString("04"));
    // An outside opponent has no row; the other league's Tigers are not it.
    QCOMPARE(store::ScheduleTable::loadMirror(d.db(), "East", "Comets", GameText("1997-May-20,10:00 AM,Comets"),
                                              "Bears")
                 .recordCount(),
             0);
    // The West has Tigers with a game of that text, but no Bears row to mirror it.
    QCOMPARE(store::ScheduleTable::loadMirror(d.db(), "West", "Bears", game, "Tigers").recordCount(), 0);
}

void TestTables::busyAtThatTime_data()
{
    // Each row checks the team or field named at the moment given. The date and time must match
    // exactly, and AM and PM count as different times.
    QTest::addColumn<QString>("check");  // team or field
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("busy");
    // The text ends after the comma, with no opponent; the test adds one so the text parses.
    const QString at = "1997-Jun-15,07:30 PM,";
    QTest::newRow("team at that time") << "team" << "Tigers" << at << true;
    // The Bears have their own row at that time, so they are busy too, not just the team named in
    // the game text.
    QTest::newRow("opponent at that time") << "team" << "Bears" << at << true;
    QTest::newRow("one minute later") << "team" << "Tigers" << "1997-Jun-15,07:31 PM," << false;
    QTest::newRow("same time, AM") << "team" << "Tigers" << "1997-Jun-15,07:30 AM," << false;
    QTest::newRow("another day") << "team" << "Tigers" << "1997-Jun-16,07:30 PM," << false;
    // The Bears play the Comets at that time, but the Comets have no rows of their own, so they
    // count as free.
    QTest::newRow("an outside team") << "team" << "Comets" << "1997-May-20,10:00 AM," << false;
    // No league is passed to teamBusy, so the Cubs are found in the 'Unplayed' league.
    QTest::newRow("a team of another league") << "team" << "Cubs" << "1997-Jul-04,02:00 PM," << true;
    QTest::newRow("field at that time") << "field" << "Park" << at << true;
    // The Lot is used only on 4 July, so it is free at this time.
    QTest::newRow("another field") << "field" << "Lot" << at << false;
    QTest::newRow("field one minute earlier") << "field" << "Park" << "1997-Jun-15,07:29 PM," << false;
}

void TestTables::busyAtThatTime()
{
    QFETCH(QString, check);
    QFETCH(QString, name);
    QFETCH(QString, when);
    QFETCH(bool, busy);
    TestDatabase d;
    fillLeagues(d);
    // Only the date and time decide the result; "Anyone" just completes the text so isValid holds.
    const GameText game(when + "Anyone");
    QVERIFY(game.isValid());
    const bool found = check == "team" ? store::ScheduleTable::teamBusy(d.db(), name, game)
                                       : store::ScheduleTable::fieldBusy(d.db(), name, game);
    QCOMPARE(found, busy);
}

void TestTables::conflictOrder_data()
{
    // Tigers against Bears on the Park at 7:30 PM on 15 June 1997.
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<QString>("field");
    // The conflict is stored as an int, so the enum value compares through QFETCH.
    QTest::addColumn<int>("conflict");
    using C = store::ScheduleTable::Conflict;
    // The checks run team, then opponent, then field, and the first busy one is the answer. Here
    // all three are busy, and Team wins.
    QTest::newRow("all three busy: the team is told") << "Tigers" << "Bears" << "Park" << int(C::Team);
    QTest::newRow("opponent and field busy") << "Wolves" << "Bears" << "Park" << int(C::Opponent);
    // The Comets have no rows, so only the Park, used by the East game at that time, is busy.
    QTest::newRow("field alone") << "Wolves" << "Comets" << "Park" << int(C::Field);
    // Nothing is busy: the Wolves are free at that time, the Comets have no rows, and the Lot is
    // used only on 4 July.
    QTest::newRow("nothing busy") << "Wolves" << "Comets" << "Lot" << int(C::None);
}

void TestTables::conflictOrder()
{
    QFETCH(QString, team);
    QFETCH(QString, opponent);
    QFETCH(QString, field);
    QFETCH(int, conflict);
    TestDatabase d;
    fillLeagues(d);
    store::ScheduleTable::NewGame game;
    game.league = "East";
    game.team = team;
    game.opponent = opponent;
    game.field = field;
    // Only the date and time are set, with no opponent after the comma, the same form as
    // busyAtThatTime.
    game.when = GameText("1997-Jun-15,07:30 PM,");
    QCOMPARE(int(store::ScheduleTable::conflictOf(d.db(), game)), conflict);
}

void TestTables::newGameRows()
{
    TestDatabase d;
    fillLeagues(d);
    store::ScheduleTable::NewGame game;
    game.league = "East";
    game.team = "Wolves";
    game.opponent = "Bears";
    game.field = "Park";
    // 12:05 AM is five minutes after midnight: its Date is 2000-02-29 and its Time is 00:05:00.
    // The 29th exists because 2000 is a leap year.
    game.when = GameText::fromParts("2000", "Feb", "29", "12", "05", "AM", QString());
    // The Wolves are the visitors, so the Bears' mirror row gets otherSide of it, "Home".
    game.homeVisitors = "Visitors";
    game.notes = "Leap day";
    // addGame runs inside runSave, which gives the save one StoreResult. newGameFailsWhole shows a
    // failed save leaves no row behind.
    QVERIFY(store::runSave(d.db(), [&] { return store::ScheduleTable::addGame(d.db(), game); }).ok());
    const QString columns = "SELECT Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, AmPm, "
                            "HomeVisitors, Date, Time, RunsFor, RunsAgainst, Notes, NotesII FROM tbSchedule "
                            "WHERE Year = '2000' ORDER BY Team";
    // Sorted by Team, so the Bears' mirror row comes first. Its text ends in ",Wolves" and
    // Opponent is Wolves. Both rows start at 00-00. The notes go only to the team's own row, and
    // NotesII is empty in both.
    QCOMPARE(rowsOf(d, columns),
             QStringList({"Bears|2000-Feb-29,12:05 AM,Wolves|Wolves|Park|2000|Feb|29|12|05|AM|Home|2000-02-29|"
                          "00:05:00|00|00||",
                          "Wolves|2000-Feb-29,12:05 AM,Bears|Bears|Park|2000|Feb|29|12|05|AM|Visitors|2000-02-29|"
                          "00:05:00|00|00|Leap day|"}));
    // The Owls play in another league, not in the East: one row only.
    game.team = "Tigers";
    game.opponent = "Owls";
    QVERIFY(store::runSave(d.db(), [&] { return store::ScheduleTable::addGame(d.db(), game); }).ok());
    // Two rows from the first game and one from this one: the Owls are no team of the East, so no
    // mirror row is written.
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE Year = '2000'"), 3);
    QCOMPARE(store::ScheduleTable::otherSide("Home"), QString("Visitors"));
    QCOMPARE(store::ScheduleTable::otherSide("Visitors"), QString("Home"));
}

void TestTables::newGameFailsWhole()
{
    // The team's own row is refused (it is there already): the mirror row
    // written before it goes too.
    TestDatabase d;
    fillLeagues(d);
    store::ScheduleTable::NewGame game;
    game.league = "East";
    game.team = "Tigers";
    game.opponent = "Wolves";
    game.field = "Park";
    game.when = GameText("1997-May-02,01:05 PM,");
    game.homeVisitors = "Home";
    // With the Wolves' rows gone, only the Tigers' own May 2 row is left. So the Wolves' mirror
    // row can be written, and then the Tigers' row clashes with the one already there.
    QVERIFY(d.exec("DELETE FROM tbSchedule WHERE Team = 'Wolves'"));
    // This snapshot of the whole table is what must still be there after the failed save.
    const QStringList withoutWolves = rowsOf(d, "SELECT * FROM tbSchedule ORDER BY League, Team, Game");
    const StoreResult r = store::runSave(d.db(), [&] { return store::ScheduleTable::addGame(d.db(), game); });
    // The clash is reported as a constraint failure, not as a general error.
    QCOMPARE(r.kind, StoreResult::Kind::Constraint);
    // An equal table shows the mirror row written before the clash is gone too.
    QCOMPARE(rowsOf(d, "SELECT * FROM tbSchedule ORDER BY League, Team, Game"), withoutWolves);
}

void TestTables::mirrorWritesAndDeletions()
{
    TestDatabase d;
    fillLeagues(d);
    // The Bears' own notes are set so the test can show that writing the mirror result leaves
    // every other column alone.
    QVERIFY(d.exec("UPDATE tbSchedule SET NotesII = 'Bears notes' WHERE Team = 'Bears' AND Opponent = 'Tigers'"));
    const GameText game("1997-Jun-15,07:30 PM,Bears");
    // The Tigers' result, 09 for and 01 against, is written swapped into the Bears' row: RunsFor
    // 01, RunsAgainst 09.
    QVERIFY(store::runSave(d.db(), [&] {
                return store::ScheduleTable::recordMirrorResult(d.db(), "East", "Bears", game, "Tigers", "09", "01");
            }).ok());
    QCOMPARE(rowsOf(d, "SELECT RunsFor, RunsAgainst, NotesII FROM tbSchedule WHERE League = 'East' AND Team = 'Bears' "
                       "AND Opponent = 'Tigers'"),
             QStringList({"01|09|Bears notes"}));
    // The West's row of the same text is another league's.
    QCOMPARE(rowsOf(d, "SELECT RunsFor FROM tbSchedule WHERE League = 'West'"), QStringList({"02"}));
    // No row of an outside opponent: nothing to write or delete.
    const QStringList before = rowsOf(d, "SELECT * FROM tbSchedule ORDER BY League, Team, Game");
    // The Bears' game against the Comets: the Comets have no row to mirror it.
    const GameText outside("1997-May-20,10:00 AM,Comets");
    QVERIFY(store::runSave(d.db(), [&] {
                return store::ScheduleTable::recordMirrorResult(d.db(), "East", "Comets", outside, "Bears", "01", "02");
            }).ok());
    QVERIFY(store::runSave(d.db(), [&] {
                return store::ScheduleTable::deleteMirror(d.db(), "East", "Comets", outside, "Bears");
            }).ok());
    // Neither the write nor the delete touched any row, and neither failed.
    QCOMPARE(rowsOf(d, "SELECT * FROM tbSchedule ORDER BY League, Team, Game"), before);
    QVERIFY(store::runSave(d.db(), [&] {
                return store::ScheduleTable::deleteMirror(d.db(), "East", "Bears", game, "Tigers");
            }).ok());
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Team = 'Bears' "
                     "AND Opponent = 'Tigers'"),
             0);
    // Exactly one row went: the Bears' row of the June game.
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule"), before.size() - 1);
}

// storedName gives the league's own spelling of a team when the typed name matches it without
// regard to letter case. Otherwise the typed name comes back unchanged.
void TestTables::storedTeamName_data()
{
    QTest::addColumn<QString>("league");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("exact") << "East" << "Bears" << "Bears";
    QTest::newRow("small letters") << "East" << "bears" << "Bears";
    QTest::newRow("capitals") << "East" << "WOLVES" << "Wolves";
    // The Owls are a team of 'NoField', not of the East, so the name is kept as typed.
    QTest::newRow("no team of the league") << "East" << "Owls" << "Owls";
    QTest::newRow("a team of another league") << "West" << "bears" << "bears";
    // Blanks are not trimmed: "Bears " matches no team and comes back as typed.
    QTest::newRow("a blank more") << "East" << "Bears " << "Bears ";
}

void TestTables::storedTeamName()
{
    QFETCH(QString, league);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestDatabase d;
    fillLeagues(d);
    QCOMPARE(store::TeamTable::storedName(d.db(), league, typed), stored);
}

void TestTables::nameVariantsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    // A name in "loaded" means the record being renamed, from that name to "name".
    QTest::addColumn<QString>("loaded");  // null: a new record
    QTest::addColumn<bool>("refused");
    for (const char* t : {"tbLeague", "tbTeam", "tbFields", "tbRoster"}) {
        const QString table = t;
        QTest::newRow(qPrintable(table + ": the same name")) << table << "Tigers" << QString() << true;
        QTest::newRow(qPrintable(table + ": small letters")) << table << "tigers" << QString() << true;
        QTest::newRow(qPrintable(table + ": capitals")) << table << "TIGERS" << QString() << true;
        QTest::newRow(qPrintable(table + ": another name")) << table << "Tigerss" << QString() << false;
        // A record may change into its own capitals: "Tigers" becoming "TIGERS" is not a clash
        // with itself.
        QTest::newRow(qPrintable(table + ": a record renamed into its own capitals"))
            << table << "TIGERS" << "Tigers" << false;
        // "Lions" renamed to "tigers" would make a case variant of the existing "Tigers".
        QTest::newRow(qPrintable(table + ": another record renamed onto it"))
            << table << "tigers" << "Lions" << true;
        // A file made before may hold "Tigers" and "tigers" already: saving
        // one of them under its own name stays possible.
        QTest::newRow(qPrintable(table + ": an old pair kept")) << table << "lions" << "lions" << false;
    }
}

void TestTables::nameVariantsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(QString, loaded);
    QFETCH(bool, refused);
    // The unique indexes are dropped so that both "Lions" and "lions" can be stored;
    // newFileRefusesVariantsItself shows a fresh database refuses such a pair.
    TestDatabase d;
    // A file made before the engine refused them: "Lions" and "lions" both
    // stored, and "Tigers".
    for (const char* index : {"uxtbLeague_Name", "uxtbTeam_Name", "uxtbFields_Name", "uxtbRoster_Name"})
        QVERIFY(d.exec(QString("DROP INDEX %1").arg(index)));
    // League 'L' and team 'T' own the names. League 'M' and team 'U' exist only to show that the
    // same name is free in another league or on another team.
    d.exec("INSERT INTO tbLeague (League) VALUES ('L')");
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('L', 'T')");
    // The same names in another league or team never clash.
    d.exec("INSERT INTO tbLeague (League) VALUES ('M')");
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('M', 'T'), ('L', 'U')");
    for (const char* n : {"Tigers", "Lions", "lions"}) {
        if (table == "tbLeague") {
            d.exec("INSERT INTO tbLeague (League) VALUES (?)", {n});
        } else if (table == "tbTeam") {
            d.exec("INSERT INTO tbTeam (League, Team) VALUES ('L', ?)", {n});
        } else if (table == "tbFields") {
            d.exec("INSERT INTO tbFields (League, Field) VALUES ('L', ?)", {n});
        } else {
            d.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('L', 'T', ?)", {n});
        }
    }
    StoreResult r;
    StoreResult elsewhere;
    if (table == "tbLeague") {
        r = store::LeagueTable::refuseNameVariant(d.db(), name, loaded);
        // Leagues have no owner to scope the check. A name with no variant stored, "Mighty",
        // stands in for "elsewhere".
        elsewhere = store::LeagueTable::refuseNameVariant(d.db(), "Mighty", loaded);
    } else if (table == "tbTeam") {
        r = store::TeamTable::refuseNameVariant(d.db(), "L", name, loaded);
        elsewhere = store::TeamTable::refuseNameVariant(d.db(), "M", name, loaded);
    } else if (table == "tbFields") {
        r = store::FieldTable::refuseNameVariant(d.db(), "L", name, loaded);
        elsewhere = store::FieldTable::refuseNameVariant(d.db(), "M", name, loaded);
    } else {
        r = store::RosterTable::refuseNameVariant(d.db(), "L", "T", name, loaded);
        // The roster is scoped by team, so the other owner is team 'U' of the same league.
        elsewhere = store::RosterTable::refuseNameVariant(d.db(), "L", "U", name, loaded);
    }
    // Every refusal must be a constraint failure, the same kind a clash reported by the database
    // itself gives.
    QCOMPARE(!r.ok(), refused);
    if (refused)
        QCOMPARE(r.kind, StoreResult::Kind::Constraint);
    QVERIFY(elsewhere.ok());
}

void TestTables::newFileRefusesVariantsItself_data()
{
    QTest::addColumn<QString>("insert");
    // Each insert is a case variant of a name fillLeagues stored: EAST, tigers, PARK, and 'RAY, BO
    // ' with the trailing blank.
    QTest::newRow("league") << "INSERT INTO tbLeague (League) VALUES ('EAST')";
    QTest::newRow("team") << "INSERT INTO tbTeam (League, Team) VALUES ('East', 'tigers')";
    QTest::newRow("field") << "INSERT INTO tbFields (League, Field) VALUES ('East', 'PARK')";
    QTest::newRow("player") << "INSERT INTO tbRoster (League, Team, Player) VALUES ('East', 'Bears', 'RAY, BO ')";
}

void TestTables::newFileRefusesVariantsItself()
{
    // A file made by the program refuses the pair itself, whatever writes it.
    QFETCH(QString, insert);
    TestDatabase d;
    fillLeagues(d);
    // The SQL goes straight to the connection, past every table class, so only the database can
    // refuse it.
    const StoreResult r = d.db().exec(insert);
    QVERIFY(!r.ok());
    QCOMPARE(r.kind, StoreResult::Kind::Constraint);
}

void TestTables::renamingIntoOtherCaseCarries()
{
    // The keys stay exact: a team renamed into capitals takes its roster,
    // its games and their statistics along.
    TestDatabase d;
    fillLeagues(d);
    d.exec("INSERT INTO tbBatting (League, Team, Game, Player) VALUES "
           "('East', 'Tigers', '1997-Jun-15,07:30 PM,Bears', 'Lee, Ann ')");
    // The rename below must carry into tbRoster, tbSchedule and tbBatting. That works only while
    // the database enforces its relationships, so this is checked first.
    QVERIFY(velmora::test::relationshipsEnforced(d.db()));
    QVERIFY(d.db().exec("UPDATE tbTeam SET Team = 'TIGERS' WHERE League = 'East' AND Team = 'Tigers'").ok());
    QCOMPARE(d.count("SELECT count(*) FROM tbRoster WHERE League = 'East' AND Team = 'TIGERS'"), 1);
    // Both of the East Tigers' games moved to the new spelling.
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Team = 'TIGERS'"), 2);
    QCOMPARE(d.count("SELECT count(*) FROM tbBatting WHERE League = 'East' AND Team = 'TIGERS'"), 1);
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Team = 'Tigers'"), 0);
    // The West's Tigers are another team and keep their spelling.
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'West' AND Team = 'Tigers'"), 1);
}

void TestTables::opponentRowsRenamed()
{
    TestDatabase d;
    fillLeagues(d);
    // A batting line on the Bears' side of the game, so the test can show the statistics follow
    // the renamed game text.
    d.exec("INSERT INTO tbBatting (League, Team, Game, Player) VALUES "
           "('East', 'Bears', '1997-Jun-15,07:30 PM,Tigers', 'Ray, Bo ')");
    {
        // renameInOpponentRows works inside the caller's Transaction, and the change stays only
        // once the caller commits.
        store::Transaction work(d.db());
        QVERIFY(store::TeamTable::renameInOpponentRows(d.db(), "East", "Tigers", "TIGERS").ok());
        QVERIFY(work.commit().ok());
    }
    // The other teams' rows name the new team behind the same prefix; the
    // statistics follow the game text; the other league keeps its rows.
    QCOMPARE(rowsOf(d, "SELECT Team, Game, Opponent FROM tbSchedule WHERE League = 'East' AND Team <> 'Tigers' "
                       "ORDER BY Team, Game"),
             QStringList({"Bears|1997-Jun-15,07:30 PM,TIGERS|TIGERS", "Bears|1997-May-20,10:00 AM,Comets|Comets",
                          "Wolves|1997-May-02,01:05 PM,TIGERS|TIGERS"}));
    // The batting line now carries the Bears' new game text.
    QCOMPARE(d.text("SELECT Game FROM tbBatting WHERE Team = 'Bears'"), QString("1997-Jun-15,07:30 PM,TIGERS"));
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'West' AND Game LIKE '%Bears'"), 1);
    // Rolled back with the caller's unit of work.
    {
        // This Transaction is never committed. Leaving the block rolls it back, and the rename
        // goes with it.
        store::Transaction work(d.db());
        QVERIFY(store::TeamTable::renameInOpponentRows(d.db(), "East", "TIGERS", "Lions").ok());
    }
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE Opponent = 'Lions'"), 0);
}

void TestTables::opponentRowsDeleted()
{
    TestDatabase d;
    fillLeagues(d);
    d.exec("INSERT INTO tbBatting (League, Team, Game, Player) VALUES "
           "('East', 'Bears', '1997-Jun-15,07:30 PM,Tigers', 'Ray, Bo ')");
    // The other teams' rows naming the East's Tigers go: the Bears' June game and the Wolves' May
    // game. The test calls this without a Transaction.
    QVERIFY(store::TeamTable::deleteOpponentRows(d.db(), "East", "Tigers").ok());
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Opponent = 'Tigers'"), 0);
    // The Bears' batting line for the deleted game goes with it.
    QCOMPARE(d.count("SELECT count(*) FROM tbBatting WHERE Team = 'Bears'"), 0);
    // The Tigers' own two rows stay.
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'East' AND Team = 'Tigers'"), 2);
    // The West's row stays: its opponent is the Bears, and it belongs to another league.
    QCOMPARE(d.count("SELECT count(*) FROM tbSchedule WHERE League = 'West'"), 1);
}

void TestTables::statisticsLookups()
{
    TestDatabase d;
    fillLeagues(d);
    const QString game = "1997-Jun-15,07:30 PM,Bears";
    d.exec("INSERT INTO tbBatting (League, Team, Game, Player, AB) VALUES ('East', 'Tigers', ?, 'Lee, Ann ', '04')",
           {game});
    d.exec("INSERT INTO tbPitching (League, Team, Game, Player, Win) VALUES ('East', 'Tigers', ?, 'Lee, Ann ', 1)",
           {game});
    // Two fielding lines for the same player and game, told apart only by Position, so
    // loadFielding needs the position as well.
    d.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) VALUES "
           "('East', 'Tigers', ?, 'Lee, Ann ', 'Shortstop'), ('East', 'Tigers', ?, 'Lee, Ann ', 'Pitcher')",
           {game, game});
    using store::StatisticsTable;
    using store::StatisticsTables;
    auto batting = StatisticsTables::load(d.db(), StatisticsTable::Batting, "East", "Tigers", game, "Lee, Ann ");
    QCOMPARE(batting.recordCount(), 1);
    QCOMPARE(batting.text("AB"), QString("04"));
    auto pitching = StatisticsTables::load(d.db(), StatisticsTable::Pitching, "East", "Tigers", game, "Lee, Ann ");
    QCOMPARE(pitching.value("Win").toBool(), true);
    // Statistics are keyed by team too: the same player and game under the Bears finds nothing.
    QCOMPARE(StatisticsTables::load(d.db(), StatisticsTable::Batting, "East", "Bears", game, "Lee, Ann ")
                 .recordCount(),
             0);
    QCOMPARE(StatisticsTables::loadFielding(d.db(), "East", "Tigers", game, "Lee, Ann ", "Pitcher").recordCount(), 1);
    // The positions come sorted: "Pitcher" before "Shortstop", although "Shortstop" was inserted
    // first.
    QCOMPARE(StatisticsTables::positionsOf("East", "Tigers", game, "Lee, Ann ").entries(d.db()),
             QStringList({"Pitcher", "Shortstop"}));
    // Both fielding lines of the game, for every player of the team.
    QCOMPARE(StatisticsTables::linesOfGame(d.db(), StatisticsTable::Fielding, "East", "Tigers", game).recordCount(), 2);
    auto added = StatisticsTables::newRecord(d.db(), StatisticsTable::Pitching);
    QVERIFY(added.isEditing());
    QCOMPARE(StatisticsTables::tableName(StatisticsTable::Fielding), QString("tbFielding"));
}

void TestTables::valuesAreBound()
{
    // Names with quotes and SQL in them are values, never query text.
    TestDatabase d;
    // The text holds quotes, a semicolon and a comment mark. Written into a query as text, it
    // would end the string early.
    const QString odd = "O'Hara's'; DROP tbTeam;--";
    d.exec("INSERT INTO tbLeague (League) VALUES (?)", {odd});
    d.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {odd, odd});
    QCOMPARE(store::TeamTable::ofLeague(odd).entries(d.db()), QStringList({odd}));
    // The name in capitals is a case variant of the team already stored, so it is refused like any
    // other variant.
    QVERIFY(store::TeamTable::refuseNameVariant(d.db(), odd, odd.toUpper()).kind == StoreResult::Kind::Constraint);
    QCOMPARE(store::TeamTable::load(d.db(), odd, odd).recordCount(), 1);
    QVERIFY(store::ScheduleTable::gamesOfTeam(odd, odd).entries(d.db()).isEmpty());
    // tbTeam still exists and holds its one row.
    QCOMPARE(d.count("SELECT count(*) FROM tbTeam"), 1);
}

VELMORA_TEST_SUITE_GUILESS(TestTables)
#include "tst_tables.moc"
