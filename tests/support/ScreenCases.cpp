/*
 * Describes each data-entry screen as a ScreenCase: how to seed its table and open it, which
 * records it should list, and which control values make a valid entry, a duplicate or a refused
 * edit. Each case also holds RequiredCase rows that pair entered values with the control and
 * message expected to refuse them, or with the text the stored row should read back as. The
 * builders run once, inside screenCases, whose static list findScreenCase searches by name. put
 * drives the widgets the way a person would, typing into boxes, pasting notes, clicking buttons
 * and picking or typing list entries, so each screen's own checks see the input.
 */
#include "support/ScreenCases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "shell/ModCommon.h"
#include "store/GameText.h"
#include "support/ScreenFixture.h"
#include "support/StatisticsFixture.h"
#include "support/TestDatabase.h"

using namespace velmora::domain;

namespace velmora::test {

namespace {

// lengthMessage(5) gives the text ending "must\nbe 5 characters long..."; the line break and the
// dots are part of the expected message and must match the screen's text exactly.
QString lengthMessage(int n)
{
    return QStringLiteral("Information required for this field must\nbe %1 characters long...").arg(n);
}

// The range is inclusive: the Roster rows refuse 1849 and 2051 and store 1850 and 2050.
const QString kBirthYearRange = QStringLiteral("Birth year must be between\nthe years 1850 and 2050 ....");

ScreenCase leagueCase()
{
    ScreenCase c;
    c.name = QStringLiteral("League");
    c.index = shell::kLeagues;
    c.form = QStringLiteral("frmLeague");
    c.heading = QStringLiteral("League Information");
    c.listName = QStringLiteral("lstLeagues");
    c.table = QStringLiteral("tbLeague");
    // Eastern has an address and notes while Western's are empty, so the two records differ;
    // firstShows and secondShows read their cities, Ames and Reno.
    c.seed = [](TestDatabase& d) {
        d.exec("INSERT INTO tbLeague (League, Address1, City, State, Innings, Notes) VALUES "
               "('Eastern', '1 East St', 'Ames', 'Iowa', '09', 'Some notes'), "
               "('Western', '', 'Reno', 'Nevada', '07', '')");
    };
    c.first = QStringLiteral("Eastern");
    c.second = QStringLiteral("Western");
    // Leagues have no parent to pick, so nothing needs choosing before the list fills.
    c.open = [](ScreenFixture&) {};
    c.touch = {"txtAddress1", "1 Main St"};
    // The name is typed in lower case, and validEntry expects it listed exactly as typed,
    // "northern".
    c.valid = {{"txtLeague", "northern"}, {"cboInnings", "09"}};
    c.validEntry = QStringLiteral("northern");
    c.duplicateOfFirst = {{"txtLeague", "Eastern"}};
    // Differs from the first league only in letter case.
    c.caseVariantOfFirst = {{"txtLeague", "EASTERN"}};
    c.firstShows = {"txtCity", "Ames"};
    c.secondShows = {"txtCity", "Reno"};
    c.change = {"txtPresident", "Pat Doe"};
    c.changedSql = QStringLiteral("SELECT President FROM tbLeague WHERE League = 'Eastern'");
    c.emptiedRequired = QStringLiteral("txtLeague");
    c.dumpSql = QStringLiteral("SELECT * FROM tbLeague ORDER BY League");
    // Only rows added by a case are selected, leaving out the two seeded leagues. The required
    // rows' stored text lists these columns in order separated by '|': "A|||05" is League A, empty
    // City and State, Innings 05.
    c.storedSql = QStringLiteral(
        "SELECT League, City, State, Innings FROM tbLeague WHERE League NOT IN ('Eastern', 'Western')");
    const QString req = kRequired;
    // The rows fix both the rules and the order of checks. A city without a state is refused,
    // while a state without a city is stored. "no name checked first" leaves state and innings
    // unset too, yet the name is the control reported.
    c.required = {
        {"name and innings only", {{"txtLeague", "A"}, {"cboInnings", "05"}}, "", "", "A|||05"},
        {"no name", {{"txtCity", "Dayton"}, {"cboState", "Ohio"}, {"cboInnings", "05"}}, "txtLeague", req, ""},
        {"blank name", {{"txtLeague", "   "}, {"cboInnings", "05"}}, "txtLeague", req, ""},
        {"city without state", {{"txtLeague", "A"}, {"txtCity", "Dayton"}, {"cboInnings", "05"}}, "cboState",
         req, ""},
        {"state without city", {{"txtLeague", "A"}, {"cboState", "Ohio"}, {"cboInnings", "05"}}, "", "",
         "A||Ohio|05"},
        {"no innings", {{"txtLeague", "A"}}, "cboInnings", req, ""},
        {"no name checked first", {{"txtCity", "Dayton"}}, "txtLeague", req, ""},
    };
    c.keepsInputOnReturn = false;
    c.elsewhere = shell::kTeams;
    c.navigationOnArrival = QStringLiteral("011000000");
    // Pairs each text box with a tbLeague column; the three telephone boxes are paired with no
    // column.
    c.sizedBoxes = {{"txtLeague", "League"},       {"txtPresident", "President"}, {"txtAddress1", "Address1"},
                    {"txtAddress2", "Address2"},   {"txtCity", "City"},           {"txtZipCode", "ZipCode"},
                    {"txtAreaCode", ""},           {"txtPrefix", ""},             {"txtExtension", ""}};
    c.focusOnLoad = QStringLiteral("txtLeague");
    c.focusAfterClear = QStringLiteral("txtLeague");
    return c;
}

ScreenCase teamCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Team");
    c.index = shell::kTeams;
    c.form = QStringLiteral("frmTeam");
    c.heading = QStringLiteral("Team Information");
    c.listName = QStringLiteral("lstTeams");
    c.table = QStringLiteral("tbTeam");
    c.seed = [](TestDatabase& d) {
        d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09'), ('West', '09')");
        // West also has a team named Bears, so the East pick in open must keep it off the list,
        // while Bears stays unique within the listed league.
        d.exec("INSERT INTO tbTeam (League, Team, Manager, City, State, Notes) VALUES "
               "('East', 'Bears', 'Pat', 'Ames', 'Iowa', 'Some notes'), "
               "('East', 'Wolves', '', 'Reno', 'Nevada', ''), "
               "('West', 'Bears', '', 'Yuma', 'Arizona', '')");
    };
    c.first = QStringLiteral("Bears");
    c.second = QStringLiteral("Wolves");
    // Choosing East is what fills the list; only East's Bears and Wolves should show.
    c.open = [](ScreenFixture& f) { f.choose(f.combo("cboLeagues"), "East"); };
    c.touch = {"txtManager", "Pat"};
    c.valid = {{"txtTeam", "lions"}, {"txtCity", "Ames"}, {"cboState", "Iowa"}};
    c.validEntry = QStringLiteral("lions");
    c.duplicateOfFirst = {{"txtTeam", "Bears"}};
    c.caseVariantOfFirst = {{"txtTeam", "BEARS"}};
    c.firstShows = {"txtTeam", "Bears"};
    c.secondShows = {"txtTeam", "Wolves"};
    c.change = {"txtCity", "Dayton"};
    c.changedSql = QStringLiteral("SELECT City FROM tbTeam WHERE League = 'East' AND Team = 'Bears'");
    c.emptiedRequired = QStringLiteral("txtCity");
    c.dumpSql = QStringLiteral("SELECT * FROM tbTeam ORDER BY League, Team");
    c.storedSql = QStringLiteral(
        "SELECT League, Team, Manager, City, State FROM tbTeam WHERE Team NOT IN ('Bears', 'Wolves')");
    const QString req = kRequired;
    // The stored rows carry Manager "Pat", which none of these rows sets; it matches c.touch. A
    // state typed outside the list, "Atlantis", is stored, while a blank typed state is refused.
    // With nothing entered, the team is reported before the city, and the city before the state.
    c.required = {
        {"all three", {{"txtTeam", "Lions"}, {"txtCity", "Ames"}, {"cboState", "Iowa"}}, "", "",
         "East|Lions|Pat|Ames|Iowa"},
        {"no team", {{"txtCity", "Ames"}, {"cboState", "Iowa"}}, "txtTeam", req, ""},
        {"blank team", {{"txtTeam", "   "}, {"txtCity", "Ames"}, {"cboState", "Iowa"}}, "txtTeam", req, ""},
        {"no city", {{"txtTeam", "Lions"}, {"cboState", "Iowa"}}, "txtCity", req, ""},
        {"blank city", {{"txtTeam", "Lions"}, {"txtCity", "  "}, {"cboState", "Iowa"}}, "txtCity", req, ""},
        {"no state", {{"txtTeam", "Lions"}, {"txtCity", "Ames"}}, "cboState", req, ""},
        {"blank typed state", {{"txtTeam", "Lions"}, {"txtCity", "Ames"}, {"cboState", "  "}}, "cboState",
         req, ""},
        {"typed state", {{"txtTeam", "Lions"}, {"txtCity", "Ames"}, {"cboState", "Atlantis"}}, "", "",
         "East|Lions|Pat|Ames|Atlantis"},
        {"team before city", {}, "txtTeam", req, ""},
        {"city before state", {{"txtTeam", "Lions"}}, "txtCity", req, ""},
    };
    c.elsewhere = shell::kLeagues;
    c.offeredOnArrival = QStringList{"East", "West"};
    c.navigationOnArrival = QStringLiteral("101100000");
    c.sizedBoxes = {{"txtTeam", "Team"},         {"txtManager", "Manager"}, {"txtAddress1", "Address1"},
                    {"txtAddress2", "Address2"}, {"txtCity", "City"},       {"txtZipCode", "ZipCode"},
                    {"txtSponsor", "Sponsor"},   {"txtAreaCode", ""},       {"txtPrefix", ""},
                    {"txtExtension", ""}};
    c.focusOnLoad = QStringLiteral("txtTeam");
    c.spokenNames = {{"txtTeam", "Team Name"}, {"txtAddress2", "Manager/Team Address line 2"},
                     {"txtPrefix", "Telephone prefix"}};
    c.focusAfterClear = QStringLiteral("txtTeam");
    return c;
}

ScreenCase fieldCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Field");
    c.index = shell::kFields;
    c.form = QStringLiteral("frmField");
    c.heading = QStringLiteral("Field Information");
    c.listName = QStringLiteral("lstFields");
    c.table = QStringLiteral("tbFields");
    c.seed = [](TestDatabase& d) {
        d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09'), ('West', '09')");
        // Like the Team seed, West has its own Park, so the East pick must hide it.
        d.exec("INSERT INTO tbFields (League, Field, Address1, City, State, Notes) VALUES "
               "('East', 'Park', 'A1', 'Ames', 'Iowa', 'Some notes'), "
               "('East', 'Yard', '', 'Reno', 'Nevada', ''), "
               "('West', 'Park', '', 'Yuma', 'Arizona', '')");
    };
    c.first = QStringLiteral("Park");
    c.second = QStringLiteral("Yard");
    c.open = [](ScreenFixture& f) { f.choose(f.combo("cboLeagues"), "East"); };
    c.touch = {"txtAddress1", "1 Main St"};
    c.valid = {{"txtField", "quarry"}, {"txtCity", "Ames"}, {"cboState", "Iowa"}};
    c.validEntry = QStringLiteral("quarry");
    c.duplicateOfFirst = {{"txtField", "Park"}};
    c.caseVariantOfFirst = {{"txtField", "PARK"}};
    c.firstShows = {"txtField", "Park"};
    c.secondShows = {"txtField", "Yard"};
    c.change = {"txtCity", "Albia"};
    c.changedSql = QStringLiteral("SELECT City FROM tbFields WHERE League = 'East' AND Field = 'Park'");
    c.emptiedRequired = QStringLiteral("txtCity");
    c.dumpSql = QStringLiteral("SELECT * FROM tbFields ORDER BY League, Field");
    c.storedSql = QStringLiteral(
        "SELECT League, Field, Address1, City, State FROM tbFields WHERE Field NOT IN ('Park', 'Yard')");
    const QString req = kRequired;
    // Address1 "1 Main St" in the stored rows comes from c.touch, not from the rows' own values.
    // The checks run field, then city, then state, and a typed state outside the list is accepted.
    c.required = {
        {"all three", {{"txtField", "Meadow"}, {"txtCity", "Ames"}, {"cboState", "Iowa"}}, "", "",
         "East|Meadow|1 Main St|Ames|Iowa"},
        {"no field", {{"txtCity", "Ames"}, {"cboState", "Iowa"}}, "txtField", req, ""},
        {"blank field", {{"txtField", "  "}, {"txtCity", "Ames"}, {"cboState", "Iowa"}}, "txtField", req, ""},
        {"name but no city", {{"txtField", "Meadow"}, {"cboState", "Iowa"}}, "txtCity", req, ""},
        {"blank city", {{"txtField", "Meadow"}, {"txtCity", " "}, {"cboState", "Iowa"}}, "txtCity", req, ""},
        {"city but no state", {{"txtField", "Meadow"}, {"txtCity", "Ames"}}, "cboState", req, ""},
        {"blank typed state", {{"txtField", "Meadow"}, {"txtCity", "Ames"}, {"cboState", "   "}}, "cboState",
         req, ""},
        {"typed state", {{"txtField", "Meadow"}, {"txtCity", "Ames"}, {"cboState", "Atlantis"}}, "", "",
         "East|Meadow|1 Main St|Ames|Atlantis"},
        {"field before city", {}, "txtField", req, ""},
        {"city before state", {{"txtField", "Meadow"}}, "txtCity", req, ""},
    };
    c.elsewhere = shell::kLeagues;
    c.offeredOnArrival = QStringList{"East", "West"};
    c.navigationOnArrival = QStringLiteral("110000000");
    c.sizedBoxes = {{"txtField", "Field"}, {"txtAddress1", "Address1"}, {"txtAddress2", "Address2"},
                    {"txtCity", "City"}};
    c.focusOnLoad = QStringLiteral("txtField");
    c.spokenNames = {{"txtField", "Field Name"}, {"txtAddress1", "Field Address"}};
    c.focusAfterClear = QStringLiteral("txtField");
    return c;
}

