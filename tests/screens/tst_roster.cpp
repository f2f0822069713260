// The Roster screen and its rules: the league and team choice, the player
// list, the composed player name, the birth-date lists, the checks and the
// renaming and deletion of a player with his statistics.
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include "domain/RosterRules.h"
#include "screens/RosterScreen.h"
#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora::domain;

using namespace velmora;
using domain::RosterRules;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::ScreenFixture;
using test::kDuplicate;

namespace {

// Western has two teams, Central one, Eastern none.
struct RosterFixture : ScreenFixture {
    // Seeds three leagues and three teams. Eastern gets no team so the league list can be shown to
    // leave it out, and Western gets two teams so the team list has something to sort.
    RosterFixture()
    {
        data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Western', '09'), ('Eastern', '09'), "
                  "('Central', '07')");
        data.exec("INSERT INTO tbTeam (League, Team) VALUES ('Western', 'Tigers'), ('Western', 'Lions'), "
                  "('Central', 'Bears')");
    }

    // Writes a roster row straight into the table, without going through the screen. The Player
    // key comes from the same composePlayerName the screen uses, so the keys match what the screen
    // would store. For example, Lee, Ann and the default empty initial give "Lee, Ann ". MainPos
    // is always Pitcher.
    void addPlayer(const QString& league, const QString& team, const QString& last, const QString& first,
                   const QString& initial = QString(""))
    {
        // The bound values follow the column list: the composed Player comes third, ahead of the
        // first name, initial and last name it is built from.
        data.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, MainPos) "
                  "VALUES (?, ?, ?, ?, ?, ?, 'Pitcher')",
                  {league, team, RosterRules::composePlayerName(last, first, initial), first, initial, last});
    }

    // Opens the screen and chooses the league and the team as the user would.
    void open(const QString& league = "Western", const QString& team = "Tigers")
    {
        // Navigates first; the league and team lists only exist once the screen has been built.
        go(shell::kRosters);
        choose(combo("cboLeagues"), league);
        // An empty team leaves the screen waiting at the team choice, which
        // clearAfterLeagueReturnsToLeagueChoice relies on.
        if (!team.isEmpty())
            choose(combo("cboTeam"), team);
    }

    // Counts rows in every league and team, not just the one the screen has chosen.
    int players() { return data.count("SELECT count(*) FROM tbRoster"); }
};

// The seventeen player-entry controls. They appear in the same order that enterOrder walks with
// the Enter key, and they stay disabled until a team is chosen.
const QStringList kFields{"txtFirstName", "txtInitial",  "txtLastName", "txtBirthYear", "cboBirthMonth",
                          "cboBirthDay",  "cboMainPos",  "txtNumber",   "txtAddress1",  "txtAddress2",
                          "txtCity",      "cboState",    "txtZipCode",  "txtAreaCode",  "txtPrefix",
                          "txtExtension", "txtNotes"};

}  // namespace

// QtTest runs the private slots in declaration order, and each _data slot feeds rows to the slot
// of the same name. Each screen test builds its own RosterFixture, so no database or screen state
// carries from one test to the next.
class TestRoster : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before every other slot.
    void initTestCase();

    // The rules without a window.
    void composedName_data();
    void composedName();
    void daysOfMonth_data();
    void daysOfMonth();
    void checkOrder_data();
    void checkOrder();

    // The screen.
    void arrivingShowsLeaguesWithTeams();
    void leagueThenTeamCascade();
    void clearAfterLeagueReturnsToLeagueChoice();
    void addPlayerMainPath();
    void playerWithoutInitialKeepsTrailingBlank();
    void sameNameNeedsAnotherInitial();
    void pickLoadsEverything();
    void pickPlayerWithoutBirthDate();
    void renameCarriesToStatistics_data();
    void renameCarriesToStatistics();
    void deleteAsksAndRemovesStatistics();
    void refusedDeleteKeepsPlayer();
    void clearAfterPick();
    void februaryAndMonthLengths_data();
    void februaryAndMonthLengths();
    void yearKeyReopensMonth();
    void monthWithoutYearAccepted();
    void enterOrder();
    void monthListKeys();
    void keyFilters();
    void navigationFollowsAdd();
    void everyControlNamed();
};

void TestRoster::initTestCase()
{
    // The screen must be registered before any fixture calls go(shell::kRosters), or navigation
    // would have nothing to build for that key.
    shell::modCommon::registerScreen(shell::kRosters, [] { return new screens::RosterScreen; });
}

// --- rules ------------------------------------------------------------------

void TestRoster::composedName_data()
{
    // Expected composed name is last, comma, blank, first, blank, initial.
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("player");
    QTest::newRow("all parts") << "Ruth" << "George" << "H" << "Ruth, George H";
    // With no initial the blank after the first name still stays, so the key ends in a space.
    QTest::newRow("no initial keeps the blank") << "Lee" << "Ann" << "" << "Lee, Ann ";
    // No part is trimmed: the leading blank of the last name and the trailing blank of the first
    // name both survive, which leaves two blanks before "B.".
    QTest::newRow("parts as typed") << " Mc Gee" << "Jo " << "B." << " Mc Gee, Jo  B.";
}

void TestRoster::composedName()
{
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, initial);
    QFETCH(QString, player);
    // The rule is pure, so no fixture or window is needed.
    QCOMPARE(RosterRules::composePlayerName(last, first, initial), player);
}

// Each row gives a month abbreviation, a year as typed (possibly empty or malformed), and the
// expected number of days.
void TestRoster::daysOfMonth_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("Feb 1996") << "Feb" << "1996" << 29;
    QTest::newRow("Feb 1997") << "Feb" << "1997" << 28;
    // 1900 gets 29 days: every year divisible by four counts as a leap year here.
    QTest::newRow("Feb 1900, no century exception") << "Feb" << "1900" << 29;
    QTest::newRow("Feb 2000") << "Feb" << "2000" << 29;
    // Without a year February falls back to 28 days.
    QTest::newRow("Feb without a year") << "Feb" << "" << 28;
    // A year that is not all digits is treated like no year, so the result is again 28.
    QTest::newRow("Feb with a non-numeric year") << "Feb" << "19x6" << 28;
    QTest::newRow("Jan") << "Jan" << "1997" << 31;
    QTest::newRow("Mar") << "Mar" << "" << 31;
    QTest::newRow("Apr") << "Apr" << "1996" << 30;
    QTest::newRow("Jun") << "Jun" << "1996" << 30;
    QTest::newRow("Jul") << "Jul" << "1996" << 31;
    QTest::newRow("Aug") << "Aug" << "1996" << 31;
    QTest::newRow("Sep") << "Sep" << "1996" << 30;
    QTest::newRow("Oct") << "Oct" << "1996" << 31;
    QTest::newRow("Nov") << "Nov" << "1996" << 30;
    QTest::newRow("Dec") << "Dec" << "1996" << 31;
    // An unknown month name yields an empty list rather than a default length.
    QTest::newRow("not a month") << "Foo" << "1996" << 0;
}

