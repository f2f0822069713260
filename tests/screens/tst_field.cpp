// The Field screen: league choice, the field list, checks, add, update,
// delete and clear, and the games that follow a field renamed or deleted.
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "screens/FieldScreen.h"
#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::ScreenFixture;

namespace {

// What a league holds in every table a field's change can reach.
struct LeagueRows {
    // Each list holds one string per row with its columns joined by '|', so the defaulted ==
    // compares whole tables of a league at once.
    QStringList fields, schedule, batting, pitching, fielding;
    bool operator==(const LeagueRows&) const = default;
};

// Reads one league's rows from the five tables a field change can reach. Each query has its own
// ORDER BY, so two snapshots are equal whenever the stored rows are, whatever order they were
// written in. A snapshot taken before a change can then be compared with one taken after it.
LeagueRows leagueRows(ScreenFixture& f, const QString& league)
{
    LeagueRows r;
    r.fields = f.rows("SELECT Field, City, State FROM tbFields WHERE League = ? ORDER BY Field", {league});
    // Schedule and statistics rows are keyed by Team and Game, and ordering by both gives a stable
    // order. The statistics queries leave out the field, so a rename cannot change them; only a
    // deleted game can.
    r.schedule = f.rows("SELECT Team, Game, Field FROM tbSchedule WHERE League = ? ORDER BY Team, Game",
                      {league});
    r.batting = f.rows("SELECT Team, Game, Player FROM tbBatting WHERE League = ? ORDER BY Team, Game",
                     {league});
    r.pitching = f.rows("SELECT Team, Game, Player FROM tbPitching WHERE League = ? ORDER BY Team, Game",
                      {league});
    r.fielding = f.rows("SELECT Team, Game, Player FROM tbFielding WHERE League = ? ORDER BY Team, Game",
                      {league});
    return r;
}

// Two leagues with the fields Park and Yard: Tigers against Bears at the
// Park, Bears against Tigers in the Yard, each game with its two rows and a
// batting line on each side, and a pitching and a fielding line at the Park.
void fillTwoLeagues(ScreenFixture& f)
{
    // Both leagues get the same rows. A change made in East can then be checked to leave the
    // same-named fields and games of West untouched.
    auto& d = f.data;
    for (const QString l : {"East", "West"}) {
        // QVERIFY in a void helper returns from the helper only. A failed insert is still
        // recorded, but the calling test carries on with partial data.
        QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {l}));
        QVERIFY(d.exec("INSERT INTO tbFields (League, Field, City, State) VALUES (?, 'Park', 'Ames', 'Iowa'), "
                       "(?, 'Yard', 'Reno', 'Nevada')", {l, l}));
        QVERIFY(d.exec("INSERT INTO tbTeam (League, Team) VALUES (?, 'Tigers'), (?, 'Bears')", {l, l}));
        QVERIFY(d.exec("INSERT INTO tbRoster (League, Team, Player) VALUES (?, 'Tigers', 'Lee, Ann '), "
                       "(?, 'Bears', 'Ray, Bo ')", {l, l}));
        // Each game appears twice, once from each team's side: the Game text ends with the
        // opponent, and each side has its own batting line.
        struct Row {
            const char* team;
            const char* game;
            const char* field;
            const char* player;
        };
        const Row games[] = {
            {"Tigers", "1997-Jun-15,07:30 PM,Bears", "Park", "Lee, Ann "},
            {"Bears", "1997-Jun-15,07:30 PM,Tigers", "Park", "Ray, Bo "},
            {"Bears", "1997-Jun-20,01:05 PM,Tigers", "Yard", "Ray, Bo "},
            {"Tigers", "1997-Jun-20,01:05 PM,Bears", "Yard", "Lee, Ann "},
        };
        for (const Row& r : games) {
            QVERIFY(d.exec("INSERT INTO tbSchedule (League, Team, Game, Field) VALUES (?, ?, ?, ?)",
                           {l, r.team, r.game, r.field}));
            QVERIFY(d.exec("INSERT INTO tbBatting (League, Team, Game, Player) VALUES (?, ?, ?, ?)",
                           {l, r.team, r.game, r.player}));
        }
        // Only the Park game gets pitching and fielding lines. Deleting Park must empty those
        // tables, while the Yard game keeps its batting lines.
        QVERIFY(d.exec("INSERT INTO tbPitching (League, Team, Game, Player) VALUES "
                       "(?, 'Tigers', '1997-Jun-15,07:30 PM,Bears', 'Lee, Ann ')", {l}));
        QVERIFY(d.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) VALUES "
                       "(?, 'Bears', '1997-Jun-15,07:30 PM,Tigers', 'Ray, Bo ', 'Catcher')", {l}));
    }
}

}  // namespace