// The Roster screen's checks are typed as a person fills the screen: names,
// the birth date, the position, the zip code, the telephone.
RequiredCase rosterRow(const char* name, const QString& first, const QString& last, const QString& year,
                       const QString& month, const QString& day, const QString& position,
                       const QString& zip, const QString& phone, const QString& failing,
                       const QString& message)
{
    // Controls whose value is empty are never put, so an empty argument means untouched, while a
    // blank such as "  " is still typed.
    RequiredCase r{QString::fromLatin1(name), {}, failing, message, {}};
    // phone must hold two '|' separators ("||" when there is no telephone), since parts[1] and
    // parts[2] are read without a size check.
    const QStringList parts = phone.split(QLatin1Char('|'));
    const QList<Entry> all{{"txtFirstName", first}, {"txtLastName", last},    {"txtBirthYear", year},
                           {"cboBirthMonth", month}, {"cboBirthDay", day},    {"cboMainPos", position},
                           {"txtZipCode", zip},      {"txtAreaCode", parts[0]}, {"txtPrefix", parts[1]},
                           {"txtExtension", parts[2]}};
    for (const Entry& e : all)
        if (!e.value.isEmpty())
            r.values << e;
    // Matches storedSql's BirthYear || BirthMonth || BirthDay: "1850", "Mar", "04" expect
    // "1850Mar04". A passing row without a birth date expects empty text.
    if (failing.isEmpty())
        r.stored = year + month + day;
    return r;
}

