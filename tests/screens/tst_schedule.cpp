// The Schedule screen: its lists, a game added as the pair of rows of both
// teams, the checks of a new game and of its time, a picked game whose
// notes alone can change, deleting a game from either side, "Clear", the
// days of February, its keys, and a locked file.
#include <QAction>
#include <QToolButton>
#include <QLabel>
#include <QtTest>

#include "screens/DateLists.h"
#include "domain/ScheduleRules.h"
#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "support/ScreenCases.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora::domain;

using namespace velmora;
using domain::ScheduleRules;
using shell::MessageAnswer;
using shell::MessageButtons;
using shell::MessageIcon;
using test::Entry;
using test::ScreenFixture;
using test::kDuplicate;
using test::kRequired;

namespace {

const QString kTeamBusy = QStringLiteral("Team has previously scheduled game for this time.\nCannot ADD to data base.");
const QString kOpponentBusy =
    QStringLiteral("Opponent has previously scheduled game for this time.\nCannot ADD to data base.");
const QString kFieldBusy = QStringLiteral("Field has previously scheduled game for this time.\nCannot ADD to data base.");
const QString kNotUpdated = QStringLiteral("This record will not be updated ...\nResubmit later ...");

// Every column of every row of the schedule, in a fixed order.
const QString kAllRows = QStringLiteral("SELECT * FROM tbSchedule ORDER BY League, Team, Game");

// A league of three teams with two fields; a second league whose Owls
// have a game at 7:30 PM on 15 June 1997 and whose own Bears play then too.
void seedLeagues(ScreenFixture& f)
{
    auto& d = f.data;
    QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09'), ('West', '09'), "
                   "('NoField', '09'), ('NoTeam', '09')"));
    QVERIFY(d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park'), ('East', 'Yard'), "
                   "('West', 'Meadow'), ('NoTeam', 'Lot')"));
    QVERIFY(d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers'), ('East', 'Bears'), "
                   "('East', 'Wolves'), ('West', 'Owls'), ('West', 'Bears'), ('NoField', 'Cubs')"));
    QVERIFY(d.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, "
                   "AmPm, HomeVisitors, Date, Time, RunsFor, RunsAgainst) VALUES "
                   "('West', 'Owls', '1997-Aug-01,07:30 PM,Bears', 'Bears', 'Meadow', '1997', 'Aug', '01', '07', "
                   "'30', 'PM', 'Home', '1997-08-01', '19:30:00', '00', '00'), "
                   "('West', 'Bears', '1997-Aug-01,07:30 PM,Owls', 'Owls', 'Meadow', '1997', 'Aug', '01', '07', "
                   "'30', 'PM', 'Visitors', '1997-08-01', '19:30:00', '00', '00')"));
}

void chooseTeam(ScreenFixture& f, const QString& league, const QString& team)
{
    f.choose(f.combo("cboLeagues"), league);
    f.choose(f.combo("cboTeam"), team);
}

// A whole game typed as a person would, in the order of the screen.
QList<Entry> gameEntries(const QString& opponent, const QString& field, const QString& year, const QString& month,
                         const QString& day, const QString& hour, const QString& minute, const QString& ampm,
                         const QString& side)
{
    return {{"cboOpponent", opponent}, {"cboField", field},  {"txtGameYear", year},
            {"cboGameMonth", month},  {"cboGameDay", day}, {"cboHour", hour},
            {"cboMinute", minute},     {"cboAmPm", ampm},    {"cboHomeVisitors", side}};
}

// Adds a game of the chosen team through the screen; fails the test when
// anything is said.
void addGame(ScreenFixture& f, const QList<Entry>& game, const QString& notes = {})
{
    test::put(f, game);
    if (!notes.isEmpty())
        test::put(f, Entry{"txtNotes", notes});
    QCOMPARE(f.buttons(), QString("1001"));
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
}