void TestRoster::daysOfMonth()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(int, days);
    // The list holds day labels, not numbers.
    const QStringList list = RosterRules::daysOfMonth(month, year);
    QCOMPARE(list.size(), days);
    // Every label is two digits, zero-padded: day 1 is "01" and day 29 is "29".
    for (int d = 0; d < days; ++d)
        QCOMPARE(list.at(d), QString("%1").arg(d + 1, 2, 10, QChar('0')));
}

// Each row is one entry that may fail in several fields at once, together with the single failure
// check must report. Together the rows pin the order in which check looks at the fields.
void TestRoster::checkOrder_data()
{
    // first, last, year, month, day, position, zip, area, prefix, extension
    QTest::addColumn<QStringList>("entry");
    // The exact user-facing text, including its line breaks and trailing dots.
    QTest::addColumn<QString>("message");
    // Kept as int, so the QTest column needs no metatype for the Kind enum.
    QTest::addColumn<int>("kind");
    // Column name, joined with "/" to the telephone part when there is one.
    QTest::addColumn<QString>("column");
    // What failed, and the column (with the telephone's part) it is about.
    enum class P { None, Required, Length, BirthYearRange };
    // The order of F indexes the columns list in row, so a new F value needs a matching string at
    // the same position.
    enum class F { None, FirstName, LastName, BirthMonth, BirthDay, MainPos, ZipCode, AreaCode, Prefix,
                   Extension, BirthYear };
    // n is the required length and only matters for Length rows; for example n=5 gives
    // "...must\nbe 5 characters long...".
    auto row = [](const char* name, QStringList e, P p, F f, int n = 0) {
        const QString message =
            p == P::None       ? QString()
            : p == P::Required ? QString("Information required for this field ....")
            : p == P::Length
                ? QString("Information required for this field must\nbe %1 characters long...").arg(n)
                : QString("Birth year must be between\nthe years 1850 and 2050 ....");
        // Static, so the list is built once for all rows; index 0 is the empty column of a passing
        // entry.
        static const QStringList columns{"",          "FirstName",          "LastName",
                                         "BirthMonth", "BirthDay",           "MainPos",
                                         "ZipCode",    "Telephone/AreaCode", "Telephone/Prefix",
                                         "Telephone/Extension", "BirthYear"};
        using K = RosterRules::Check::Kind;
        // A BirthYearRange failure maps to the Range kind.
        const K kind = p == P::None ? K::Passed : p == P::Required ? K::Required : p == P::Length ? K::Length : K::Range;
        // Kind is cast to int to fit the int column declared above.
        QTest::newRow(name) << e << message << int(kind) << columns.at(int(f));
    };
    // The smallest entry that passes: first name, last name and position, with every optional
    // field left empty.
    const QStringList ok{"Ann", "Lee", "", "", "", "Pitcher", "", "", "", ""};
    // Copies ok and overwrites only the listed indexes; for example with({{0, ""}}) blanks just
    // the first name.
    auto with = [&](std::initializer_list<std::pair<int, const char*>> changes) {
        QStringList e = ok;
        for (const auto& [i, v] : changes)
            e[i] = QString::fromLatin1(v);
        return e;
    };
    row("minimal entry passes", ok, P::None, F::None);
    row("full entry passes", {"Ann", "Lee", "1960", "Mar", "04", "Catcher", "45402", "937", "555", "1234"},
        P::None, F::None);
    row("first name", with({{0, ""}}), P::Required, F::FirstName);
    // Blanks alone count as missing, so this fails as Required, not as a length problem.
    row("first name blank", with({{0, "   "}}), P::Required, F::FirstName);
    // The year, position and zip are all wrong too, yet the first name is reported, so it is
    // checked before all of them.
    row("first name before everything", {"", "", "196", "", "", "", "1", "1", "", ""}, P::Required,
        F::FirstName);
    // A blank last name wins over the two-digit year and the one-digit zip.
    row("last name", with({{1, " "}, {2, "19"}, {6, "1"}}), P::Required, F::LastName);
    // The missing month is reported ahead of the also-missing position.
    row("year without month", with({{2, "1960"}, {5, ""}}), P::Required, F::BirthMonth);
    row("month without day", with({{2, "1960"}, {3, "Mar"}, {5, ""}}), P::Required, F::BirthDay);
    // A chosen month needs a day even when no year was typed.
    row("month without day, no year", with({{3, "Mar"}}), P::Required, F::BirthDay);
    // The year is optional: month and day alone pass.
    row("month and day without year pass", with({{3, "Mar"}, {4, "04"}}), P::None, F::None);
    // The position is checked before the one-digit zip.
    row("position", with({{5, ""}, {6, "1"}}), P::Required, F::MainPos);
    // The short zip is reported ahead of the one-digit area code.
    row("zip of four digits", with({{6, "4540"}, {7, "1"}}), P::Length, F::ZipCode, 5);
    // A zip of blanks counts as filled in and fails on length, unlike the blank first name, which
    // fails as Required.
    row("zip of blanks", with({{6, "  "}}), P::Length, F::ZipCode, 5);
    // Once any telephone part is present, the first short part is reported, here the empty prefix.
    // The one-digit year is not reported, so the telephone is checked before the birth year.
    row("area code only", with({{7, "937"}, {2, "1"}, {3, "Mar"}, {4, "04"}}), P::Length, F::Prefix, 3);
    row("short area code", with({{7, "93"}, {8, "555"}, {9, "1234"}}), P::Length, F::AreaCode, 3);
    // An extension alone makes the whole number required, and the first short part is the area
    // code.
    row("extension only", with({{9, "1234"}}), P::Length, F::AreaCode, 3);
    row("short extension", with({{7, "937"}, {8, "555"}, {9, "123"}}), P::Length, F::Extension, 4);
    // The birth year is checked after every other field: its length must be exactly 4.
    row("three-digit year", with({{2, "196"}, {3, "Mar"}, {4, "04"}}), P::Length, F::BirthYear, 4);
    row("1849", with({{2, "1849"}, {3, "Mar"}, {4, "04"}}), P::BirthYearRange, F::BirthYear);
    row("2051", with({{2, "2051"}, {3, "Mar"}, {4, "04"}}), P::BirthYearRange, F::BirthYear);
    // Both bounds, 1850 and 2050, are inclusive.
    row("1850", with({{2, "1850"}, {3, "Mar"}, {4, "04"}}), P::None, F::None);
    row("2050", with({{2, "2050"}, {3, "Mar"}, {4, "04"}}), P::None, F::None);
    // Four characters with a letter pass the length test and then fail as out of range.
    row("pasted letters in the year", with({{2, "19a0"}, {3, "Mar"}, {4, "04"}}), P::BirthYearRange,
        F::BirthYear);
}