ScreenCase rosterCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Roster");
    c.index = shell::kRosters;
    c.form = QStringLiteral("frmRoster");
    c.heading = QStringLiteral("Roster Information");
    c.listName = QStringLiteral("lstPlayer");
    c.table = QStringLiteral("tbRoster");
    c.seed = [](TestDatabase& d) {
        d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Western', '09'), ('Eastern', '09')");
        d.exec("INSERT INTO tbTeam (League, Team) VALUES ('Western', 'Tigers'), ('Western', 'Lions')");
        // Cobb is on both the Tigers and the Lions; open picks Tigers, so only the two Tigers
        // players should list. The seeded Player keys show the form "Last, First Initial", with a
        // trailing space when the initial is empty.
        d.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, City, MainPos, "
               "Notes) VALUES "
               "('Western', 'Tigers', 'Cobb, Ty ', 'Ty', '', 'Cobb', 'Detroit', 'Center Field', 'Notes'), "
               "('Western', 'Tigers', 'Ruth, George H', 'George', 'H', 'Ruth', 'Baltimore', 'Right Field', ''), "
               "('Western', 'Lions', 'Cobb, Ty ', 'Ty', '', 'Cobb', '', 'Pitcher', '')");
    };
    c.first = QStringLiteral("Cobb, Ty ");
    c.second = QStringLiteral("Ruth, George H");
    c.open = [](ScreenFixture& f) {
        f.choose(f.combo("cboLeagues"), "Western");
        f.choose(f.combo("cboTeam"), "Tigers");
    };
    c.touch = {"txtNumber", "7"};
    c.valid = {{"txtFirstName", "ann"}, {"txtLastName", "lee"}, {"cboMainPos", "Pitcher"}};
    // Typing "ann" and "lee" is expected to list as "lee, ann ": last name, comma, first name,
    // space and the empty initial, kept in the case typed.
    c.validEntry = QStringLiteral("lee, ann ");
    // The initial is put as empty on purpose, so the built key equals "Cobb, Ty " exactly.
    c.duplicateOfFirst = {{"txtFirstName", "Ty"}, {"txtInitial", ""}, {"txtLastName", "Cobb"}};
    c.caseVariantOfFirst = {{"txtFirstName", "TY"}, {"txtInitial", ""}, {"txtLastName", "cobb"}};
    c.firstShows = {"txtFirstName", "Ty"};
    c.secondShows = {"txtFirstName", "George"};
    c.change = {"txtCity", "Reno"};
    c.changedSql = QStringLiteral(
        "SELECT City FROM tbRoster WHERE League = 'Western' AND Team = 'Tigers' AND Player = 'Cobb, Ty '");
    c.emptiedRequired = QStringLiteral("txtLastName");
    c.dumpSql = QStringLiteral("SELECT * FROM tbRoster ORDER BY League, Team, Player");
    c.storedSql = QStringLiteral("SELECT BirthYear || BirthMonth || BirthDay FROM tbRoster "
                                 "WHERE Player NOT IN ('Cobb, Ty ', 'Ruth, George H')");
    const QString req = kRequired;
    // The order of checks follows from the rows. "no first name" also has a short zip and area
    // code, yet the first name is reported. "zip of four digits" with area code "1" reports the
    // zip. "area code only" has a three-digit year but reports the prefix, so the telephone is
    // checked before the year's length. "prefix only" reports the missing area code.
    c.required = {
        rosterRow("first name, last name and position only", "Ann", "Lee", "", "", "", "Pitcher", "", "||",
                  "", ""),
        rosterRow("no first name", "", "Lee", "1960", "", "", "", "123", "1||", "txtFirstName", req),
        rosterRow("blank first name", "  ", "Lee", "", "", "", "Pitcher", "", "||", "txtFirstName", req),
        rosterRow("no last name", "Ann", "", "1960", "", "", "", "", "||", "txtLastName", req),
        rosterRow("year without month", "Ann", "Lee", "1960", "", "", "", "123", "||", "cboBirthMonth", req),
        rosterRow("month without day", "Ann", "Lee", "1960", "Mar", "", "", "", "||", "cboBirthDay", req),
        rosterRow("no position", "Ann", "Lee", "1960", "Mar", "04", "", "123", "||", "cboMainPos", req),
        rosterRow("zip of four digits", "Ann", "Lee", "", "", "", "Pitcher", "4540", "1||", "txtZipCode",
                  lengthMessage(5)),
        rosterRow("zip of five digits", "Ann", "Lee", "", "", "", "Pitcher", "45402", "||", "", ""),
        rosterRow("area code only", "Ann", "Lee", "196", "Mar", "04", "Pitcher", "", "937||", "txtPrefix",
                  lengthMessage(3)),
        rosterRow("short area code", "Ann", "Lee", "", "", "", "Pitcher", "", "93|555|1234", "txtAreaCode",
                  lengthMessage(3)),
        rosterRow("prefix only", "Ann", "Lee", "", "", "", "Pitcher", "", "|555|", "txtAreaCode",
                  lengthMessage(3)),
        rosterRow("short extension", "Ann", "Lee", "", "", "", "Pitcher", "", "937|555|123", "txtExtension",
                  lengthMessage(4)),
        rosterRow("full telephone", "Ann", "Lee", "", "", "", "Pitcher", "", "937|555|1234", "", ""),
        rosterRow("three-digit year", "Ann", "Lee", "196", "Mar", "04", "Pitcher", "", "||", "txtBirthYear",
                  lengthMessage(4)),
        rosterRow("1849", "Ann", "Lee", "1849", "Mar", "04", "Pitcher", "", "||", "txtBirthYear",
                  kBirthYearRange),
        rosterRow("2051", "Ann", "Lee", "2051", "Mar", "04", "Pitcher", "", "||", "txtBirthYear",
                  kBirthYearRange),
        rosterRow("1850", "Ann", "Lee", "1850", "Mar", "04", "Pitcher", "", "||", "", ""),
        rosterRow("2050", "Ann", "Lee", "2050", "Dec", "31", "Pitcher", "", "||", "", ""),
    };
    c.elsewhere = shell::kLeagues;
    // Eastern has no team and is not offered.
    c.offeredOnArrival = QStringList{"Western"};
    c.navigationOnArrival = QStringLiteral("111000000");
    c.sizedBoxes = {{"txtFirstName", "FirstName"}, {"txtInitial", "Initial"},    {"txtLastName", "LastName"},
                    {"txtAddress1", "Address1"},   {"txtAddress2", "Address2"},  {"txtCity", "City"},
                    {"txtZipCode", "ZipCode"},     {"txtNumber", "Number"},      {"txtBirthYear", "BirthYear"},
                    {"txtAreaCode", ""},           {"txtPrefix", ""},            {"txtExtension", ""}};
    c.focusOnLoad = QStringLiteral("txtFirstName");
    c.spokenNames = {{"txtFirstName", "First name"}, {"txtLastName", "Last name"},
                     {"cboBirthMonth", "Birth month"}, {"txtNumber", "Number"},
                     {"cboState", "State"}, {"txtExtension", "Telephone extension"}};
    c.focusAfterClear = QStringLiteral("txtFirstName");
    return c;
}