QStringList itemsOf(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QString shown(ScreenFixture& f, const QString& control)
{
    QWidget* w = f.find(control);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* n = qobject_cast<QPlainTextEdit*>(w))
        return n->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

const QStringList kEntryFields{"cboOpponent", "cboField",  "txtGameYear", "cboGameMonth",   "cboGameDay",
                               "cboHour",     "cboMinute", "cboAmPm",      "cboHomeVisitors", "txtNotes"};

QStringList enabledFields(ScreenFixture& f)
{
    QStringList out;
    for (const QString& name : kEntryFields)
        if (f.find(name)->isEnabled())
            out << name;
    return out;
}

}  // namespace

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void arrival();
    void choosingLeagueAndTeam();
    void addingMakesThePairOfRows_data();
    void addingMakesThePairOfRows();
    void mirrorSeenFromOpponentsSide();
    void outsideOpponentHasOneRow_data();
    void outsideOpponentHasOneRow();
    void ownTeamAsOpponentRefused();
    void busyTimes_data();
    void busyTimes();
    void afterAddOpponentAndFieldStay();
    void daysOfMonth_data();
    void daysOfMonth();
    void februaryOnTheScreen();
    void yearKeyReopensMonth();
    void enterOrder();
    void pickingGameShowsIt();
    void notesOnlyUpdate();
    void deleteBothRows_data();
    void deleteBothRows();
    void deleteAgainstOutsideOpponent();
    void clearStartsNewEntry();
    void lockedFileOnAdd();
    void lockedFileOnDelete();
    void leavingAsksNothing();
    void navigationFollowsSchedule();
    void renamingKeepsBothRowsInStep();
};

void TestSchedule::initTestCase()
{
    screens::registerScreens();
}

void TestSchedule::arrival()
{
    ScreenFixture f;
    seedLeagues(f);
    auto* s = f.go(shell::kSchedules);
    QVERIFY(s);
    QCOMPARE(s->objectName(), QString("frmSchedule"));
    QCOMPARE(s->findChild<QLabel*>("lblHeading")->text(), QString("Schedule Information"));
    QCOMPARE(f.list()->objectName(), QString("lstGame"));
    // Only leagues with both a team and a field.
    QCOMPARE(itemsOf(f.combo("cboLeagues")), QStringList({"East", "West"}));
    QCOMPARE(f.combo("cboLeagues")->currentIndex(), -1);
    QCOMPARE(f.focusedName(), QString("cboLeagues"));
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QVERIFY(enabledFields(f).isEmpty());
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.navigation(), QString("111101000"));
    // Accessible names: the captions, and a fuller name where boxes share one.
    QCOMPARE(f.combo("cboOpponent")->accessibleName(), QString("Opponent"));
    QCOMPARE(f.combo("cboField")->accessibleName(), QString("Field"));
    QCOMPARE(f.edit("txtGameYear")->accessibleName(), QString("Game year"));
    QCOMPARE(f.combo("cboHomeVisitors")->accessibleName(), QString("Home/Visitors"));
    QCOMPARE(itemsOf(f.combo("cboHour")).size(), 12);
    QCOMPARE(itemsOf(f.combo("cboMinute")).first(), QString("00"));
    QCOMPARE(itemsOf(f.combo("cboMinute")).last(), QString("59"));
    QCOMPARE(itemsOf(f.combo("cboAmPm")), QStringList({"AM", "PM"}));
    QCOMPARE(itemsOf(f.combo("cboHomeVisitors")), QStringList({"Home", "Visitors"}));
}

void TestSchedule::choosingLeagueAndTeam()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), "East");
    QCOMPARE(itemsOf(f.combo("cboTeam")), QStringList({"Bears", "Tigers", "Wolves"}));
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.focusedName(), QString("cboTeam"));
    QVERIFY(enabledFields(f).isEmpty());
    QCOMPARE(f.buttons(), QString("0000"));

    f.choose(f.combo("cboTeam"), "Tigers");
    // The other teams of the league, the league's fields.
    QCOMPARE(itemsOf(f.combo("cboOpponent")), QStringList({"Bears", "Wolves"}));
    QCOMPARE(f.combo("cboOpponent")->currentText(), QString());
    QCOMPARE(itemsOf(f.combo("cboField")), QStringList({"Park", "Yard"}));
    QCOMPARE(f.combo("cboField")->currentIndex(), -1);
    // The month list opens with a key in the year, the day list with a month.
    QCOMPARE(enabledFields(f), QStringList({"cboOpponent", "cboField", "txtGameYear", "cboHour", "cboMinute",
                                            "cboAmPm", "cboHomeVisitors", "txtNotes"}));
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.focusedName(), QString("cboOpponent"));
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    // Typing an opponent's name is an edit.
    f.type(f.combo("cboOpponent"), "C");
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
    // Another team starts a fresh entry.
    f.choose(f.combo("cboTeam"), "Wolves");
    QCOMPARE(f.combo("cboOpponent")->currentText(), QString());
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestSchedule::addingMakesThePairOfRows_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("otherSide");
    QTest::newRow("at home") << "Home" << "Visitors";
    QTest::newRow("as visitors") << "Visitors" << "Home";
}