void TestRoster::checkOrder()
{
    QFETCH(QStringList, entry);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(QString, column);
    // Copies the row into an Entry in the index order listed at the top of checkOrder_data.
    RosterRules::Entry e;
    e.firstName = entry[0];
    e.lastName = entry[1];
    e.birthYear = entry[2];
    e.birthMonth = entry[3];
    e.birthDay = entry[4];
    e.mainPos = entry[5];
    e.zipCode = entry[6];
    e.areaCode = entry[7];
    e.prefix = entry[8];
    e.extension = entry[9];
    // Returns only the first failure, found in the order the rows above pin down.
    const RosterRules::Check c = RosterRules::check(e);
    QCOMPARE(c.message, message);
    QCOMPARE(int(c.kind), kind);
    // Telephone failures carry a part and compare as "Telephone/AreaCode"; every other column has
    // an empty part.
    QCOMPARE(c.part.isEmpty() ? c.column : c.column + "/" + c.part, column);
    // ok() must be true exactly when the row expects no message.
    QCOMPARE(c.ok(), message.isEmpty());
}

// --- screen -----------------------------------------------------------------

void TestRoster::arrivingShowsLeaguesWithTeams()
{
    // What every screen shows on arrival is in the shared screen suite;
    // here the lists of the Roster screen's own.
    RosterFixture f;
    // go reports whether the screen could be shown.
    QVERIFY(f.go(shell::kRosters));
    // Eastern has no team and is not offered.
    QCOMPARE(f.items("cboLeagues"), QStringList({"Central", "Western"}));
    // Before a league and team are chosen, every entry control is disabled.
    for (const QString& name : kFields)
        QVERIFY2(!f.find(name)->isEnabled(), qPrintable(name));
    QCOMPARE(f.items("cboMainPos"), RosterRules::mainPositions());
    // Pins the count as well, so a change to mainPositions shows up here.
    QCOMPARE(f.combo("cboMainPos")->count(), 16);
    QCOMPARE(f.items("cboBirthMonth"), RosterRules::monthNames());
    // These limits are what make a full box hand the focus on, as keyFilters checks.
    QCOMPARE(f.edit("txtBirthYear")->maxLength(), 4);
    QCOMPARE(f.edit("txtZipCode")->maxLength(), 5);
    QCOMPARE(f.edit("txtNumber")->maxLength(), 2);
}

// Walks through the two-stage choice of league and then team, checking after each stage what is
// enabled, listed and focused.
void TestRoster::leagueThenTeamCascade()
{
    RosterFixture f;
    f.addPlayer("Western", "Tigers", "Ruth", "George", "H");
    f.addPlayer("Western", "Tigers", "Cobb", "Ty");
    f.addPlayer("Western", "Lions", "Lee", "Ann");
    f.go(shell::kRosters);
    f.choose(f.combo("cboLeagues"), "Western");
    // Only Western's teams are listed, sorted by name.
    QCOMPARE(f.items("cboTeam"), QStringList({"Lions", "Tigers"}));
    // No team is preselected, so the user must choose one.
    QCOMPARE(f.combo("cboTeam")->currentIndex(), -1);
    QVERIFY(f.combo("cboTeam")->isEnabled());
    // The league list locks as soon as a league is chosen.
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    QVERIFY(!f.edit("txtFirstName")->isEnabled());
    QVERIFY(f.listed().isEmpty());
    // Button states as a string, one character per button in the order click() indexes them (0
    // add, 1 update, 2 delete, 3 clear). Here only the clear button is on.
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.focusedName(), QString("cboTeam"));
    // Choosing from the lists does not count as an edit.
    QVERIFY(!f.screen()->RecordChanged);

    // Choosing the team locks both lists and opens the entry fields.
    f.choose(f.combo("cboTeam"), "Tigers");
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    for (const QString& name : kFields) {
        const bool birthList = name == "cboBirthMonth" || name == "cboBirthDay";
        // Birth month and day stay off because they wait for a year.
        QVERIFY2(f.find(name)->isEnabled() != birthList, qPrintable(name));
    }
    // Only Tigers players are listed, sorted by composed name; Lions' Lee does not appear.
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty ", "Ruth, George H"}));
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.focusedName(), QString("txtFirstName"));
    QVERIFY(!f.screen()->RecordChanged);

    // The first keystroke marks the record changed and turns on the add button.
    f.type(f.edit("txtFirstName"), "B");
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
}

// Clearing while only a league is chosen goes back to the league choice with every button off.
void TestRoster::clearAfterLeagueReturnsToLeagueChoice()
{
    RosterFixture f;
    f.open("Western", "");
    // Index 3 is the clear button.
    f.click(3);
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.focusedName(), QString("cboLeagues"));
    // Another league can be chosen now.
    f.choose(f.combo("cboLeagues"), "Central");
    QCOMPARE(f.items("cboTeam"), QStringList({"Bears"}));
    f.choose(f.combo("cboTeam"), "Bears");
    QVERIFY(f.edit("txtFirstName")->isEnabled());
}