// --- the Schedule and Results screens -------------------------------------

// One team's row of a game, with every column as the Schedule screen
// writes it.
void insertGameRow(TestDatabase& d, const QString& league, const QString& team, const QString& game,
                   const QString& field, const QString& side, const QString& runsFor,
                   const QString& runsAgainst, const QString& notes, const QString& notesII)
{
    // The opponent and the date and time columns are taken apart from the game text, so game must
    // be in GameText's form. Side and runs are stored as the text passed.
    const store::GameText g(game);
    d.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, AmPm, "
           "HomeVisitors, Date, Time, RunsFor, RunsAgainst, Notes, NotesII) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {league, team, game, g.opponent(), field, g.year(), g.month(), g.day(), g.hour(), g.minute(), g.ampm(),
            side, g.dateValue(), g.timeValue(), runsFor, runsAgainst, notes, notesII});
}

// A league of three teams and two fields, with the Bears' two games (and
// the other teams' rows of them); a second league with its own Bears.
void seedGames(TestDatabase& d, const QString& firstRuns, const QString& firstNotesII)
{
    d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09'), ('West', '09')");
    d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park'), ('East', 'Yard'), ('West', 'Park')");
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Bears'), ('East', 'Tigers'), ('East', 'Wolves'), "
           "('West', 'Bears')");
    // firstRuns holds four characters, team runs then opponent runs. "0201" gives RunsFor "02" and
    // RunsAgainst "01" on the Bears' row, and the reverse on the Tigers' row.
    const QString runsFor = firstRuns.left(2);
    const QString runsAgainst = firstRuns.right(2);
    insertGameRow(d, "East", "Bears", "1997-Jun-15,07:30 PM,Tigers", "Park", "Home", runsFor, runsAgainst,
                  "Opening day", firstNotesII);
    insertGameRow(d, "East", "Tigers", "1997-Jun-15,07:30 PM,Bears", "Park", "Visitors", runsAgainst, runsFor, "",
                  "Seen from the Tigers");
    // The second game stays 00 to 00 in both rows whatever firstRuns is.
    insertGameRow(d, "East", "Bears", "1997-Jul-04,01:05 PM,Wolves", "Yard", "Visitors", "00", "00", "",
                  "Holiday crowd");
    insertGameRow(d, "East", "Wolves", "1997-Jul-04,01:05 PM,Bears", "Yard", "Home", "00", "00", "", "");
}

// The Schedule screen's checks are made on a whole game as a person types
// it: opponent, field, year, month, day, hour, minute, AM or PM and side.
RequiredCase scheduleRow(const char* name, const QStringList& game, const QString& failing, const QString& message)
{
    // The order must match the nine items built by scheduleCase's game lambda; game.at(i) needs at
    // least nine items.
    static const char* const controls[] = {"cboOpponent", "cboField", "txtGameYear", "cboGameMonth", "cboGameDay",
                                           "cboHour",     "cboMinute", "cboAmPm",     "cboHomeVisitors"};
    RequiredCase r{QString::fromLatin1(name), {}, failing, message, {}};
    for (int i = 0; i < 9; ++i)
        if (!game.at(i).isEmpty())
            r.values << Entry{QString::fromLatin1(controls[i]), game.at(i)};
    // Matches storedSql's columns Game, Opponent, Field, HomeVisitors and Notes. "a whole game"
    // expects "1998-Apr-10,06:00 PM,Comets|Comets|Yard|Visitors|Bring bats", where the notes come
    // from c.touch.
    if (failing.isEmpty())
        r.stored = store::GameText::fromParts(game[2], game[3], game[4], game[5], game[6], game[7], game[0]).text()
                   + '|' + game[0] + '|' + game[1] + '|' + game[8] + "|Bring bats";
    return r;
}

// The same key as the Bears' first row in seedGames; changedSql, storedSql and the Results case
// depend on the two agreeing.
const QString kFirstGame = QStringLiteral("1997-Jun-15,07:30 PM,Tigers");
const QString kSecondGame = QStringLiteral("1997-Jul-04,01:05 PM,Wolves");
// Inclusive like the birth years: 1849 and 2051 are refused, 1850 and 2050 stored.
const QString kGameYearRange = QStringLiteral("Game year must be between\nthe years 1850 and 2050 ....");