void TestSchedule::addingMakesThePairOfRows()
{
    // A league of three teams: the Tigers' game against the Bears is held
    // for both, each row seen from its own side.
    QFETCH(QString, side);
    QFETCH(QString, otherSide);
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Tigers");
    addGame(f, gameEntries("Bears", "Yard", "1997", "May", "14", "07", "30", "PM", side), "Bring the tarp");
    QCOMPARE(f.rows("SELECT Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, AmPm, HomeVisitors, Date, "
                    "Time, RunsFor, RunsAgainst, Notes, NotesII FROM tbSchedule WHERE League = 'East' ORDER BY Team"),
             QStringList({"Bears|1997-May-14,07:30 PM,Tigers|Tigers|Yard|1997|May|14|07|30|PM|" + otherSide
                              + "|1997-05-14|19:30:00|00|00||",
                          "Tigers|1997-May-14,07:30 PM,Bears|Bears|Yard|1997|May|14|07|30|PM|" + side
                              + "|1997-05-14|19:30:00|00|00|Bring the tarp|"}));
    // The Wolves have no row of it; the other league's rows are untouched.
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE Team = 'Wolves'"), 0);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'West'"), 2);
    QCOMPARE(f.listed(), QStringList({"1997-May-14,07:30 PM,Bears"}));
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    // Results can be entered now.
    QCOMPARE(f.navigation(), QString("111101000"));
}

void TestSchedule::mirrorSeenFromOpponentsSide()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Tigers");
    addGame(f, gameEntries("Bears", "Park", "1997", "Jun", "01", "01", "05", "PM", "Home"), "Tigers' notes");
    addGame(f, gameEntries("Wolves", "Yard", "1997", "May", "20", "10", "00", "AM", "Visitors"));
    // Listed by date and time.
    QCOMPARE(f.listed(), QStringList({"1997-May-20,10:00 AM,Wolves", "1997-Jun-01,01:05 PM,Bears"}));
    f.choose(f.combo("cboTeam"), "Bears");
    QCOMPARE(f.listed(), QStringList({"1997-Jun-01,01:05 PM,Tigers"}));
    QVERIFY(f.pick("1997-Jun-01,01:05 PM,Tigers"));
    QCOMPARE(shown(f, "cboOpponent"), QString("Tigers"));
    QCOMPARE(shown(f, "cboField"), QString("Park"));
    QCOMPARE(shown(f, "txtGameYear"), QString("1997"));
    QCOMPARE(shown(f, "cboGameMonth"), QString("Jun"));
    QCOMPARE(shown(f, "cboGameDay"), QString("01"));
    QCOMPARE(shown(f, "cboHour"), QString("01"));
    QCOMPARE(shown(f, "cboMinute"), QString("05"));
    QCOMPARE(shown(f, "cboAmPm"), QString("PM"));
    QCOMPARE(shown(f, "cboHomeVisitors"), QString("Visitors"));
    // The notes are the Tigers' own.
    QCOMPARE(shown(f, "txtNotes"), QString());
    f.click(3);
    f.choose(f.combo("cboTeam"), "Wolves");
    QCOMPARE(f.listed(), QStringList({"1997-May-20,10:00 AM,Tigers"}));
}

void TestSchedule::outsideOpponentHasOneRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Any name; the name boxes' refused keys do not go in.
    QTest::newRow("a name of no team") << "Comets" << "Comets";
    QTest::newRow("refused keys") << "O'Ma-lley~s" << "OMalleys";
    // A team of another league is no team of this one.
    QTest::newRow("a team of another league") << "Owls" << "Owls";
}

void TestSchedule::outsideOpponentHasOneRow()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    auto* opponent = f.combo("cboOpponent");
    f.type(opponent, typed);
    QCOMPARE(opponent->currentText(), stored);
    addGame(f, gameEntries(stored, "Park", "1997", "Sep", "09", "09", "09", "AM", "Home"));
    const QString game = "1997-Sep-09,09:09 AM," + stored;
    QCOMPARE(f.rows("SELECT League, Team, Game, Opponent FROM tbSchedule WHERE Game LIKE '1997-Sep-09%'"),
             QStringList({"East|Bears|" + game + "|" + stored}));
    QCOMPARE(f.listed(), QStringList({game}));
}