// Fills in every field, adds, and checks both the stored row and the cleared screen that waits for
// the next player.
void TestRoster::addPlayerMainPath()
{
    RosterFixture f;
    f.open();
    f.type(f.edit("txtFirstName"), "George");
    QCOMPARE(f.buttons(), QString("1001"));
    f.type(f.edit("txtInitial"), "H");
    f.type(f.edit("txtLastName"), "Ruth");
    // A full four-digit year hands the focus on to the month list.
    f.type(f.edit("txtBirthYear"), "1895");
    QCOMPARE(f.focusedName(), QString("cboBirthMonth"));
    QVERIFY(f.combo("cboBirthMonth")->isEnabled());
    f.choose(f.combo("cboBirthMonth"), "Feb");
    // The day list opens only once a month is chosen.
    QVERIFY(f.combo("cboBirthDay")->isEnabled());
    f.choose(f.combo("cboBirthDay"), "06");
    f.choose(f.combo("cboMainPos"), "Right Field");
    f.type(f.edit("txtNumber"), "03");
    // The trailing space is kept as typed, as the stored row below shows.
    f.type(f.edit("txtAddress1"), "216 Emory St ");
    f.type(f.edit("txtCity"), "Baltimore");
    f.choose(f.combo("cboState"), "Maryland");
    f.type(f.edit("txtZipCode"), "21230");
    f.type(f.edit("txtAreaCode"), "410");
    f.type(f.edit("txtPrefix"), "555");
    // The three telephone parts are stored joined in one column: "410", "555" and "0101" become
    // "4105550101".
    f.type(f.edit("txtExtension"), "0101");
    // Notes have their own typing helper, since the box is a QPlainTextEdit rather than a
    // QLineEdit.
    f.typeNotes("Called his shot");
    QCOMPARE(f.buttons(), QString("1001"));
    // Index 0 is the add button.
    f.click(0);

    // No message means every check passed.
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), QStringList({"Ruth, George H"}));
    // Joins every column with '|' to compare the whole row at once. Under SQL's rule a NULL column
    // would make the whole string NULL, so matching text also shows that the empty Address2 is
    // stored as an empty string.
    QCOMPARE(f.data.text("SELECT League || '|' || Team || '|' || Player || '|' || FirstName || '|' || "
                         "Initial || '|' || LastName || '|' || Address1 || '|' || Address2 || '|' || City || "
                         "'|' || State || '|' || ZipCode || '|' || Telephone || '|' || Number || '|' || "
                         "MainPos || '|' || BirthMonth || '|' || BirthDay || '|' || BirthYear || '|' || Notes "
                         "FROM tbRoster"),
             QString("Western|Tigers|Ruth, George H|George|H|Ruth|216 Emory St ||Baltimore|Maryland|21230|"
                     "4105550101|03|Right Field|Feb|06|1895|Called his shot"));
    // Cleared, with the league and team still chosen for the next player.
    QCOMPARE(f.buttons(), QString("0000"));
    // Saving resets the changed flag.
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.edit("txtFirstName")->text(), QString());
    QCOMPARE(f.edit("txtBirthYear")->text(), QString());
    // The birth and position lists go back to no choice.
    QCOMPARE(f.combo("cboBirthMonth")->currentIndex(), -1);
    QCOMPARE(f.combo("cboBirthDay")->currentIndex(), -1);
    QCOMPARE(f.combo("cboMainPos")->currentIndex(), -1);
    QCOMPARE(f.combo("cboState")->currentText(), QString());
    // League and team stay chosen, so the next player needs no new choice.
    QCOMPARE(f.combo("cboLeagues")->currentText(), QString("Western"));
    QCOMPARE(f.combo("cboTeam")->currentText(), QString("Tigers"));
    QVERIFY(f.edit("txtFirstName")->isEnabled());
    QCOMPARE(f.focusedName(), QString("txtFirstName"));

    // The next player goes straight in.
    f.type(f.edit("txtFirstName"), "Ty");
    f.type(f.edit("txtLastName"), "Cobb");
    f.choose(f.combo("cboMainPos"), "Center Field");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty ", "Ruth, George H"}));
    // Both rows carry the league and team chosen on the screen.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbRoster WHERE League = 'Western' AND Team = 'Tigers'"), 2);
}

// Saves a player without an initial, then shows that the trailing-blank key stored for him can
// still be picked from the list.
void TestRoster::playerWithoutInitialKeepsTrailingBlank()
{
    RosterFixture f;
    f.open();
    f.type(f.edit("txtFirstName"), "Ann");
    f.type(f.edit("txtLastName"), "Lee");
    f.choose(f.combo("cboMainPos"), "Pitcher");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.data.text("SELECT Player FROM tbRoster"), QString("Lee, Ann "));
    // Optional fields left empty are stored as empty text, giving "|||".
    QCOMPARE(f.data.text("SELECT Initial || '|' || BirthYear || '|' || Telephone || '|' || ZipCode "
                         "FROM tbRoster"),
             QString("|||"));
    QCOMPARE(f.listed(), QStringList({"Lee, Ann "}));
    // The list item is picked by its full composed name, trailing blank included.
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.edit("txtFirstName")->text(), QString("Ann"));
    QCOMPARE(f.edit("txtLastName")->text(), QString("Lee"));
    // After a pick, add is off and update, delete and clear are on.
    QCOMPARE(f.buttons(), QString("0111"));
}

// Shows that a duplicate composed name within one team is refused, and that adding an initial lets
// the same player go in.
void TestRoster::sameNameNeedsAnotherInitial()
{
    // Two players of one team are told apart by the composed name; the
    // same name on another team is another player.
    RosterFixture f;
    // The same composed name on two teams, both allowed in the table.
    f.addPlayer("Western", "Tigers", "Lee", "Ann");
    f.addPlayer("Western", "Lions", "Lee", "Ann");
    f.open();
    f.type(f.edit("txtFirstName"), "Ann");
    f.type(f.edit("txtLastName"), "Lee");
    f.type(f.edit("txtCity"), "Reno");
    f.choose(f.combo("cboMainPos"), "Catcher");
    // Adding a third "Lee, Ann " to Tigers must be refused.
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    // The duplicate message is shown with the Stop icon.
    QCOMPARE(f.messages.lastText(), kDuplicate);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    // The typed entry is kept, so the user can correct it instead of retyping.
    QCOMPARE(f.edit("txtCity")->text(), QString("Reno"));
    QCOMPARE(f.combo("cboMainPos")->currentText(), QString("Catcher"));
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
    // No row was added, and the existing Tigers row still has Pitcher, not the Catcher typed.
    QCOMPARE(f.players(), 2);
    QCOMPARE(f.data.text("SELECT MainPos FROM tbRoster WHERE Team = 'Tigers'"), QString("Pitcher"));

    // With an initial the composed name differs, and the player is added.
    f.type(f.edit("txtInitial"), "B");
    // The one message is still the earlier one, so this add passed without a new message.
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    // "Lee, Ann " sorts before "Lee, Ann B" because the blank comes first.
    QCOMPARE(f.listed(), QStringList({"Lee, Ann ", "Lee, Ann B"}));
}