class TestField : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void choosingLeagueListsFields();
    void choosingLeagueKeepsTypedValues();
    void addStoresAsTyped();
    void sameNameInAnotherLeague();
    void pickLoadsRecord();
    void renamingCarriesToGames_data();
    void renamingCarriesToGames();
    void deleteAsksAndRemovesGames();
    void refusedDeleteKeepsField();
    void keyInStateTurnsAddOn();
    void enterOrderAndKeys();
};

// Runs once before all tests. It registers the factory under kFields, so each fixture's
// go(kFields) can build a FieldScreen.
void TestField::initTestCase()
{
    shell::modCommon::registerScreen(shell::kFields, [] { return new screens::FieldScreen; });
}

void TestField::choosingLeagueListsFields()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East'), ('West'), ('North')"));
    // Yard is inserted before Park so that the sorted listing can be checked.
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Yard'), ('East', 'Park'), "
                        "('West', 'Oval')"));
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    QCOMPARE(f.listed(), QStringList({"Park", "Yard"}));
    // With nothing typed all four buttons are off; the digits follow the buttons that click(0) to
    // click(3) press.
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(f.edit("txtField")->isEnabled());
    QVERIFY(f.combo("cboState")->isEnabled());
    QCOMPARE(f.focusedName(), QString("txtField"));
    // North has no fields. Typing one letter turns on the first and last buttons ("1001"), the
    // same digits that a pending new record shows elsewhere.
    f.choose(f.combo("cboLeagues"), "North");
    QVERIFY(f.listed().isEmpty());
    f.type(f.edit("txtField"), "P");
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestField::choosingLeagueKeepsTypedValues()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East'), ('West')"));
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('West', 'Yard')"));
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    f.type(f.edit("txtField"), "Oval");
    f.type(f.edit("txtCity"), "Ames");
    f.choose(f.combo("cboState"), "Iowa");
    QCOMPARE(f.buttons(), QString("1001"));
    // Switching league keeps the typed text but turns the buttons back off, until the further edit
    // below.
    f.choose(f.combo("cboLeagues"), "West");
    QCOMPARE(f.listed(), QStringList({"Yard"}));
    QCOMPARE(f.edit("txtField")->text(), QString("Oval"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Ames"));
    QCOMPARE(f.combo("cboState")->currentText(), QString("Iowa"));
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.focusedName(), QString("txtField"));
    // A further edit makes the kept values addable for the chosen league.
    f.type(f.edit("txtAddress1"), "1 Oval Rd");
    QCOMPARE(f.buttons(), QString("1001"));
    // The new row goes to West, the league chosen when Add is clicked, not to East where the
    // values were typed.
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    // Columns left empty show as nothing between the bars, as in Yard's row.
    QCOMPARE(f.rows("SELECT League, Field, Address1, City, State FROM tbFields ORDER BY Field"),
             QStringList({"West|Oval|1 Oval Rd|Ames|Iowa", "West|Yard|||"}));
    QCOMPARE(f.listed(), QStringList({"Oval", "Yard"}));
}

void TestField::addStoresAsTyped()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers')"));
    f.go(shell::kFields);
    // This is the navigation state before a league is chosen; compare it with the state after the
    // add below.
    QCOMPARE(f.navigation(), QString("110100000"));
    f.choose(f.combo("cboLeagues"), "East");
    // The trailing space is meant: the stored row and the listing keep it as typed.
    f.type(f.edit("txtField"), "Memorial Park ");
    f.type(f.edit("txtAddress1"), "1 Main St");
    f.type(f.edit("txtAddress2"), "Gate 3");
    f.type(f.edit("txtCity"), "Ames");
    f.choose(f.combo("cboState"), "Iowa");
    f.typeNotes("Lights until 10");
    // After a successful add the entries and notes are emptied, but the league stays chosen, so
    // the next field goes to the same league.
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.rows("SELECT League, Field, Address1, Address2, City, State, Notes FROM tbFields"),
             QStringList({"East|Memorial Park |1 Main St|Gate 3|Ames|Iowa|Lights until 10"}));
    QCOMPARE(f.listed(), QStringList({"Memorial Park "}));
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.edit("txtField")->text(), QString());
    QCOMPARE(f.combo("cboState")->currentText(), QString());
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString());
    QCOMPARE(f.combo("cboLeagues")->currentText(), QString("East"));
    QCOMPARE(f.focusedName(), QString("txtField"));
    // A league with a team and a field: schedules are offered.
    QCOMPARE(f.navigation(), QString("110110000"));
    // The fields report menu is enabled as well once a field exists.
    QVERIFY(f.screen()->reportMenu(shell::kMenuFields)->isEnabled());
}