ScreenCase scheduleCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Schedule");
    c.index = shell::kSchedules;
    c.form = QStringLiteral("frmSchedule");
    c.heading = QStringLiteral("Schedule Information");
    c.listName = QStringLiteral("lstGame");
    c.table = QStringLiteral("tbSchedule");
    // "0000" and no NotesII leave both Bears games unplayed.
    c.seed = [](TestDatabase& d) { seedGames(d, "0000", ""); };
    c.first = kFirstGame;
    c.second = kSecondGame;
    c.open = [](ScreenFixture& f) {
        f.choose(f.combo("cboLeagues"), "East");
        f.choose(f.combo("cboTeam"), "Bears");
    };
    c.touch = {"txtNotes", "Bring bats"};
    c.valid = {{"cboOpponent", "Wolves"}, {"cboField", "Park"},  {"txtGameYear", "1997"},
               {"cboGameMonth", "Jun"},  {"cboGameDay", "20"}, {"cboHour", "07"},
               {"cboMinute", "30"},       {"cboAmPm", "PM"},     {"cboHomeVisitors", "Home"}};
    // Games are listed by date and time.
    c.validEntry = QStringLiteral("1997-Jun-20,07:30 PM,Wolves");
    // Only the opponent and the date of the Tigers game are put; hour, minute and side are left as
    // the screen has them.
    c.duplicateOfFirst = {{"cboOpponent", "Tigers"}, {"txtGameYear", "1997"}, {"cboGameMonth", "Jun"},
                          {"cboGameDay", "15"}};
    c.caseVariantOfFirst = {{"cboOpponent", "TIGERS"}, {"txtGameYear", "1997"}, {"cboGameMonth", "Jun"},
                            {"cboGameDay", "15"}};
    // This screen has its own duplicate text in place of the other screens' message.
    c.duplicateMessage = QStringLiteral("Team has previously scheduled game for this time.\nCannot ADD to data base.");
    c.firstShows = {"cboOpponent", "Tigers"};
    c.secondShows = {"cboOpponent", "Wolves"};
    c.change = {"txtNotes", "Rain date Jun 16"};
    c.changedSql = QStringLiteral("SELECT Notes FROM tbSchedule WHERE League = 'East' AND Team = 'Bears' AND Game = '")
                   + kFirstGame + "'";
    // Nothing required can be emptied on a picked game: only its notes
    // can be changed.
    c.dumpSql = QStringLiteral("SELECT * FROM tbSchedule ORDER BY League, Team, Game");
    // Restricted to the East Bears' rows other than the two seeded games, so the Tigers' and
    // Wolves' mirror rows are never read.
    c.storedSql = QStringLiteral("SELECT Game, Opponent, Field, HomeVisitors, Notes FROM tbSchedule "
                                 "WHERE League = 'East' AND Team = 'Bears' AND Game NOT IN ('")
                  + kFirstGame + "', '" + kSecondGame + "')";
    const QString req = kRequired;
    const auto game = [](const QString& opponent, const QString& field, const QString& year, const QString& month,
                         const QString& day, const QString& hour, const QString& minute, const QString& ampm,
                         const QString& side) {
        return QStringList{opponent, field, year, month, day, hour, minute, ampm, side};
    };
    // "nothing but the notes" reports the opponent first. "required before the year's length" has
    // a three-digit year and no side, and reports the side, so presence is checked before the
    // year's length. The last three rows show the year bounds are inclusive and that 29 February
    // of a leap year is accepted.
    c.required = {
        scheduleRow("a whole game", game("Comets", "Yard", "1998", "Apr", "10", "06", "00", "PM", "Visitors"), "", ""),
        scheduleRow("nothing but the notes", game("", "", "", "", "", "", "", "", ""), "cboOpponent", req),
        scheduleRow("no opponent", game("", "Park", "1998", "Apr", "10", "06", "00", "PM", "Home"), "cboOpponent", req),
        scheduleRow("blank opponent", game("  ", "Park", "1998", "Apr", "10", "06", "00", "PM", "Home"), "cboOpponent",
                    req),
        scheduleRow("no field", game("Tigers", "", "1998", "Apr", "10", "06", "00", "PM", "Home"), "cboField", req),
        scheduleRow("no date", game("Tigers", "Park", "", "", "", "06", "00", "PM", "Home"), "txtGameYear", req),
        scheduleRow("year without month", game("Tigers", "Park", "1998", "", "", "06", "00", "PM", "Home"),
                    "cboGameMonth", req),
        scheduleRow("month without day", game("Tigers", "Park", "1998", "Apr", "", "06", "00", "PM", "Home"),
                    "cboGameDay", req),
        scheduleRow("no hour", game("Tigers", "Park", "1998", "Apr", "10", "", "00", "PM", "Home"), "cboHour", req),
        scheduleRow("no minute", game("Tigers", "Park", "1998", "Apr", "10", "06", "", "PM", "Home"), "cboMinute", req),
        scheduleRow("no AM or PM", game("Tigers", "Park", "1998", "Apr", "10", "06", "00", "", "Home"), "cboAmPm", req),
        scheduleRow("no side", game("Tigers", "Park", "1998", "Apr", "10", "06", "00", "PM", ""), "cboHomeVisitors",
                    req),
        scheduleRow("required before the year's length", game("Tigers", "Park", "199", "Apr", "10", "06", "00", "PM", ""),
                    "cboHomeVisitors", req),
        scheduleRow("three-digit year", game("Tigers", "Park", "199", "Apr", "10", "06", "00", "PM", "Home"),
                    "txtGameYear", lengthMessage(4)),
        scheduleRow("1849", game("Tigers", "Park", "1849", "Apr", "10", "06", "00", "PM", "Home"), "txtGameYear",
                    kGameYearRange),
        scheduleRow("2051", game("Tigers", "Park", "2051", "Apr", "10", "06", "00", "PM", "Home"), "txtGameYear",
                    kGameYearRange),
        scheduleRow("1850", game("Tigers", "Park", "1850", "May", "01", "01", "00", "AM", "Home"), "", ""),
        scheduleRow("2050", game("Wolves", "Yard", "2050", "Dec", "31", "12", "59", "PM", "Visitors"), "", ""),
        scheduleRow("29 February 1996", game("Tigers", "Park", "1996", "Feb", "29", "02", "15", "PM", "Home"), "", ""),
    };
    c.offersSave = false;
    c.elsewhere = shell::kResults;
    c.keyEditable = false;
    c.sampleList = QStringLiteral("cboOpponent");
    c.sampleBox = QStringLiteral("txtGameYear");
    c.sampleText = QStringLiteral("1997");
    c.offeredOnArrival = QStringList{"East", "West"};
    c.navigationOnArrival = QStringLiteral("111101000");
    c.sizedBoxes = {{"txtGameYear", "Year"}, {"cboOpponent", "Opponent"}};
    c.focusAfterClear = QStringLiteral("cboOpponent");
    // Focus starts on the notes after loading but returns to the opponent after clearing.
    c.focusOnLoad = QStringLiteral("txtNotes");
    c.spokenNames = {{"cboOpponent", "Opponent"}, {"txtGameYear", "Game year"}, {"cboHour", "Game hour"},
                     {"cboAmPm", "AM / PM"}, {"cboHomeVisitors", "Home/Visitors"}};
    return c;
}

ScreenCase resultsCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Results");
    c.index = shell::kResults;
    c.form = QStringLiteral("frmResults");
    c.heading = QStringLiteral("Results");
    c.listName = QStringLiteral("lstGame");
    c.table = QStringLiteral("tbSchedule");
    // "0201" scores the first game 02 to 01 for the Bears (01 to 02 on the Tigers' row), and its
    // NotesII "Rain delay" is what firstShows reads.
    c.seed = [](TestDatabase& d) { seedGames(d, "0201", "Rain delay"); };
    c.first = kFirstGame;
    c.second = kSecondGame;
    c.open = [](ScreenFixture& f) {
        f.choose(f.combo("cboLeagues"), "East");
        f.choose(f.combo("cboTeam"), "Bears");
    };
    // The score of the first game is entered anew.
    c.startNew = [](ScreenFixture& f) {
        // A missing first game fails the running test at this line, since nothing later can work
        // without it.
        if (!f.pick(kFirstGame))
            QTest::qFail("the first game is not listed", __FILE__, __LINE__);
    };
    c.touch = {"cboRunsFor", "05"};
    c.valid = {{"cboRunsAgainst", "03"}, {"txtNotesII", "Called after eight innings"}};
    c.firstShows = {"txtNotesII", "Rain delay"};
    c.secondShows = {"txtNotesII", "Holiday crowd"};
    c.change = {"cboRunsFor", "07"};
    c.changedSql = QStringLiteral("SELECT RunsFor FROM tbSchedule WHERE League = 'East' AND Team = 'Bears' AND Game = '")
                   + kFirstGame + "'";
    c.dumpSql = QStringLiteral("SELECT * FROM tbSchedule ORDER BY League, Team, Game");
    c.offersSave = false;
    c.elsewhere = shell::kSchedules;
    // Results only edits existing games, so no validEntry, duplicates or required rows are set
    // here.
    c.addsRecords = false;
    c.keyEditable = false;
    c.loadedButtons = QStringLiteral("0101");
    c.savedButtons = QStringLiteral("0001");
    c.notes = QStringLiteral("txtNotesII");
    // Clears the sample controls the Schedule case names, so none are used for this screen.
    c.sampleList.clear();
    c.sampleBox.clear();
    // East only, although seedGames also makes a West league whose Bears have no game rows.
    c.offeredOnArrival = QStringList{"East"};
    c.navigationOnArrival = QStringLiteral("111110000");
    // The result notes are always open; the runs wait for a game.
    c.openOnArrival = QStringList{"txtNotesII"};
    return c;
}