// Loads a player stored with every column filled, checks each control, and then updates him
// without changes.
void TestRoster::pickLoadsEverything()
{
    RosterFixture f;
    // Every column is filled, and Feb 29 is used so the day list must follow a leap year.
    QVERIFY(f.data.exec(
        "INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, Address1, Address2, City, "
        "State, ZipCode, Telephone, Number, MainPos, BirthMonth, BirthDay, BirthYear, Notes) VALUES "
        "('Western', 'Tigers', 'Ruth, George H', 'George', 'H', 'Ruth', 'A1', 'A2', 'Baltimore', 'Maryland', "
        "'21230', '4105550101', '03', 'Right Field', 'Feb', '29', '1896', 'Notes here')"));
    f.open();
    QVERIFY(f.pick("Ruth, George H"));
    QCOMPARE(f.edit("txtFirstName")->text(), QString("George"));
    QCOMPARE(f.edit("txtInitial")->text(), QString("H"));
    QCOMPARE(f.edit("txtLastName")->text(), QString("Ruth"));
    QCOMPARE(f.edit("txtAddress1")->text(), QString("A1"));
    QCOMPARE(f.edit("txtAddress2")->text(), QString("A2"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Baltimore"));
    QCOMPARE(f.combo("cboState")->currentText(), QString("Maryland"));
    QCOMPARE(f.edit("txtZipCode")->text(), QString("21230"));
    // Telephone is split back into 3, 3 and 4 digits.
    QCOMPARE(f.edit("txtAreaCode")->text(), QString("410"));
    QCOMPARE(f.edit("txtPrefix")->text(), QString("555"));
    QCOMPARE(f.edit("txtExtension")->text(), QString("0101"));
    QCOMPARE(f.edit("txtNumber")->text(), QString("03"));
    QCOMPARE(f.edit("txtBirthYear")->text(), QString("1896"));
    QCOMPARE(f.combo("cboBirthMonth")->currentText(), QString("Feb"));
    // The day list follows the loaded month and year.
    QCOMPARE(f.combo("cboBirthDay")->count(), 29);
    QCOMPARE(f.combo("cboBirthDay")->currentText(), QString("29"));
    QCOMPARE(f.combo("cboMainPos")->currentText(), QString("Right Field"));
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString("Notes here"));
    // A loaded year opens both birth lists.
    QVERIFY(f.combo("cboBirthMonth")->isEnabled());
    QVERIFY(f.combo("cboBirthDay")->isEnabled());
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.buttons(), QString("0111"));
    // Loading a player is not an edit.
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.focusedName(), QString("txtFirstName"));
    QVERIFY(f.messages.shown.isEmpty());

    // An update without changes writes the same row back.
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    // The row round-trips unchanged, the telephone still joined.
    QCOMPARE(f.data.text("SELECT Telephone || BirthMonth || BirthDay || BirthYear FROM tbRoster"),
             QString("4105550101Feb291896"));
    // A successful update clears the screen, just as an add does.
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.listed(), QStringList({"Ruth, George H"}));
}

// Picks one player and then another, to show nothing of the first stays on the screen.
void TestRoster::pickPlayerWithoutBirthDate()
{
    RosterFixture f;
    // Lee's birth fields and position are stored as empty strings.
    QVERIFY(f.data.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName, MainPos, BirthYear, "
                        "BirthMonth, BirthDay) VALUES "
                        "('Western', 'Tigers', 'Ruth, George ', 'George', 'Ruth', 'Pitcher', '1895', 'Feb', '06'), "
                        "('Western', 'Tigers', 'Lee, Ann ', 'Ann', 'Lee', '', '', '', '')"));
    f.open();
    QVERIFY(f.pick("Ruth, George "));
    QVERIFY(f.pick("Lee, Ann "));
    QVERIFY(f.messages.shown.isEmpty());
    // Nothing of the player shown before stays behind.
    QCOMPARE(f.edit("txtBirthYear")->text(), QString());
    QCOMPARE(f.combo("cboBirthMonth")->currentIndex(), -1);
    QCOMPARE(f.combo("cboBirthDay")->currentIndex(), -1);
    QCOMPARE(f.combo("cboMainPos")->currentIndex(), -1);
    // With no year loaded, the birth lists close again.
    QVERIFY(!f.combo("cboBirthMonth")->isEnabled());
    QVERIFY(!f.combo("cboBirthDay")->isEnabled());
    QCOMPARE(f.buttons(), QString("0111"));
}

// Each row names the box to overwrite, the text put in its place, the composed name expected after
// the update, and the list expected after it.
void TestRoster::renameCarriesToStatistics_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");  // over what the box holds
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("an initial added") << "txtInitial" << "B" << "Lee, Ann B"
                                      << QStringList({"Cobb, Ty ", "Lee, Ann B"});
    // The same name in capitals is a renaming too.
    QTest::newRow("other letter case") << "txtLastName" << "LEE" << "LEE, Ann "
                                       << QStringList({"Cobb, Ty ", "LEE, Ann "});
}