void TestSchedule::ownTeamAsOpponentRefused()
{
    // Typed in small letters, an opponent is the league's team of that
    // name: "tigers" is the Tigers, whose row of the game is written too.
    // The team's own name is refused as a game against itself.
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("tigers", "Park", "1998", "Apr", "01", "02", "00", "PM", "Home"));
    QCOMPARE(f.rows("SELECT Team, Game, Opponent FROM tbSchedule WHERE Year = '1998' ORDER BY Team"),
             QStringList({"Bears|1998-Apr-01,02:00 PM,Tigers|Tigers", "Tigers|1998-Apr-01,02:00 PM,Bears|Bears"}));

    const QStringList before = f.rows(kAllRows);
    test::put(f, gameEntries("Bears", "Park", "1998", "Apr", "02", "02", "00", "PM", "Home"));
    f.click(0);
    QCOMPARE(f.messages.lastText(), kDuplicate);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.rows(kAllRows), before);
    QCOMPARE(shown(f, "cboOpponent"), QString("Bears"));
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestSchedule::busyTimes_data()
{
    // On the schedule: Bears at home against Tigers, 15 June 1997, 7:30 PM,
    // on the Park; in the West, its own Bears against the Owls, 1 August,
    // 7:30 PM.
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("opponent");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("date");  // "Jun|15"
    QTest::addColumn<QString>("time");  // "07|30|PM"
    QTest::addColumn<QString>("message");
    QTest::newRow("the team") << "Bears" << "Wolves" << "Yard" << "Jun|15" << "07|30|PM" << kTeamBusy;
    QTest::newRow("the team, as the other team's opponent")
        << "Tigers" << "Wolves" << "Yard" << "Jun|15" << "07|30|PM" << kTeamBusy;
    QTest::newRow("the opponent") << "Wolves" << "Tigers" << "Yard" << "Jun|15" << "07|30|PM" << kOpponentBusy;
    QTest::newRow("the opponent, as the other team's opponent")
        << "Wolves" << "Bears" << "Yard" << "Jun|15" << "07|30|PM" << kOpponentBusy;
    QTest::newRow("the field") << "Wolves" << "Comets" << "Park" << "Jun|15" << "07|30|PM" << kFieldBusy;
    QTest::newRow("the team before the field") << "Bears" << "Wolves" << "Park" << "Jun|15" << "07|30|PM"
                                               << kTeamBusy;
    QTest::newRow("the same name in another league")
        << "Bears" << "Wolves" << "Yard" << "Aug|01" << "07|30|PM" << kTeamBusy;
    QTest::newRow("one minute later") << "Tigers" << "Bears" << "Park" << "Jun|15" << "07|31|PM" << QString();
    QTest::newRow("the same time in the morning") << "Bears" << "Tigers" << "Park" << "Jun|15" << "07|30|AM"
                                                  << QString();
    QTest::newRow("the next day") << "Wolves" << "Bears" << "Park" << "Jun|16" << "07|30|PM" << QString();
}

void TestSchedule::busyTimes()
{
    QFETCH(QString, team);
    QFETCH(QString, opponent);
    QFETCH(QString, field);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, message);
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"));
    const QStringList before = f.rows(kAllRows);
    const QByteArray hash = f.fileHash();

    chooseTeam(f, "East", team);
    const QStringList d = date.split('|');
    const QStringList t = time.split('|');
    const QList<Entry> game = gameEntries(opponent, field, "1997", d[0], d[1], t[0], t[1], t[2], "Visitors");
    test::put(f, game);
    test::put(f, Entry{"txtNotes", "Second game"});
    f.click(0);
    if (message.isEmpty()) {
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
        // Both teams' rows of the second game.
        QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East'"), 4);
        QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE Team = ? AND Notes = 'Second game'", {team}),
                 1);
        return;
    }
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.messages.shown.last().title, QString("Velmora"));
    // Nothing written; what was typed stays, to be put right.
    QCOMPARE(f.rows(kAllRows), before);
    QCOMPARE(f.fileHash(), hash);
    for (const Entry& e : game)
        QCOMPARE(shown(f, e.control), e.value);
    QCOMPARE(shown(f, "txtNotes"), QString("Second game"));
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
}

void TestSchedule::afterAddOpponentAndFieldStay()
{
    // The next game of a series against the same team on the same field
    // needs only its date and time.
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Wolves", "Yard", "1997", "Jun", "03", "06", "00", "PM", "Home"), "First of three");
    QCOMPARE(shown(f, "cboOpponent"), QString("Wolves"));
    QCOMPARE(shown(f, "cboField"), QString("Yard"));
    for (const char* emptied : {"txtGameYear", "cboGameMonth", "cboGameDay", "cboHour", "cboMinute", "cboAmPm",
                                "cboHomeVisitors", "txtNotes"})
        QVERIFY2(shown(f, emptied).isEmpty(), emptied);
    QVERIFY(f.combo("cboOpponent")->isEnabled());
    QVERIFY(f.combo("cboField")->isEnabled());
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.focusedName(), QString("cboOpponent"));
    test::put(f, {{"txtGameYear", "1997"}, {"cboGameMonth", "Jun"}, {"cboGameDay", "04"}, {"cboHour", "06"},
                  {"cboMinute", "00"}, {"cboAmPm", "PM"}, {"cboHomeVisitors", "Visitors"}});
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), QStringList({"1997-Jun-03,06:00 PM,Wolves", "1997-Jun-04,06:00 PM,Wolves"}));
    QCOMPARE(f.rows("SELECT Field, HomeVisitors FROM tbSchedule WHERE Team = 'Wolves' ORDER BY Game"),
             QStringList({"Yard|Visitors", "Yard|Home"}));
}