// --- the statistics screens ---------------------------------------------------

// The messages of the statistics screens' checks.
const QString kAtBats =
    QStringLiteral("Total statistics are not equal to Total At Bats \nor Innings Played is equal 0.");
// These texts, their trailing spaces and line breaks included, must equal the screens' messages
// exactly.
const QString kRbis = QStringLiteral("RBIs are less than Home Runs... ");
const QString kRunsBatting = QStringLiteral("RUNS are less than Home Runs... ");
const QString kBatters =
    QStringLiteral("Total statistics are not equal to Batters Faced \nor Batters Faced equal 00.");
const QString kEarnedRuns = QStringLiteral("Earned Runs cannot be greater than RUNS");
const QString kHomeRuns = QStringLiteral("Home Runs cannot be greater than RUNS");
const QString kCompleteGame = QStringLiteral("Complete game must have WIN or LOSS");

// Shared by the three statistics cases; Fielding adds the player pick after it.
void openPlayedGame(ScreenFixture& f)
{
    f.choose(f.combo("cboLeagues"), "Western");
    f.choose(f.combo("cboTeam"), "Tigers");
    f.choose(f.combo("cboGame"), kPlayedGame);
}

// A figure: cboStats(i).
Entry stat(int i, const char* value)
{
    // stat(12, "01") gives {"cboStats(12)", "01"}.
    return {QStringLiteral("cboStats(%1)").arg(i), QString::fromLatin1(value)};
}

ScreenCase battingCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Batting");
    c.index = shell::kBatting;
    c.form = QStringLiteral("frmBatting");
    c.heading = QStringLiteral("Batting Information");
    c.listName = QStringLiteral("lstPlayer");
    c.table = QStringLiteral("tbBatting");
    c.seed = [](TestDatabase& d) {
        seedPlayedGame(d);
        // Cobb's at bats equal his outcomes: 04 = single 01 + walk 01 + strike outs 02.
        seedLine(d, "tbBatting", "Cobb, Ty ", kBattingCounts,
                 {{"Innings", "09"}, {"AB", "04"}, {"B1", "01"}, {"BB", "01"}, {"K", "02"}, {"Runs", "01"},
                  {"Notes", "Led off"}});
        // Ruth's 03 at bats = home run + ground out + fly out, with RBI 02 and runs 01, neither
        // below the home run.
        seedLine(d, "tbBatting", "Ruth, George H", kBattingCounts,
                 {{"Innings", "09"}, {"AB", "03"}, {"HR", "01"}, {"GO", "01"}, {"FO", "01"}, {"Runs", "01"},
                  {"RBI", "02"}, {"Notes", "Homer"}});
    };
    c.first = QStringLiteral("Cobb, Ty ");
    c.second = QStringLiteral("Ruth, George H");
    c.open = openPlayedGame;
    c.startNew = [](ScreenFixture& f) {
        if (!f.pick(QStringLiteral("Lee, Ann ")))
            QTest::qFail("no player Lee, Ann to pick", __FILE__, __LINE__);
    };
    c.touch = {"txtNotes", "Pinch hitter"};
    // At bats 2: a single and a strike out.
    c.valid = {{"cboInnings", "03"}, stat(0, "02"), stat(1, "01"), stat(12, "01")};
    c.validEntry = QStringLiteral("Lee, Ann ");
    // With this false, listedOnArrival puts validEntry between the seeded players: "Cobb, Ty ",
    // "Lee, Ann ", "Ruth, George H".
    c.listsOwnRecords = false;
    c.storeKeyElsewhere = [](ScreenFixture& f) {
        seedLine(f.data, "tbBatting", "Lee, Ann ", kBattingCounts, {{"Innings", "01"}});
    };
    c.keyEditable = false;
    c.firstShows = {"txtNotes", "Led off"};
    c.secondShows = {"txtNotes", "Homer"};
    c.change = {"cboInnings", "07"};
    c.changedSql = QStringLiteral("SELECT Innings FROM tbBatting WHERE Team = 'Tigers' AND Player = 'Cobb, Ty '");
    // Innings 00 is refused with the at-bats message even though Cobb's at bats match his
    // outcomes, and focus goes to cboStats(0), not cboInnings.
    c.refusingEdit = {"cboInnings", "00"};
    c.refusedMessage = kAtBats;
    c.refusedFocus = QStringLiteral("cboStats(0)");
    c.dumpSql = QStringLiteral("SELECT * FROM tbBatting ORDER BY League, Team, Game, Player");
    c.storedSql = QStringLiteral("SELECT Innings, AB, B1, HR, BB, K, Runs, RBI, Notes, Date, Time FROM tbBatting "
                                 "WHERE Player = 'Lee, Ann '");
    // Notes from c.touch, followed by the Date and Time columns of the played game.
    const QString on = QStringLiteral("|Pinch hitter|1997-06-15|19:30:00");
    // The stored rows map stat(1) to B1, stat(4) to HR, stat(5) to BB, stat(12) to K, stat(13) to
    // Runs and stat(14) to RBI. At bats must equal the outcomes: 1 + 1 + 2 = 4 is stored, while
    // outcomes of 3 against 4 or 2 are refused. Runs, RBIs and stats 15 and 16 are not outcomes,
    // so 01 at bat against a single 01 passes.
    c.required = {
        {"at bats equal to their outcomes",
         {{"cboInnings", "05"}, stat(0, "04"), stat(1, "01"), stat(5, "01"), stat(12, "02")}, "", "",
         "05|04|01|00|01|02|00|00" + on},
        {"at bats above their outcomes",
         {{"cboInnings", "05"}, stat(0, "04"), stat(1, "01"), stat(5, "01"), stat(12, "01")}, "cboStats(0)",
         kAtBats, ""},
        {"at bats below their outcomes",
         {{"cboInnings", "05"}, stat(0, "02"), stat(1, "01"), stat(5, "01"), stat(12, "01")}, "cboStats(0)",
         kAtBats, ""},
        {"innings 00", {{"cboInnings", "00"}, stat(0, "04"), stat(1, "01"), stat(5, "01"), stat(12, "02")},
         "cboStats(0)", kAtBats, ""},
        {"nothing but zeroes", {}, "cboStats(0)", kAtBats, ""},
        {"runs and RBIs do not count as outcomes",
         {{"cboInnings", "05"}, stat(0, "01"), stat(1, "01"), stat(13, "03"), stat(14, "03"), stat(15, "02"),
          stat(16, "01")},
         "", "", "05|01|01|00|00|00|03|03" + on},
        {"home run without RBI", {{"cboInnings", "05"}, stat(0, "01"), stat(4, "01")}, "cboStats(0)", kRbis, ""},
        {"home run with RBI but no run", {{"cboInnings", "05"}, stat(0, "01"), stat(4, "01"), stat(14, "01")},
         "cboStats(0)", kRunsBatting, ""},
        {"home run, RBI and run",
         {{"cboInnings", "05"}, stat(0, "01"), stat(4, "01"), stat(13, "01"), stat(14, "01")}, "", "",
         "05|01|00|01|00|00|01|01" + on},
    };
    c.pickStartsNew = true;
    c.sampleList.clear();
    c.sampleBox.clear();
    c.elsewhere = shell::kLeagues;
    c.offeredOnArrival = QStringList{"Western"};
    c.navigationOnArrival = QStringLiteral("111111011");
    return c;
}