// Renames a player through an update and checks that his batting, pitching and fielding rows
// follow the new name while another player's rows stay put.
void TestRoster::renameCarriesToStatistics()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    QFETCH(QStringList, listed);
    RosterFixture f;
    f.addPlayer("Western", "Tigers", "Lee", "Ann");
    f.addPlayer("Western", "Tigers", "Cobb", "Ty");
    // The field and the schedule row come first; the statistics rows below repeat the schedule's
    // Game text.
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('Western', 'Park')"));
    QVERIFY(f.data.exec("INSERT INTO tbSchedule (League, Team, Game, Field, Opponent) VALUES "
                        "('Western', 'Tigers', '1997-Jun-15,07:30 PM,Lions', 'Park', 'Lions')"));
    // Both players get a row in each statistics table, so the test can show that only the renamed
    // player's rows move.
    for (const char* player : {"Lee, Ann ", "Cobb, Ty "}) {
        for (const char* table : {"tbBatting", "tbPitching"})
            QVERIFY(f.data.exec(QString("INSERT INTO %1 (League, Team, Game, Player) VALUES "
                                        "('Western', 'Tigers', '1997-Jun-15,07:30 PM,Lions', ?)")
                                    .arg(table),
                                {player}));
        QVERIFY(f.data.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) VALUES "
                            "('Western', 'Tigers', '1997-Jun-15,07:30 PM,Lions', ?, 'Pitcher')",
                            {player}));
    }
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    // Replaces the box's whole content rather than appending to it.
    f.replaceText(box, typed);
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), listed);
    // The roster row is renamed, not copied.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbRoster WHERE Player = ?", {renamed}), 1);
    for (const char* table : {"tbBatting", "tbPitching", "tbFielding"}) {
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE Player = ?").arg(table), {renamed}), 1);
        // No row in any statistics table keeps the old name, and Cobb's rows stay where they were.
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE Player = 'Lee, Ann '").arg(table)), 0);
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE Player = 'Cobb, Ty '").arg(table)), 1);
    }
    // The update clears the screen and puts the focus back on the first name.
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.focusedName(), QString("txtFirstName"));
}

// Deletes a player after a confirmation and checks that his statistics rows go with him while the
// schedule stays.
void TestRoster::deleteAsksAndRemovesStatistics()
{
    RosterFixture f;
    f.addPlayer("Western", "Tigers", "Lee", "Ann");
    f.addPlayer("Western", "Tigers", "Cobb", "Ty");
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('Western', 'Park')"));
    QVERIFY(f.data.exec("INSERT INTO tbSchedule (League, Team, Game, Field) VALUES ('Western', 'Tigers', 'g', "
                        "'Park')"));
    for (const char* player : {"Lee, Ann ", "Cobb, Ty "}) {
        QVERIFY(f.data.exec("INSERT INTO tbBatting (League, Team, Game, Player) VALUES ('Western', 'Tigers', "
                            "'g', ?)", {player}));
        QVERIFY(f.data.exec("INSERT INTO tbPitching (League, Team, Game, Player) VALUES ('Western', 'Tigers', "
                            "'g', ?)", {player}));
        QVERIFY(f.data.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) VALUES "
                            "('Western', 'Tigers', 'g', ?, 'Catcher')", {player}));
    }
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    // The prompt names the player as he was loaded, even after an edit.
    f.type(f.edit("txtFirstName"), "x");
    // Queued answers are used, in order, by the next prompts; this No refuses the deletion.
    f.messages.answers << MessageAnswer::No;
    // Index 2 is the delete button.
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 1);
    // The prompt names the league, the team and the loaded composed name, each separated by a
    // blank line.
    QCOMPARE(f.messages.lastText(),
             QString("Western\n\nTigers\n\nLee, Ann \n\n"
                     "If you permanently DELETE this record all\n"
                     "Batting, Pitching, and Fielding Records associated\n"
                     "with this Player will also be permanently deleted.\n\n"
                     "Do you really wish to delete this record ?"));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.messages.shown.last().buttons, shell::MessageButtons::YesNo);
    // Refused: nothing is deleted and the buttons are unchanged.
    QCOMPARE(f.players(), 2);
    QCOMPARE(f.buttons(), QString("0111"));

    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    // Only the confirmation was shown this time; a successful deletion adds no message.
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty "}));
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.focusedName(), QString("txtFirstName"));
    QCOMPARE(f.edit("txtFirstName")->text(), QString());
    // Lee is gone from the roster and all three statistics tables; Cobb remains in each.
    for (const char* table : {"tbRoster", "tbBatting", "tbPitching", "tbFielding"}) {
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE Player = 'Lee, Ann '").arg(table)), 0);
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE Player = 'Cobb, Ty '").arg(table)), 1);
    }
    // The schedule row is not touched by a player deletion.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule"), 1);
}

// Confirms a deletion while the data file is locked, expects a "locked" message and an untouched
// file, then deletes once the lock is gone.
void TestRoster::refusedDeleteKeepsPlayer()
{
    RosterFixture f;
    f.addPlayer("Western", "Tigers", "Lee", "Ann");
    f.addPlayer("Western", "Tigers", "Cobb", "Ty");
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    // A hash of the file before the attempt, to show later that nothing was written.
    const QByteArray before = f.fileHash();
    // Collects every query failure reported while the spy lives.
    test::QueryFailureSpy failures;
    {
        // The lock lives only inside this block, so it is released before the retry further down.
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.messages.answers << MessageAnswer::Yes;
        f.click(2);
    }
    // The spy must have heard nothing; the locked file has to be reported only through the message
    // checked below.
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    // The confirmation and then the "locked" message.
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    // The player is still on the screen, and in the file.
    QCOMPARE(f.edit("txtFirstName")->text(), QString("Ann"));
    QCOMPARE(f.edit("txtLastName")->text(), QString("Lee"));
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty ", "Lee, Ann "}));
    // The file's bytes are unchanged.
    QCOMPARE(f.fileHash(), before);
    QCOMPARE(f.players(), 2);

    // With the lock released, the same delete succeeds without picking the player again.
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.listed(), QStringList({"Cobb, Ty "}));
    QCOMPARE(f.players(), 1);
}