void TestSchedule::daysOfMonth_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("January") << "Jan" << "1997" << 31;
    QTest::newRow("April") << "Apr" << "1997" << 30;
    QTest::newRow("December") << "Dec" << "" << 31;
    QTest::newRow("February 1997") << "Feb" << "1997" << 28;
    QTest::newRow("February 1996") << "Feb" << "1996" << 29;
    QTest::newRow("February 2000") << "Feb" << "2000" << 29;
    // 29 February 1900 is no date a game could be held on.
    QTest::newRow("February 1900") << "Feb" << "1900" << 28;
    QTest::newRow("February, no year") << "Feb" << "" << 28;
    QTest::newRow("February, a year of two figures") << "Feb" << "96" << 29;
    QTest::newRow("February, no number") << "Feb" << "19x6" << 28;
    QTest::newRow("no month") << "" << "1996" << 0;
}

void TestSchedule::daysOfMonth()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(int, days);
    const QStringList list = ScheduleRules::daysOfMonth(month, year);
    QCOMPARE(list.size(), days);
    if (days > 0) {
        QCOMPARE(list.first(), QString("01"));
        QCOMPARE(list.last(), QString::number(days));
    }
}

void TestSchedule::februaryOnTheScreen()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    auto* month = f.combo("cboGameMonth");
    auto* day = f.combo("cboGameDay");
    test::put(f, Entry{"txtGameYear", "1900"});
    f.choose(month, "Feb");
    QVERIFY(day->isEnabled());
    QCOMPARE(day->count(), 28);
    test::put(f, Entry{"txtGameYear", "1996"});
    // A new year: the month is chosen again, and with it the days.
    QCOMPARE(month->currentIndex(), -1);
    f.choose(month, "Feb");
    QCOMPARE(day->count(), 29);
    f.choose(day, "29");
    addGame(f, gameEntries("Tigers", "Park", "1996", "Feb", "29", "01", "00", "PM", "Home"));
    QCOMPARE(f.data.text("SELECT Date FROM tbSchedule WHERE Team = 'Bears' AND League = 'East'"),
             QString("1996-02-29"));
    // The year is empty after the add while the month list stays open:
    // February then offers 28 days and nothing fails.
    QCOMPARE(shown(f, "txtGameYear"), QString());
    QVERIFY(month->isEnabled());
    f.choose(month, "Feb");
    QCOMPARE(day->count(), 28);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestSchedule::yearKeyReopensMonth()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    auto* year = f.edit("txtGameYear");
    auto* month = f.combo("cboGameMonth");
    QVERIFY(!month->isEnabled());
    QVERIFY(!f.combo("cboGameDay")->isEnabled());
    // Only digits go in; the fourth moves on to the month.
    f.type(year, "19a9");
    QCOMPARE(year->text(), QString("199"));
    QVERIFY(month->isEnabled());
    QTest::keyClick(year, '7');
    QCOMPARE(year->text(), QString("1997"));
    QCOMPARE(f.focusedName(), QString("cboGameMonth"));
    f.choose(month, "Mar");
    QCOMPARE(f.combo("cboGameDay")->count(), 31);
    // Any key in the year, Backspace too, calls for the month again.
    QTest::keyClick(year, Qt::Key_Backspace);
    QCOMPARE(month->currentIndex(), -1);
}

void TestSchedule::enterOrder()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    auto press = [&](const QString& from) {
        f.find(from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return f.focusedName();
    };
    QCOMPARE(press("cboOpponent"), QString("cboField"));
    QCOMPARE(press("cboField"), QString("txtGameYear"));
    QCOMPARE(press("txtGameYear"), QString("cboGameMonth"));
    // The day list is closed until a month is chosen: on to the hour.
    f.combo("cboGameMonth")->setEnabled(true);
    QCOMPARE(press("cboGameMonth"), QString("cboHour"));
    f.choose(f.combo("cboGameMonth"), "May");
    QCOMPARE(press("cboGameMonth"), QString("cboGameDay"));
    QCOMPARE(press("cboGameDay"), QString("cboHour"));
    QCOMPARE(press("cboHour"), QString("cboMinute"));
    QCOMPARE(press("cboMinute"), QString("cboAmPm"));
    QCOMPARE(press("cboAmPm"), QString("cboHomeVisitors"));
    QCOMPARE(press("cboHomeVisitors"), QString("txtNotes"));
    // A letter in the month list picks its month and moves on to the hour.
    f.combo("cboGameMonth")->setFocus();
    QTest::keyClick(f.combo("cboGameMonth"), 'o');
    QCOMPARE(f.combo("cboGameMonth")->currentText(), QString("Oct"));
    QCOMPARE(f.focusedName(), QString("cboHour"));
    // The notes hold no line break, and Enter stays there.
    f.typeNotes("ab");
    QTest::keyClick(f.find("txtNotes"), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("txtNotes"));
    QCOMPARE(shown(f, "txtNotes"), QString("ab"));
}