void TestField::sameNameInAnotherLeague()
{
    // A field's name is unique within its league only.
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East'), ('West')"));
    // East already has Park. Adding Park to West must therefore pass without the duplicate
    // message.
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field, City) VALUES ('East', 'Park', 'Old')"));
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "West");
    f.type(f.edit("txtField"), "Park");
    f.type(f.edit("txtCity"), "Reno");
    f.choose(f.combo("cboState"), "Nevada");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.rows("SELECT League, Field, City FROM tbFields ORDER BY League"),
             QStringList({"East|Park|Old", "West|Park|Reno"}));
    // Only West's own field is listed, not East's Park.
    QCOMPARE(f.listed(), QStringList({"Park"}));
}

void TestField::pickLoadsRecord()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    // Yard has empty addresses and notes, so picking it after Park shows that every entry is
    // replaced and none keeps Park's value.
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field, Address1, Address2, City, State, Notes) VALUES "
                        "('East', 'Park', 'A1', 'A2', 'Ames', 'Iowa', 'Some notes'), "
                        "('East', 'Yard', '', '', 'Reno', 'Atlantis', '')"));
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Park"));
    QCOMPARE(f.edit("txtField")->text(), QString("Park"));
    QCOMPARE(f.edit("txtAddress1")->text(), QString("A1"));
    QCOMPARE(f.edit("txtAddress2")->text(), QString("A2"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Ames"));
    QCOMPARE(f.combo("cboState")->currentText(), QString("Iowa"));
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString("Some notes"));
    // A loaded record turns Add off and the other three buttons on.
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(!f.screen()->RecordChanged);
    // The league list is locked while a record is loaded, so a record cannot be moved to another
    // league.
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    QCOMPARE(f.focusedName(), QString("txtField"));
    // No edit was made, so picking another record shows no question.
    QVERIFY(f.pick("Yard"));
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.combo("cboState")->currentText(), QString("Atlantis"));
    QCOMPARE(f.edit("txtAddress1")->text(), QString());
}

void TestField::renamingCarriesToGames_data()
{
    // The second row changes only the letter case. The rename must still be carried into the
    // games, as the expected schedule shows for "PARK".
    QTest::addColumn<QString>("renamed");
    QTest::newRow("another name") << "Meadow";
    QTest::newRow("other letter case") << "PARK";
}

void TestField::renamingCarriesToGames()
{
    QFETCH(QString, renamed);
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    const LeagueRows west = leagueRows(f, "West");
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Park"));
    // A changed name keeps the buttons at "0111", so Update (click(1)) stays on.
    f.replaceText("txtField", renamed);
    QCOMPARE(f.buttons(), QString("0111"));
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    // Both new names sort before Yard, so the expected listing has the same order in both rows.
    QCOMPARE(f.listed(), QStringList({renamed, "Yard"}));
    QCOMPARE(f.buttons(), QString("0000"));
    // The expected rows start from the East snapshot. Only fields and schedule hold the field
    // name, so only those two lists are replaced.
    LeagueRows expected = east;
    expected.fields = QStringList({renamed + "|Ames|Iowa", "Yard|Reno|Nevada"});
    expected.schedule = QStringList({
        "Bears|1997-Jun-15,07:30 PM,Tigers|" + renamed,
        "Bears|1997-Jun-20,01:05 PM,Tigers|Yard",
        "Tigers|1997-Jun-15,07:30 PM,Bears|" + renamed,
        "Tigers|1997-Jun-20,01:05 PM,Bears|Yard",
    });
    QCOMPARE(leagueRows(f, "East"), expected);
    // West has a Park of its own with games in it; none of them follow the East rename.
    QCOMPARE(leagueRows(f, "West"), west);
}