// Clears the screen after a pick and checks what is reset and what is kept.
void TestRoster::clearAfterPick()
{
    RosterFixture f;
    f.addPlayer("Western", "Tigers", "Lee", "Ann");
    f.open();
    QVERIFY(f.pick("Lee, Ann "));
    // The pick left the list item selected.
    QVERIFY(!f.list()->selectedItems().isEmpty());
    f.click(3);
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.listed(), QStringList({"Lee, Ann "}));
    QCOMPARE(f.edit("txtFirstName")->text(), QString());
    QCOMPARE(f.buttons(), QString("0000"));
    // The clearing flag must not be left set, or later list changes could be taken as part of
    // clearing.
    QVERIFY(!shell::modCommon::ClearingList());
    QCOMPARE(f.focusedName(), QString("txtFirstName"));
    // The team stays chosen; the league list opens again for another choice.
    QCOMPARE(f.combo("cboTeam")->currentText(), QString("Tigers"));
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    QVERIFY(f.edit("txtFirstName")->isEnabled());
    // Picking again after clearing still loads the player.
    QVERIFY(f.pick("Lee, Ann "));
    QCOMPARE(f.edit("txtFirstName")->text(), QString("Ann"));
}

// Each row gives a year, a month, and the expected last day label.
void TestRoster::februaryAndMonthLengths_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("last");
    QTest::newRow("Feb 1996") << "1996" << "Feb" << "29";
    QTest::newRow("Feb 1997") << "1997" << "Feb" << "28";
    // Consistent with the rules test: 1900 counts as leap.
    QTest::newRow("Feb 1900") << "1900" << "Feb" << "29";
    QTest::newRow("Apr 1997") << "1997" << "Apr" << "30";
    QTest::newRow("Nov 1997") << "1997" << "Nov" << "30";
    QTest::newRow("Jan 1997") << "1997" << "Jan" << "31";
    QTest::newRow("Aug 1997") << "1997" << "Aug" << "31";
}

// Types a year, chooses a month, and checks the length and labels of the day list the screen
// builds.
void TestRoster::februaryAndMonthLengths()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, last);
    RosterFixture f;
    f.open();
    // Month stays off until a year is typed.
    QVERIFY(!f.combo("cboBirthMonth")->isEnabled());
    f.type(f.edit("txtBirthYear"), year);
    QVERIFY(f.combo("cboBirthMonth")->isEnabled());
    QVERIFY(!f.combo("cboBirthDay")->isEnabled());
    f.choose(f.combo("cboBirthMonth"), month);
    QVERIFY(f.combo("cboBirthDay")->isEnabled());
    const QStringList days = f.items("cboBirthDay");
    QCOMPARE(days.size(), last.toInt());
    QCOMPARE(days.first(), QString("01"));
    QCOMPARE(days.last(), last);
    // The user still has to choose a day.
    QCOMPARE(f.combo("cboBirthDay")->currentIndex(), -1);
    // Typing the year counts as an edit.
    QVERIFY(f.screen()->RecordChanged);
}

// Shows how keys in the year box open the month list and how changing the year takes away the
// chosen month.
void TestRoster::yearKeyReopensMonth()
{
    RosterFixture f;
    f.open();
    QLineEdit* year = f.edit("txtBirthYear");
    // A swallowed letter still opens the month list.
    f.type(year, "x");
    QCOMPARE(year->text(), QString());
    QVERIFY(f.combo("cboBirthMonth")->isEnabled());
    // A dropped key does not count as an edit, so add stays off.
    QCOMPARE(f.buttons(), QString("0001"));

    f.type(year, "1997");
    f.choose(f.combo("cboBirthMonth"), "Feb");
    f.choose(f.combo("cboBirthDay"), "28");
    // Changing the year takes the month away, so it is chosen again for it.
    QTest::keyClick(year, Qt::Key_Backspace);
    QCOMPARE(year->text(), QString("199"));
    QCOMPARE(f.combo("cboBirthMonth")->currentIndex(), -1);
    // The fourth digit fills the box, and the focus hands on to the month list.
    QTest::keyClick(year, Qt::Key_6);
    QCOMPARE(f.focusedName(), QString("cboBirthMonth"));
    f.choose(f.combo("cboBirthMonth"), "Feb");
    // 1996 is a leap year, so February has 29 days.
    QCOMPARE(f.combo("cboBirthDay")->count(), 29);
}

// Saves a birth month and day without a year, which the rules allow.
void TestRoster::monthWithoutYearAccepted()
{
    RosterFixture f;
    f.open();
    f.type(f.edit("txtFirstName"), "Ann");
    f.type(f.edit("txtLastName"), "Lee");
    // A dropped letter opens the month list without a year.
    f.type(f.edit("txtBirthYear"), "x");
    f.choose(f.combo("cboBirthMonth"), "Feb");
    // No year, so February has 28 days.
    QCOMPARE(f.combo("cboBirthDay")->count(), 28);
    f.choose(f.combo("cboBirthDay"), "28");
    f.choose(f.combo("cboMainPos"), "Coach");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    // Stored with an empty year: "|Feb|28".
    QCOMPARE(f.data.text("SELECT BirthYear || '|' || BirthMonth || '|' || BirthDay FROM tbRoster"),
             QString("|Feb|28"));
}

// Checks where Enter moves the focus: through every field in order when the day list is open, and
// past the day list when it is not.
void TestRoster::enterOrder()
{
    {
    // The first fixture lives in its own block, so it is destroyed before g is built and the two
    // never exist together.
    RosterFixture f;
    f.open();
    // With a year typed and a month chosen the day list is open, and Enter
    // in the month list goes there.
    f.type(f.edit("txtBirthYear"), "1960");
    f.choose(f.combo("cboBirthMonth"), "Mar");
    const QStringList order{"txtFirstName", "txtInitial",  "txtLastName", "txtBirthYear", "cboBirthMonth",
                            "cboBirthDay",  "cboMainPos",  "txtNumber",   "txtAddress1",  "txtAddress2",
                            "txtCity",      "cboState",    "txtZipCode",  "txtAreaCode",  "txtPrefix",
                            "txtExtension", "txtNotes"};
    // Each field is given the focus, and Enter must move it to the next field; the last field is
    // handled after the loop.
    for (int i = 0; i + 1 < order.size(); ++i) {
        f.find(order[i])->setFocus();
        // Sends the key to whatever widget holds the focus, not to the field by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.focusedName(), order[i + 1]);
    }
    // Enter in the notes stays there and adds no line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("txtNotes"));
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString());

    // Enter in the year box reopened the month list without a month.
    QCOMPARE(f.combo("cboBirthMonth")->currentIndex(), -1);
    }
    // A day list not yet opened: Enter in the month list goes on to the
    // main position.
    RosterFixture g;
    g.open();
    // A dropped letter opens the month list, but with no month chosen the day list stays closed.
    g.type(g.edit("txtBirthYear"), "x");
    QVERIFY(!g.combo("cboBirthDay")->isEnabled());
    g.combo("cboBirthMonth")->setFocus();
    // Enter skips the closed day list.
    QTest::keyClick(g.combo("cboBirthMonth"), Qt::Key_Return);
    QCOMPARE(g.focusedName(), QString("cboMainPos"));
}