void TestSchedule::pickingGameShowsIt()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Wolves", "Yard", "1997", "Feb", "28", "11", "45", "AM", "Visitors"), "Cold");
    test::put(f, Entry{"txtNotes", "typed, not saved"});
    // A game picked while something is typed: no question, the game shown.
    QVERIFY(f.pick("1997-Feb-28,11:45 AM,Wolves"));
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(shown(f, "cboOpponent"), QString("Wolves"));
    QCOMPARE(shown(f, "cboField"), QString("Yard"));
    QCOMPARE(shown(f, "txtGameYear"), QString("1997"));
    QCOMPARE(shown(f, "cboGameMonth"), QString("Feb"));
    QCOMPARE(f.combo("cboGameDay")->count(), 28);
    QCOMPARE(shown(f, "cboGameDay"), QString("28"));
    QCOMPARE(shown(f, "cboHour"), QString("11"));
    QCOMPARE(shown(f, "cboMinute"), QString("45"));
    QCOMPARE(shown(f, "cboAmPm"), QString("AM"));
    QCOMPARE(shown(f, "cboHomeVisitors"), QString("Visitors"));
    QCOMPARE(shown(f, "txtNotes"), QString("Cold"));
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(!f.screen()->RecordChanged);
    // Only the notes stay open; the lists above are closed too.
    QCOMPARE(enabledFields(f), QStringList({"txtNotes"}));
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.focusedName(), QString("txtNotes"));
    // An edit of the notes keeps Add off.
    test::put(f, Entry{"txtNotes", "Colder"});
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(f.screen()->RecordChanged);
}

void TestSchedule::notesOnlyUpdate()
{
    // A played game: its notes change, nothing else, and the other team's
    // row stays as it was.
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"), "Old notes");
    QVERIFY(f.data.exec("UPDATE tbSchedule SET RunsFor = '05', RunsAgainst = '03', NotesII = 'Won late' "
                        "WHERE Team = 'Bears' AND League = 'East'"));
    QVERIFY(f.data.exec("UPDATE tbSchedule SET RunsFor = '03', RunsAgainst = '05', Notes = 'Tigers own', "
                        "NotesII = 'Lost late' WHERE Team = 'Tigers' AND League = 'East'"));
    const QString columns = "SELECT League, Team, Game, Opponent, Field, Year, Month, Day, Hour, Minute, AmPm, "
                            "HomeVisitors, Date, Time, RunsFor, RunsAgainst, NotesII FROM tbSchedule "
                            "ORDER BY League, Team, Game";
    const QStringList before = f.rows(columns);
    const QStringList tigersBefore = f.rows("SELECT * FROM tbSchedule WHERE Team = 'Tigers'");
    QVERIFY(f.pick("1997-Jun-15,07:30 PM,Tigers"));
    test::put(f, Entry{"txtNotes", "Moved to the main field"});
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.data.text("SELECT Notes FROM tbSchedule WHERE Team = 'Bears' AND League = 'East'"),
             QString("Moved to the main field"));
    QCOMPARE(f.rows(columns), before);
    QCOMPARE(f.rows("SELECT * FROM tbSchedule WHERE Team = 'Tigers'"), tigersBefore);
    // A new entry for the team follows, as "Clear" gives.
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(shown(f, "cboOpponent"), QString());
    QCOMPARE(f.combo("cboTeam")->currentText(), QString("Bears"));
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QVERIFY(f.combo("cboOpponent")->isEnabled());
    QCOMPARE(f.listed(), QStringList({"1997-Jun-15,07:30 PM,Tigers"}));
    QVERIFY(f.list()->selectedItems().isEmpty());
}

void TestSchedule::deleteBothRows_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("game");
    QTest::newRow("from the team's side") << "Bears" << "1997-Jun-15,07:30 PM,Tigers";
    QTest::newRow("from the opponent's side") << "Tigers" << "1997-Jun-15,07:30 PM,Bears";
}