ScreenCase pitchingCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Pitching");
    c.index = shell::kPitching;
    c.form = QStringLiteral("frmPitching");
    c.heading = QStringLiteral("Pitching Information");
    c.listName = QStringLiteral("lstPlayer");
    c.table = QStringLiteral("tbPitching");
    c.seed = [](TestDatabase& d) {
        seedPlayedGame(d);
        // Cobb's 05 batters = strike outs 02 + ground out + fly out + single, with one run, all
        // earned.
        seedLine(d, "tbPitching", "Cobb, Ty ", kPitchingCounts,
                 {{"Innings", "06"}, {"Thirds", "02"}, {"BATTERS", "05"}, {"SO", "02"}, {"GO", "01"}, {"FO", "01"},
                  {"B1", "01"}, {"Runs", "01"}, {"ER", "01"}, {"Win", "1"}, {"START", "1"}, {"Notes", "Starter"}});
        // Ruth's 03 batters = strike out + ground out + fly out, with a save.
        seedLine(d, "tbPitching", "Ruth, George H", kPitchingCounts,
                 {{"Innings", "02"}, {"Thirds", "01"}, {"BATTERS", "03"}, {"SO", "01"}, {"GO", "01"},
                  {"FO", "01"}, {"Save", "1"}, {"Notes", "Closer"}});
    };
    c.first = QStringLiteral("Cobb, Ty ");
    c.second = QStringLiteral("Ruth, George H");
    c.open = openPlayedGame;
    c.startNew = [](ScreenFixture& f) {
        if (!f.pick(QStringLiteral("Lee, Ann ")))
            QTest::qFail("no player Lee, Ann to pick", __FILE__, __LINE__);
    };
    c.touch = {"txtNotes", "Long relief"};
    // Two batters: a strike out and a ground out.
    c.valid = {{"cboInnings", "01"}, stat(0, "02"), stat(1, "01"), stat(2, "01")};
    c.validEntry = QStringLiteral("Lee, Ann ");
    c.listsOwnRecords = false;
    c.storeKeyElsewhere = [](ScreenFixture& f) {
        // Lee's row is written straight to the table with only ND set.
        seedLine(f.data, "tbPitching", "Lee, Ann ", kPitchingCounts, {{"ND", "1"}});
    };
    c.keyEditable = false;
    c.firstShows = {"txtNotes", "Starter"};
    c.secondShows = {"txtNotes", "Closer"};
    c.change = {"cboThirds", "01"};
    c.changedSql = QStringLiteral("SELECT Thirds FROM tbPitching WHERE Team = 'Tigers' AND Player = 'Cobb, Ty '");
    // Cobb's earned run is more than his runs once they are 00.
    c.refusingEdit = stat(11, "00");
    c.refusedMessage = kEarnedRuns;
    // The earned-runs refusal names cboStats(12), the earned runs. The required rows name the same
    // control for the run and complete-game checks, and cboStats(0) only for the batters checks.
    c.refusedFocus = QStringLiteral("cboStats(12)");
    c.dumpSql = QStringLiteral("SELECT * FROM tbPitching ORDER BY League, Team, Game, Player");
    // The casts make each flag read as one digit: Win, Loss, Save, BlownSave and ND form five
    // digits, then START and CompleteGame two.
    c.storedSql = QStringLiteral(
        "SELECT Innings, Thirds, BATTERS, SO, GO, FO, B1, HR, Runs, ER, "
        "CAST(Win AS TEXT) || CAST(Loss AS TEXT) || CAST(Save AS TEXT) || CAST(BlownSave AS TEXT) "
        "|| CAST(ND AS TEXT), CAST(START AS TEXT) || CAST(CompleteGame AS TEXT), Notes, Date, Time "
        "FROM tbPitching WHERE Player = 'Lee, Ann '");
    const QString on = QStringLiteral("|Long relief|1997-06-15|19:30:00");
    // Stats map as 0 batters, 1 SO, 2 GO, 3 FO, 7 B1, 10 HR, 11 Runs and 12 ER; 2 + 1 + 1 + 1 = 5
    // batters is stored. With no decision picked, ND is stored as 1 ("00001"). A complete game
    // with a loss stores "01000|11", START and CompleteGame both set. Innings 00 with two thirds
    // is accepted, unlike Batting's innings 00.
    c.required = {
        {"batters equal to their outcomes",
         {{"cboInnings", "01"}, {"cboThirds", "00"}, stat(0, "05"), stat(1, "02"), stat(2, "01"), stat(3, "01"),
          stat(7, "01")},
         "", "", "01|00|05|02|01|01|01|00|00|00|00001|00" + on},
        {"batters 00 with innings pitched", {{"cboInnings", "03"}}, "cboStats(0)", kBatters, ""},
        {"batters above their outcomes", {stat(0, "05"), stat(1, "02"), stat(2, "01"), stat(3, "01")},
         "cboStats(0)", kBatters, ""},
        {"a reliever without a whole inning",
         {{"cboInnings", "00"}, {"cboThirds", "02"}, stat(0, "02"), stat(1, "01"), stat(2, "01")}, "", "",
         "00|02|02|01|01|00|00|00|00|00|00001|00" + on},
        {"earned runs above runs", {stat(0, "01"), stat(7, "01"), stat(11, "02"), stat(12, "03")}, "cboStats(12)",
         kEarnedRuns, ""},
        {"home run above runs", {stat(0, "01"), stat(10, "01")}, "cboStats(12)", kHomeRuns, ""},
        {"earned runs checked before home runs", {stat(0, "01"), stat(10, "01"), stat(12, "01")}, "cboStats(12)",
         kEarnedRuns, ""},
        {"complete game with a save",
         {stat(0, "01"), stat(1, "01"), {"optDECISION(2)", "1"}, {"chkCompleteGame", "1"}}, "cboStats(12)",
         kCompleteGame, ""},
        {"complete game with no decision", {stat(0, "01"), stat(1, "01"), {"chkCompleteGame", "1"}},
         "cboStats(12)", kCompleteGame, ""},
        {"complete game with a loss",
         {stat(0, "01"), stat(1, "01"), {"optDECISION(1)", "1"}, {"chkCompleteGame", "1"}}, "", "",
         "00|00|01|01|00|00|00|00|00|00|01000|11" + on},
    };
    c.pickStartsNew = true;
    c.sampleList.clear();
    c.sampleBox.clear();
    c.elsewhere = shell::kLeagues;
    c.offeredOnArrival = QStringList{"Western"};
    c.navigationOnArrival = QStringLiteral("111111101");
    return c;
}