void TestField::deleteAsksAndRemovesGames()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    const LeagueRows west = leagueRows(f, "West");
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Park"));
    // The fixture answers message boxes from this queue. No is used first, to prove that refusing
    // changes nothing.
    f.messages.answers << MessageAnswer::No;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(),
             QString("East\n\nPark\n\n"
                     "If you permanently DELETE this record all\n"
                     "Schedules, Batting, Pitching, and Fielding records \n"
                     "associated with this Field will also be permanently deleted.\n\n"
                     "Do you really wish to delete this record ?"));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.messages.shown.last().buttons, shell::MessageButtons::YesNo);
    QCOMPARE(f.messages.shown.last().title, QString("Velmora"));
    // With No, every East row is still there and the record stays loaded.
    QCOMPARE(leagueRows(f, "East"), east);
    QCOMPARE(f.buttons(), QString("0111"));

    // The second click asks again, so two messages are counted in all.
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.listed(), QStringList({"Yard"}));
    QCOMPARE(f.buttons(), QString("0000"));
    // After the delete the league list is unlocked again, as for an empty record.
    QVERIFY(f.combo("cboLeagues")->isEnabled());
    QCOMPARE(f.focusedName(), QString("txtField"));
    // Both rows of the game at the Park went, with every statistics line.
    LeagueRows expected;
    expected.fields = QStringList({"Yard|Reno|Nevada"});
    // Both sides of the Park game went, and only the Yard game is left in the schedule and
    // batting.
    expected.schedule = QStringList({"Bears|1997-Jun-20,01:05 PM,Tigers|Yard", "Tigers|1997-Jun-20,01:05 PM,Bears|Yard"});
    expected.batting = QStringList({"Bears|1997-Jun-20,01:05 PM,Tigers|Ray, Bo ",
                                    "Tigers|1997-Jun-20,01:05 PM,Bears|Lee, Ann "});
    QCOMPARE(leagueRows(f, "East"), expected);
    QCOMPARE(leagueRows(f, "West"), west);
}

void TestField::refusedDeleteKeepsField()
{
    ScreenFixture f;
    fillTwoLeagues(f);
    const LeagueRows east = leagueRows(f, "East");
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    QVERIFY(f.pick("Park"));
    // The file's hash is taken before the lock, to prove afterwards that the refused delete did
    // not change a byte.
    const QByteArray before = f.fileHash();
    // The spy must stay empty. The lock has to reach the user as the message checked below, not as
    // a failed query.
    test::QueryFailureSpy failures;
    {
        // The lock lasts only for the click. It is released before the rows are read back.
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.messages.answers << MessageAnswer::Yes;
        f.click(2);
    }
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    // Two messages are shown: the delete question, then the refusal that mentions the lock.
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    // The record stays loaded with its buttons, and the list is unchanged.
    QCOMPARE(f.edit("txtField")->text(), QString("Park"));
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(f.listed(), QStringList({"Park", "Yard"}));
    QCOMPARE(f.fileHash(), before);
    QCOMPARE(leagueRows(f, "East"), east);
}

void TestField::keyInStateTurnsAddOn()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park')"));
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    QCOMPARE(f.buttons(), QString("0000"));
    // Keys that type nothing leave the empty record as it is.
    f.combo("cboState")->setFocus();
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_F5})
        QTest::keyClick(f.combo("cboState")->lineEdit(), k);
    QCOMPARE(f.buttons(), QString("0000"));
    // A letter typed in the state list turns on Add alone ("1000"), without Clear, and does not
    // mark the record as changed.
    f.type(f.combo("cboState"), "A");
    QCOMPARE(f.buttons(), QString("1000"));
    QVERIFY(!f.screen()->RecordChanged);

    // A loaded record: Update is on, so a key there leaves Add off.
    QVERIFY(f.pick("Park"));
    // Typing into the state list of a loaded record leaves both the buttons and RecordChanged as
    // they were.
    f.type(f.combo("cboState"), "Ohio");
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(!f.screen()->RecordChanged);
    // Choosing a state from the list is an edit.
    f.choose(f.combo("cboState"), "Iowa");
    QVERIFY(f.screen()->RecordChanged);
    QCOMPARE(f.buttons(), QString("0111"));
}

void TestField::enterOrderAndKeys()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    f.go(shell::kFields);
    f.choose(f.combo("cboLeagues"), "East");
    // Return moves the focus along this order.
    const QStringList order{"txtField", "txtAddress1", "txtAddress2", "txtCity", "cboState", "txtNotes"};
    // The loop stops at the last pair; Return inside the notes is checked on its own below.
    for (int i = 0; i + 1 < order.size(); ++i) {
        f.find(order[i])->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.focusedName(), order[i + 1]);
    }
    f.typeNotes("ab");
    // In the notes, Return adds no new line and Tab does not move the focus, so the text stays
    // "ab".
    QTest::keyClick(f.find("txtNotes"), Qt::Key_Return);
    QTest::keyClick(f.find("txtNotes"), Qt::Key_Tab);
    QCOMPARE(f.focusedName(), QString("txtNotes"));
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString("ab"));
    // The field name drops the apostrophe, the hyphen and the tilde, while the address keeps the
    // same kind of characters.
    f.type(f.edit("txtField"), "O'Brien-Park~");
    QCOMPARE(f.edit("txtField")->text(), QString("OBrienPark"));
    f.type(f.edit("txtAddress1"), "12-14 O'Hare St");
    QCOMPARE(f.edit("txtAddress1")->text(), QString("12-14 O'Hare St"));
}

VELMORA_TEST_SUITE(TestField)
#include "tst_field.moc"