void TestSchedule::deleteBothRows()
{
    QFETCH(QString, team);
    QFETCH(QString, game);
    ScreenFixture f;
    seedLeagues(f);
    QVERIFY(f.data.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('East', 'Bears', 'Ray, Bo '), "
                        "('East', 'Tigers', 'Lee, Ann ')"));
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"));
    addGame(f, gameEntries("Wolves", "Park", "1997", "Jun", "16", "07", "30", "PM", "Home"));
    // Each side of the game with a batting line.
    QVERIFY(f.data.exec("INSERT INTO tbBatting (League, Team, Game, Player) VALUES "
                        "('East', 'Bears', '1997-Jun-15,07:30 PM,Tigers', 'Ray, Bo '), "
                        "('East', 'Tigers', '1997-Jun-15,07:30 PM,Bears', 'Lee, Ann ')"));
    const QStringList others =
        f.rows("SELECT * FROM tbSchedule WHERE Game NOT LIKE '1997-Jun-15,07:30 PM,%' ORDER BY League, Team, Game");
    chooseTeam(f, "East", team);
    QVERIFY(f.pick(game));
    // No: nothing happens.
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 1);
    const auto& prompt = f.messages.shown.last();
    QCOMPARE(prompt.text, "East\n\n" + team + "\n\n" + game
                              + "\n\nIf you permanently DELETE this record all\n"
                                "Batting, Pitching, and Fielding, records associated \n"
                                "with this Game will also be permanently deleted.\n\n"
                                "Do you really wish to delete this record ?");
    QCOMPARE(prompt.icon, MessageIcon::Stop);
    QCOMPARE(prompt.buttons, MessageButtons::YesNo);
    QCOMPARE(prompt.title, QString("Velmora"));
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE Game LIKE '1997-Jun-15,07:30 PM,%'"), 2);
    QCOMPARE(f.buttons(), QString("0111"));
    // Yes: both rows go, with the statistics of both sides.
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE Game LIKE '1997-Jun-15,07:30 PM,%'"), 0);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbBatting"), 0);
    QCOMPARE(f.rows("SELECT * FROM tbSchedule WHERE Game NOT LIKE '1997-Jun-15,07:30 PM,%' "
                    "ORDER BY League, Team, Game"),
             others);
    QVERIFY(!f.listed().contains(game));
    // A new entry for the team follows.
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(enabledFields(f), QStringList({"cboOpponent", "cboField", "txtGameYear", "cboHour", "cboMinute",
                                            "cboAmPm", "cboHomeVisitors", "txtNotes"}));
    QCOMPARE(f.focusedName(), QString("cboOpponent"));
}

void TestSchedule::deleteAgainstOutsideOpponent()
{
    // The Bears' game against the Owls, a team of another league: one row,
    // deleted alone; the West's own rows of that date and time stay.
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Wolves");
    addGame(f, gameEntries("Owls", "Park", "1997", "Aug", "02", "07", "30", "PM", "Home"));
    // The West's Owls against an outside team of the name Wolves, at the
    // same time: their row is what the East's mirror row would be, in
    // another league.
    QVERIFY(f.data.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Year, Month, Day, Hour, "
                        "Minute, AmPm, HomeVisitors, Date, Time, RunsFor, RunsAgainst) VALUES ('West', 'Owls', "
                        "'1997-Aug-02,07:30 PM,Wolves', 'Wolves', 'Meadow', '1997', 'Aug', '02', '07', '30', 'PM', "
                        "'Home', '1997-08-02', '19:30:00', '00', '00')"));
    const QStringList west = f.rows("SELECT * FROM tbSchedule WHERE League = 'West' ORDER BY Team, Game");
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East'"), 1);
    QVERIFY(f.pick("1997-Aug-02,07:30 PM,Owls"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East'"), 0);
    QCOMPARE(f.rows("SELECT * FROM tbSchedule WHERE League = 'West' ORDER BY Team, Game"), west);
    QVERIFY(f.listed().isEmpty());
}

void TestSchedule::clearStartsNewEntry()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"), "Notes");
    QVERIFY(f.pick("1997-Jun-15,07:30 PM,Tigers"));
    test::put(f, Entry{"txtNotes", "changed"});
    f.click(3);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.data.text("SELECT Notes FROM tbSchedule WHERE Team = 'Bears' AND League = 'East'"), QString("Notes"));
    QCOMPARE(f.combo("cboTeam")->currentText(), QString("Bears"));
    for (const QString& name : kEntryFields)
        QVERIFY2(shown(f, name).isEmpty(), qPrintable(name));
    QCOMPARE(enabledFields(f), QStringList({"cboOpponent", "cboField", "txtGameYear", "cboHour", "cboMinute",
                                            "cboAmPm", "cboHomeVisitors", "txtNotes"}));
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.focusedName(), QString("cboOpponent"));
    QCOMPARE(itemsOf(f.combo("cboOpponent")), QStringList({"Tigers", "Wolves"}));
    // The same game picked again is shown again.
    QVERIFY(f.pick("1997-Jun-15,07:30 PM,Tigers"));
    QCOMPARE(shown(f, "txtNotes"), QString("Notes"));
}