ScreenCase fieldingCase()
{
    ScreenCase c;
    c.name = QStringLiteral("Fielding");
    c.index = shell::kFielding;
    c.form = QStringLiteral("frmFielding");
    c.heading = QStringLiteral("Fielding Information");
    c.listName = QStringLiteral("lstPosition");
    c.table = QStringLiteral("tbFielding");
    c.seed = [](TestDatabase& d) {
        seedPlayedGame(d);
        // Cobb has two positions and Ruth one; with Cobb picked in open, the list holds Catcher
        // then Pitcher.
        seedLine(d, "tbFielding", "Cobb, Ty ", kFieldingCounts,
                 {{"Position", "Pitcher"}, {"ASSISTS", "02"}, {"PUTOUTS", "01"}, {"Errors", "01"},
                  {"Notes", "Two innings"}});
        seedLine(d, "tbFielding", "Cobb, Ty ", kFieldingCounts,
                 {{"Position", "Catcher"}, {"ASSISTS", "01"}, {"PUTOUTS", "07"}, {"Notes", "Behind the plate"}});
        seedLine(d, "tbFielding", "Ruth, George H", kFieldingCounts, {{"Position", "Right Field"}});
    };
    c.first = QStringLiteral("Catcher");
    c.second = QStringLiteral("Pitcher");
    c.open = [](ScreenFixture& f) {
        openPlayedGame(f);
        f.choose(f.combo("cboPlayer"), "Cobb, Ty ");
    };
    c.arrivalButtons = QStringLiteral("100");
    // stat(2) is Errors: the "a position" row stores Errors 01, which comes from this touch.
    c.touch = stat(2, "01");
    c.touchCleared = QStringLiteral("00");
    c.valid = {{"cboPosition", "Left Field"}};
    c.validEntry = QStringLiteral("Left Field");
    c.duplicateOfFirst = {{"cboPosition", "Catcher"}};
    c.keyEditable = false;
    c.firstShows = {"txtNotes", "Behind the plate"};
    c.secondShows = {"txtNotes", "Two innings"};
    // stat(1) is PUTOUTS, as changedSql reads it back.
    c.change = stat(1, "09");
    c.changedSql = QStringLiteral(
        "SELECT PUTOUTS FROM tbFielding WHERE Player = 'Cobb, Ty ' AND Position = 'Catcher'");
    c.dumpSql = QStringLiteral("SELECT * FROM tbFielding ORDER BY League, Team, Game, Player, Position");
    c.storedSql = QStringLiteral(
        "SELECT Player, Position, ASSISTS, PUTOUTS, Errors, Notes, Date, Time FROM tbFielding "
        "WHERE Position NOT IN ('Catcher', 'Pitcher', 'Right Field')");
    const QString req = kRequired;
    const QString on = QStringLiteral("|1997-06-15|19:30:00");
    // Only the position is checked: "any figures" stores the position Rover with 75 assists and 40
    // errors. The stored text follows storedSql's columns, with empty Notes before the Date and
    // Time.
    c.required = {
        {"no position", {}, "cboPosition", req, ""},
        {"figures but no position", {stat(0, "05"), stat(1, "04")}, "cboPosition", req, ""},
        {"a position", {{"cboPosition", "Shortstop"}}, "", "", "Cobb, Ty |Shortstop|00|00|01|" + on},
        {"any figures", {{"cboPosition", "Rover"}, stat(0, "75"), stat(1, "00"), stat(2, "40")}, "", "",
         "Cobb, Ty |Rover|75|00|40|" + on},
    };
    c.pickStartsNew = true;
    c.sampleList.clear();
    c.sampleBox.clear();
    c.elsewhere = shell::kLeagues;
    c.offeredOnArrival = QStringList{"Western"};
    c.navigationOnArrival = QStringLiteral("111111110");
    return c;
}

}  // namespace

QStringList ScreenCase::listedOnArrival() const
{
    // For Batting, where listsOwnRecords is false, this gives "Cobb, Ty ", "Lee, Ann ", "Ruth,
    // George H".
    return listsOwnRecords ? QStringList{first, second} : QStringList{first, validEntry, second};
}

Entry ScreenCase::refusal() const
{
    // Without a refusing edit the refusal empties emptiedRequired: the null value makes put press
    // Delete or clear the list's choice.
    return refusingEdit.control.isEmpty() ? Entry{emptiedRequired, QString()} : refusingEdit;
}

QString ScreenCase::refusalMessage() const
{
    // kRequired goes with emptying a required control; refusedMessage only with a refusing edit.
    return refusingEdit.control.isEmpty() ? kRequired : refusedMessage;
}

QString ScreenCase::refusalFocus() const
{
    // Chosen on the same test as refusal and refusalMessage, so the three always describe the same
    // refusal.
    return refusingEdit.control.isEmpty() ? emptiedRequired : refusedFocus;
}

const QList<ScreenCase>& screenCases()
{
    // A function-local static, built on the first call only; cases keep this order, League through
    // Fielding.
    static const QList<ScreenCase> cases{leagueCase(),    teamCase(),    fieldCase(),
                                         rosterCase(),    scheduleCase(), resultsCase(),
                                         battingCase(),   pitchingCase(), fieldingCase()};
    return cases;
}

const ScreenCase* findScreenCase(const QString& name)
{
    // Names compare exactly, case included. The pointer is into the static list, so it stays
    // valid; an unknown name gives nullptr.
    for (const ScreenCase& c : screenCases())
        if (c.name == name)
            return &c;
    return nullptr;
}

void put(ScreenFixture& f, const Entry& e)
{
    QWidget* w = f.find(e.control);
    // A control the screen lacks is skipped without a warning.
    if (!w)
        return;
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        // Selecting all first makes the typed keys replace the old text; keystrokes rather than
        // setText let the box's own key and edit handling run.
        box->setFocus();
        box->selectAll();
        if (e.value.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, e.value);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(w)) {
        // The text is pasted through the clipboard so that multi-line notes go in as typed input
        // would, replacing the selection. This overwrites whatever the clipboard held.
        notes->setFocus();
        notes->selectAll();
        QApplication::clipboard()->setText(e.value);
        notes->paste();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // Any value other than "1" means unchecked, and the button is clicked only when its state
        // differs.
        const bool on = e.value == QLatin1String("1");
        if (button->isChecked() != on)
            QTest::mouseClick(button, Qt::LeftButton);
        // A click that leaves the state unchanged, such as on a disabled button or a checked
        // auto-exclusive radio button, only warns.
        if (button->isChecked() != on)
            qWarning("%s cannot be made to show %s", qPrintable(e.control), qPrintable(e.value));
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        // findText matches exactly and case-sensitively by default, so "TIGERS" is not listed; a
        // blank value never counts as listed.
        const bool listed = !e.value.trimmed().isEmpty() && list->findText(e.value) >= 0;
        // An editable list gets unlisted values typed, which is how "Atlantis", "TIGERS" and blank
        // states reach the screen's checks.
        if (list->isEditable() && !listed) {
            list->setFocus();
            list->lineEdit()->selectAll();
            if (e.value.isEmpty())
                QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
            else
                QTest::keyClicks(list->lineEdit(), e.value);
        } else if (e.value.isEmpty()) {
            // An empty value on a list that cannot be typed into leaves no item chosen.
            list->setCurrentIndex(-1);
        } else {
            // Listed values, and unlisted ones on lists that cannot be typed into, go through the
            // fixture's choose.
            f.choose(list, e.value);
        }
    }
}

void put(ScreenFixture& f, const QList<Entry>& entries)
{
    // Entries are applied in list order, so a later entry for the same control overrides an
    // earlier one.
    for (const Entry& e : entries)
        put(f, e);
}

}  // namespace velmora::test