// Checks a letter key in the month list, then the Enter key in the league list.
void TestRoster::monthListKeys()
{
    {
    RosterFixture f;
    f.open();
    // A full year hands the focus on to the month list.
    f.type(f.edit("txtBirthYear"), "1996");
    QComboBox* month = f.combo("cboBirthMonth");
    QCOMPARE(f.focusedName(), QString("cboBirthMonth"));
    // A letter still picks its month, then the focus moves on.
    QTest::keyClick(month, Qt::Key_F);
    QCOMPARE(month->currentText(), QString("Feb"));
    QCOMPARE(f.focusedName(), QString("cboMainPos"));
    // The day list is built for 1996 and opened.
    QCOMPARE(f.combo("cboBirthDay")->count(), 29);
    QVERIFY(f.combo("cboBirthDay")->isEnabled());
    QVERIFY(f.screen()->RecordChanged);
    }
    // Keys in the league list mean nothing: Enter stays.
    RosterFixture g;
    // No league is chosen, so the league list still holds the focus.
    g.go(shell::kRosters);
    g.combo("cboLeagues")->setFocus();
    QTest::keyClick(g.combo("cboLeagues"), Qt::Key_Return);
    QCOMPARE(g.focusedName(), QString("cboLeagues"));
    // Every button stays off.
    QCOMPARE(g.buttons(), QString("0000"));
}

// Checks which characters each box accepts and where the focus goes once a box is full.
void TestRoster::keyFilters()
{
    RosterFixture f;
    f.open();
    // Name boxes drop '-', '\'' and '~' and keep the letters.
    const QList<std::tuple<const char*, const char*, const char*>> names{
        {"txtFirstName", "Jo-'~e", "Joe"}, {"txtInitial", "~J'", "J"}, {"txtLastName", "O'Ne-il~", "ONeil"}};
    for (const auto& [box, typed, kept] : names) {
        f.type(f.edit(box), typed);
        QCOMPARE(f.edit(box)->text(), QString(kept));
    }
    // Digit boxes: letters swallowed; a full box hands on to the next field.
    const QList<std::tuple<const char*, const char*, const char*>> digits{
        {"txtNumber", "1a2", "txtAddress1"},     {"txtZipCode", "4540z2", "txtAreaCode"},
        {"txtAreaCode", "93-7", "txtPrefix"},    {"txtPrefix", "555", "txtExtension"},
        {"txtExtension", "12.34", "txtNotes"},   {"txtBirthYear", "19 60", "cboBirthMonth"}};
    for (const auto& [box, typed, next] : digits) {
        f.type(f.edit(box), typed);
        QString only = QString(typed);
        // The expected text is what was typed with every non-digit removed; for example "4540z2"
        // becomes "45402".
        only.remove(QRegularExpression("[^0-9]"));
        QCOMPARE(f.edit(box)->text(), only);
        QCOMPARE(f.focusedName(), QString(next));
    }
    // No box changes the case of what is typed.
    f.edit("txtCity")->clear();
    // Mixed case is kept exactly as typed.
    f.type(f.edit("txtCity"), "eL pASO");
    QCOMPARE(f.edit("txtCity")->text(), QString("eL pASO"));
}

// Checks that adding the team's first player, with a played game on the schedule, turns on more
// navigation targets and the players report menu, and that deleting him turns them off again.
void TestRoster::navigationFollowsAdd()
{
    RosterFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('Western', 'Park')"));
    // A schedule row with runs recorded, which the test's comment treats as a played game.
    QVERIFY(f.data.exec("INSERT INTO tbSchedule (League, Team, Game, Field, RunsFor, RunsAgainst) VALUES "
                        "('Western', 'Tigers', 'g', 'Park', '05', '03')"));
    f.open();
    // The navigation state as a string of flags, one per target.
    QCOMPARE(f.navigation(), QString("111011000"));
    // With no player yet, the players report menu is off.
    QVERIFY(!f.screen()->reportMenu(shell::kMenuPlayers)->isEnabled());
    f.type(f.edit("txtFirstName"), "Ann");
    f.type(f.edit("txtLastName"), "Lee");
    f.choose(f.combo("cboMainPos"), "Pitcher");
    f.click(0);
    // A team with a player and a played game opens the statistics screens.
    QCOMPARE(f.navigation(), QString("111011111"));
    QVERIFY(f.screen()->reportMenu(shell::kMenuPlayers)->isEnabled());
    QVERIFY(f.pick("Lee, Ann "));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    // Deleting the only player turns them off again.
    QCOMPARE(f.navigation(), QString("111011000"));
}

// Checks that every control has an accessible name and a caption label, and checks the screen
// heading.
void TestRoster::everyControlNamed()
{
    RosterFixture f;
    f.go(shell::kRosters);
    QStringList controls = kFields;
    controls << "cboLeagues" << "cboTeam";
    // Every entry control and both lists must have a non-empty accessible name.
    for (const QString& name : controls)
        QVERIFY2(!f.find(name)->accessibleName().isEmpty(), qPrintable(name));
    QStringList captions;
    // Only labels with a buddy count as captions.
    for (QLabel* l : f.screen()->findChildren<QLabel*>())
        if (l->buddy())
            captions << l->text();
    // Captions must match exactly, including the trailing blank of "Last ".
    for (const char* c : {"League Name", "Team Name", "Name/First", "Initial", "Last ", "Year", "Month", "Day",
                          "Main Position", "Number", "Address", "City", "State", "Zip Code", "Telephone",
                          "Notes"})
        QVERIFY2(captions.contains(c), c);
    // The heading label is found by its object name.
    QCOMPARE(f.screen()->findChild<QLabel*>("lblHeading")->text(), QString("Roster Information"));
}

VELMORA_TEST_SUITE(TestRoster)
#include "tst_roster.moc"