void TestSchedule::lockedFileOnAdd()
{
    // Another program holds the file: the message says so, the game stays
    // typed, neither row is written, and nothing ends the program.
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    const QList<Entry> game = gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home");
    test::put(f, game);
    test::put(f, Entry{"txtNotes", "Locked out"});
    const QByteArray hash = f.fileHash();
    const QStringList before = f.rows(kAllRows);
    test::QueryFailureSpy failures;
    {
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.click(0);
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.fileHash(), hash);
    QCOMPARE(f.rows(kAllRows), before);
    for (const Entry& e : game)
        QCOMPARE(shown(f, e.control), e.value);
    QCOMPARE(shown(f, "txtNotes"), QString("Locked out"));
    QCOMPARE(f.buttons(), QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
    // Once the lock is gone the same press stores both rows.
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East'"), 2);
}

void TestSchedule::lockedFileOnDelete()
{
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"));
    QVERIFY(f.pick("1997-Jun-15,07:30 PM,Tigers"));
    const QByteArray hash = f.fileHash();
    test::QueryFailureSpy failures;
    f.messages.answers << MessageAnswer::Yes;
    {
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.click(2);
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    QCOMPARE(f.fileHash(), hash);
    // The game stays picked, and a second try deletes both rows.
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(shown(f, "cboOpponent"), QString("Tigers"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 3);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East'"), 0);
}

void TestSchedule::leavingAsksNothing()
{
    ScreenFixture f;
    seedLeagues(f);
    auto* s = f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    const QStringList before = f.rows(kAllRows);
    test::put(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"));
    QTest::mouseClick(s->navigationBar()->image(shell::kLeagues), Qt::LeftButton);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.screen()->screenIndex(), int(shell::kLeagues));
    QCOMPARE(f.rows(kAllRows), before);

    // Closing the window with something typed warns that it is not stored.
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    test::put(f, Entry{"cboOpponent", "Wolves"});
    f.screen()->close();
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), kNotUpdated);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Information);
    QCOMPARE(f.rows(kAllRows), before);
}

void TestSchedule::navigationFollowsSchedule()
{
    // Results and the schedule reports are offered once a game exists, and
    // no longer once the last one is deleted.
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09')"));
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Bears'), ('East', 'Tigers')"));
    auto* s = f.go(shell::kSchedules);
    QCOMPARE(f.navigation(), QString("111100000"));
    QVERIFY(!s->reportMenu(shell::kMenuSchedules)->isEnabled());
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"));
    QCOMPARE(f.navigation(), QString("111101000"));
    QVERIFY(s->reportMenu(shell::kMenuSchedules)->isEnabled());
    QVERIFY(f.pick("1997-Jun-15,07:30 PM,Tigers"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.navigation(), QString("111100000"));
    QVERIFY(!s->reportMenu(shell::kMenuSchedules)->isEnabled());
}

void TestSchedule::renamingKeepsBothRowsInStep()
{
    // The Tigers renamed on the Team screen: the Bears' row of their game
    // names the Lions, the Lions' row keeps its text, and deleting the game
    // from the Lions' side removes both.
    ScreenFixture f;
    seedLeagues(f);
    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    addGame(f, gameEntries("Tigers", "Park", "1997", "Jun", "15", "07", "30", "PM", "Home"));

    f.go(shell::kTeams);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Tigers"));
    f.replaceText("txtTeam", "Lions");
    f.replaceText("txtCity", "Ames");
    f.choose(f.combo("cboState"), "Iowa");
    f.click(1);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));

    f.go(shell::kSchedules);
    chooseTeam(f, "East", "Bears");
    QCOMPARE(f.listed(), QStringList({"1997-Jun-15,07:30 PM,Lions"}));
    QVERIFY(f.pick("1997-Jun-15,07:30 PM,Lions"));
    QCOMPARE(shown(f, "cboOpponent"), QString("Lions"));
    f.click(3);
    f.choose(f.combo("cboTeam"), "Lions");
    QCOMPARE(f.listed(), QStringList({"1997-Jun-15,07:30 PM,Bears"}));
    QVERIFY(f.pick("1997-Jun-15,07:30 PM,Bears"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbSchedule WHERE League = 'East'"), 0);
}

VELMORA_TEST_SUITE(TestSchedule)
#include "tst_schedule.moc"
