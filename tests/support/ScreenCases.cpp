#include "support/ScreenCases.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "shell/ModCommon.h"
#include "support/ScreenFixture.h"
#include "support/TestDatabase.h"

namespace velmora::test {

namespace {

QString lengthMessage(int n)
{
    return QStringLiteral("Information required for this field must\nbe %1 characters long...").arg(n);
}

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
    c.seed = [](TestDatabase& d) {
        d.exec("INSERT INTO tbLeague (League, Address1, City, State, Innings, Notes) VALUES "
               "('Eastern', '1 East St', 'Ames', 'Iowa', '09', 'Some notes'), "
               "('Western', '', 'Reno', 'Nevada', '07', '')");
    };
    c.first = QStringLiteral("Eastern");
    c.second = QStringLiteral("Western");
    c.open = [](ScreenFixture&) {};
    c.touch = {"txtAddress1", "1 Main St"};
    c.valid = {{"txtLeague", "northern"}, {"cboInnings", "09"}};
    c.validEntry = QStringLiteral("northern");
    c.duplicateOfFirst = {{"txtLeague", "Eastern"}};
    c.caseVariantOfFirst = {{"txtLeague", "EASTERN"}};
    c.firstShows = {"txtCity", "Ames"};
    c.secondShows = {"txtCity", "Reno"};
    c.change = {"txtPresident", "Pat Doe"};
    c.changedSql = QStringLiteral("SELECT President FROM tbLeague WHERE League = 'Eastern'");
    c.emptiedRequired = QStringLiteral("txtLeague");
    c.dumpSql = QStringLiteral("SELECT * FROM tbLeague ORDER BY League");
    c.storedSql = QStringLiteral(
        "SELECT League, City, State, Innings FROM tbLeague WHERE League NOT IN ('Eastern', 'Western')");
    const QString req = kRequired;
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
        d.exec("INSERT INTO tbTeam (League, Team, Manager, City, State, Notes) VALUES "
               "('East', 'Bears', 'Pat', 'Ames', 'Iowa', 'Some notes'), "
               "('East', 'Wolves', '', 'Reno', 'Nevada', ''), "
               "('West', 'Bears', '', 'Yuma', 'Arizona', '')");
    };
    c.first = QStringLiteral("Bears");
    c.second = QStringLiteral("Wolves");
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
    return c;
}

// The Roster screen's checks are typed as a person fills the screen: names,
// the birth date, the position, the zip code, the telephone.
RequiredCase rosterRow(const char* name, const QString& first, const QString& last, const QString& year,
                       const QString& month, const QString& day, const QString& position,
                       const QString& zip, const QString& phone, const QString& failing,
                       const QString& message)
{
    RequiredCase r{QString::fromLatin1(name), {}, failing, message, {}};
    const QStringList parts = phone.split(QLatin1Char('|'));
    const QList<Entry> all{{"txtFirstName", first}, {"txtLastName", last},    {"txtBirthYear", year},
                           {"cboBirthMonth", month}, {"cboBirthDay", day},    {"cboMainPos", position},
                           {"txtZipCode", zip},      {"txtAreaCode", parts[0]}, {"txtPrefix", parts[1]},
                           {"txtExtension", parts[2]}};
    for (const Entry& e : all)
        if (!e.value.isEmpty())
            r.values << e;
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
    c.validEntry = QStringLiteral("lee, ann ");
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
    return c;
}

}  // namespace

const QList<ScreenCase>& screenCases()
{
    static const QList<ScreenCase> cases{leagueCase(), teamCase(), fieldCase(), rosterCase()};
    return cases;
}

const ScreenCase* findScreenCase(const QString& name)
{
    for (const ScreenCase& c : screenCases())
        if (c.name == name)
            return &c;
    return nullptr;
}

void put(ScreenFixture& f, const Entry& e)
{
    QWidget* w = f.find(e.control);
    if (!w)
        return;
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->setFocus();
        box->selectAll();
        if (e.value.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, e.value);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(w)) {
        notes->setFocus();
        notes->selectAll();
        QApplication::clipboard()->setText(e.value);
        notes->paste();
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        const bool listed = !e.value.trimmed().isEmpty() && list->findText(e.value) >= 0;
        if (list->isEditable() && !listed) {
            list->setFocus();
            list->lineEdit()->selectAll();
            if (e.value.isEmpty())
                QTest::keyClick(list->lineEdit(), Qt::Key_Delete);
            else
                QTest::keyClicks(list->lineEdit(), e.value);
        } else if (e.value.isEmpty()) {
            list->setCurrentIndex(-1);
        } else {
            f.choose(list, e.value);
        }
    }
}

void put(ScreenFixture& f, const QList<Entry>& entries)
{
    for (const Entry& e : entries)
        put(f, e);
}

}  // namespace velmora::test
