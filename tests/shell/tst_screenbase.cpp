// The pieces of the screen base that screens declare rather than write:
// the selection chain, the edit policy, the bindings of check boxes, option
// buttons and figure lists to their columns, and the record's declared boxes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QtTest>

#include "shell/ModCommon.h"
#include "store/LeagueTable.h"
#include "store/RosterTable.h"
#include "store/ScheduleTable.h"
#include "store/StatisticsTables.h"
#include "store/TeamTable.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using test::ScreenFixture;

namespace {

// A screen with the chain of the statistics screens (league, team, game;
// the record list holds the team's players) and a pitching line's fields.
class StandIn : public shell::DataEntryScreen {
public:
    static inline bool addOnEdit = true;

    StandIn() : DataEntryScreen(shell::kPitching, "frmStandIn", "Stand-in", "lstPlayer", "frmHelpPitching")
    {
        SelectionStep& league = addSelectionStep("cboLeagues", "League Name", [](const QStringList&) {
            return store::LeagueTable::withPlayedGamesAndPlayers();
        });
        SelectionStep& team = addSelectionStep("cboTeam", "Team Name", [](const QStringList& earlier) {
            return store::TeamTable::withPlayersAndGames(earlier.at(0));
        });
        SelectionStep& game = addSelectionStep("cboGame", "Game", [](const QStringList& earlier) {
            return store::ScheduleTable::playedGamesOfTeam(earlier.at(0), earlier.at(1));
        });
        figure = figureList("cboStats(0)", 75);
        start = new QCheckBox("Start", fieldsPanel());
        start->setObjectName("chkStarts");
        trackEdits(start);
        auto* group = new QButtonGroup(this);
        for (const char* caption : {"Win", "Loss", "No Decision"}) {
            auto* b = new QRadioButton(caption, fieldsPanel());
            group->addButton(b);
            trackEdits(b);
            decision << b;
        }
        notes = notesBox();
        addField("Batters Faced", figure, Qt::AlignLeft);
        addField("Start", start);
        addNotesRow(notes);
        bindColumn(figure, "BATTERS", QStringLiteral("00"));
        bindColumn(start, "START");
        bindColumn(decision[0], "Win");
        bindColumn(decision[1], "Loss");
        bindColumn(decision[2], "ND", true);
        bindColumn(notes, "Notes");

        league.disable = {league.list};
        league.enable = {team.list};
        league.focus = team.list;
        team.enable = {game.list};
        team.focus = game.list;
        game.clearsEntry = false;
        game.disable = {team.list, game.list};
        game.chosen = [this] { ++chosenGames; };
        game.focus = recordList();
    }

    void startFresh() override
    {
        ++fresh;
        DataEntryScreen::startFresh();
    }
    void ClearEntry() override
    {
        ++clears;
        clearBoundColumns();
        setButtons(false, false, false, false);
        RecordChanged = false;
    }
    void fillList() override
    {
        ++fills;
        fillRecordList(store::RosterTable::ofTeam(choice(0), choice(1)));
    }
    bool SaveRecord(Action) override { return false; }
    void loadRecord(const QString&) override {}
    QString deletePrompt() const override { return {}; }
    bool editTurnsOnAdd() const override { return addOnEdit; }

    using DataEntryScreen::clearBoundColumns;
    using DataEntryScreen::loadBoundColumns;
    using DataEntryScreen::writeBoundColumns;

    QComboBox* figure;
    QCheckBox* start;
    QList<QRadioButton*> decision;
    QPlainTextEdit* notes;
    int fresh = 0;
    int clears = 0;
    int fills = 0;
    int chosenGames = 0;
};

// Four selection lists two to a row, the third taking a row of its own.
class RowsStandIn : public shell::DataEntryScreen {
public:
    RowsStandIn() : DataEntryScreen(shell::kFielding, "frmRows", "Rows", "lstPosition", "frmHelpFielding")
    {
        setSelectionListsPerRow(2);
        auto none = [](const QStringList&) { return store::LeagueTable::all(); };
        a = addSelectionStep("cboA", "First", none).list;
        b = addSelectionStep("cboB", "Second", none).list;
        c = addSelectionStep("cboC", "Third", none).list;
        giveSelectionListItsRow(c);
        c->setMaximumWidth(QWIDGETSIZE_MAX);
        d = addSelectionStep("cboD", "Fourth", none).list;
        // Too late: the lists are laid out already.
        setSelectionListsPerRow(3);
        e = addSelectionStep("cboE", "Fifth", none).list;
    }
    void ClearEntry() override { setButtons(false, false, false, false); }
    void fillList() override {}
    bool SaveRecord(Action) override { return false; }
    void loadRecord(const QString&) override {}
    QString deletePrompt() const override { return {}; }

    QComboBox* a;
    QComboBox* b;
    QComboBox* c;
    QComboBox* d;
    QComboBox* e;
};

// A screen that does nothing but declare its boxes under a league list.
class DeclaringStandIn : public shell::DataEntryScreen {
public:
    DeclaringStandIn(int index, const QString& form, const QString& help, const QString& table,
                     const QList<shell::FieldDecl>& fields)
        : DataEntryScreen(index, form, "Declared", "lstDeclared", help)
    {
        addSelectionStep("cboLeagues", "League Name",
                         [](const QStringList&) { return store::LeagueTable::all(); });
        declareFields(table, fields);
    }
    void ClearEntry() override { setButtons(false, false, false, false); }
    void fillList() override {}
    bool SaveRecord(Action) override { return false; }
    void loadRecord(const QString&) override {}
    QString deletePrompt() const override { return {}; }

    using DataEntryScreen::applyColumnSizes;
    using DataEntryScreen::clearBoundColumns;
    using DataEntryScreen::declaredBoxes;
    using DataEntryScreen::field;
    using DataEntryScreen::fieldsPanel;
    using DataEntryScreen::firstMissingField;
    using DataEntryScreen::loadBoundColumns;
    using DataEntryScreen::writeBoundColumns;
};

using F = shell::FieldDecl;

// A league record's boxes: one of each kind, with a required box, a box
// required only beside another, and a second address line.
DeclaringStandIn* leagueBoxes()
{
    return new DeclaringStandIn(shell::kTeams, "frmDeclared", "frmHelpTeam", store::LeagueTable::kTable,
                                {F::nameOf("txtLeague", "League Name", "League").mustHave(),
                                 F::text("txtAddress1", "Address", "Address1"),
                                 F::secondLine("txtAddress2", "Address line 2", "Address2"),
                                 F::text("txtCity", "City", "City"),
                                 F::state().mustHaveWith("txtCity"),
                                 F::digits("txtZipCode", "Zip Code", "ZipCode", 5),
                                 F::telephone(),
                                 F::figures("cboInnings", "Innings in a Game", "Innings", 9, 5).mustHave(),
                                 F::notes()});
}

// A player's boxes sharing rows: a name of three parts, a birth date whose
// year the screen loads itself and whose month list keeps keys of its own,
// the city beside the telephone; a value shown, and runs beside a caption
// the screen sets.
DeclaringStandIn* playerBoxesInRows()
{
    return new DeclaringStandIn(
        shell::kFields, "frmRowsDeclared", "frmHelpField", store::RosterTable::kTable,
        {F::nameOf("txtFirstName", "Name/First", "FirstName").spokenAs("First name").stretched(3),
         F::nameOf("txtInitial", "", "Initial").besideBefore("Initial").wide(6),
         F::nameOf("txtLastName", "", "LastName").besideBefore("Last").stretched(4),
         F::digits("txtBirthYear", "Birth Date", "BirthYear", 4).captioned("Year").wide(7).unbound(),
         F::choice("cboBirthMonth", "", "BirthMonth", {"Jan", "Feb"}).besideBefore("Month").keysOfItsOwn(),
         F::text("txtCity", "City", "City"),
         F::telephone().besideBefore("Telephone"),
         F::value("lblShown", "Shown"),
         F::figures("cboRuns", "", "Number", 9).spokenAs("Runs").captionShownBy("lblTeam"),
         F::notes()});
}

QStringList entries(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Two leagues; East has two teams with players and played games, Tigers'
// games listed by date; West a team without a played game.
void fill(ScreenFixture& f)
{
    auto& d = f.data;
    d.exec("INSERT INTO tbLeague (League) VALUES ('East'), ('West'), ('bare')");
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers'), ('East', 'bears'), ('West', 'Owls')");
    d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park'), ('West', 'Park')");
    d.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('East', 'Tigers', 'Lee, Ann '), "
           "('East', 'Tigers', 'cobb, Ty '), ('East', 'bears', 'Ray, Bo '), ('West', 'Owls', 'Kim, Jo ')");
    d.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, Date, Time, RunsFor, RunsAgainst) VALUES "
           "('East', 'Tigers', '1997-Jun-15,07:30 PM,bears', 'bears', 'Park', '1997-06-15', '19:30:00', '05', '03'), "
           "('East', 'Tigers', '1997-May-02,01:05 PM,bears', 'bears', 'Park', '1997-05-02', '13:05:00', '01', '00'), "
           "('East', 'bears', '1997-Jun-15,07:30 PM,Tigers', 'Tigers', 'Park', '1997-06-15', '19:30:00', '03', '05'), "
           "('West', 'Owls', '1997-Jun-15,07:30 PM,Reds', 'Reds', 'Park', '1997-06-15', '19:30:00', '00', '00')");
}

}  // namespace

class TestScreenBase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selectionListsInRows();
    void init() { StandIn::addOnEdit = true; }
    void chainStartsWithFirstList();
    void choosingWalksTheChain();
    void blankChoiceDoesNothing();
    void earlierChoiceEmptiesLaterLists();
    void editPolicy_data();
    void editPolicy();
    void buttonsCountAsEdits();
    void bindingsLoadWriteAndClear();
    void declaredFieldsAreBuiltWhole();
    void declaredRequiredChecks();
    void declaredBoxesShareRows();
};

void TestScreenBase::initTestCase()
{
    shell::modCommon::registerScreen(shell::kPitching, [] { return new StandIn; });
    shell::modCommon::registerScreen(shell::kTeams, [] { return leagueBoxes(); });
    shell::modCommon::registerScreen(shell::kFields, [] { return playerBoxesInRows(); });
}

void TestScreenBase::selectionListsInRows()
{
    RowsStandIn s;
    s.resize(800, 600);
    s.show();
    QCoreApplication::processEvents();
    auto at = [&](QWidget* w) { return QRect(w->mapTo(&s, QPoint(0, 0)), w->size()); };
    // Two to a row.
    QCOMPARE(at(s.a).top(), at(s.b).top());
    QVERIFY(at(s.b).left() > at(s.a).right());
    // The third starts the next row under the first and reaches under the
    // second.
    QVERIFY(at(s.c).top() > at(s.a).bottom());
    QCOMPARE(at(s.c).left(), at(s.a).left());
    QVERIFY(at(s.c).right() >= at(s.b).right());
    // The lists after it go on rows below, two to a row.
    QVERIFY(at(s.d).top() > at(s.c).bottom());
    QCOMPARE(at(s.d).left(), at(s.a).left());
    QCOMPARE(at(s.e).top(), at(s.d).top());
    QCOMPARE(at(s.e).left(), at(s.b).left());
}

void TestScreenBase::chainStartsWithFirstList()
{
    ScreenFixture f;
    fill(f);
    auto* s = static_cast<StandIn*>(f.go(shell::kPitching));
    QCOMPARE(s->fresh, 1);
    QCOMPARE(s->selectionLists().size(), 3);
    // Only leagues with a played game of a team with players.
    QCOMPARE(entries(f.combo("cboLeagues")), QStringList({"East"}));
    QCOMPARE(f.combo("cboLeagues")->currentIndex(), -1);
    QVERIFY(entries(f.combo("cboTeam")).isEmpty());
    QVERIFY(entries(f.combo("cboGame")).isEmpty());
    QVERIFY(!s->chainComplete());
    QCOMPARE(f.combo("cboGame")->accessibleName(), QString("Game"));
    // Coming back before a league is chosen starts afresh; after, it keeps.
    shell::modCommon::returnToCurrentForm();
    QCOMPARE(s->fresh, 2);
    f.choose(f.combo("cboLeagues"), "East");
    shell::modCommon::returnToCurrentForm();
    QCOMPARE(s->fresh, 2);
}

void TestScreenBase::choosingWalksTheChain()
{
    ScreenFixture f;
    fill(f);
    auto* s = static_cast<StandIn*>(f.go(shell::kPitching));
    const int clears = s->clears;
    f.choose(f.combo("cboLeagues"), "East");
    // The next list offers the league's teams, by name whatever the case.
    QCOMPARE(entries(f.combo("cboTeam")), QStringList({"bears", "Tigers"}));
    QCOMPARE(s->clears, clears + 1);
    QVERIFY(!f.combo("cboLeagues")->isEnabled());
    QVERIFY(f.combo("cboTeam")->isEnabled());
    QCOMPARE(f.buttons(), QString("0001"));
    QCOMPARE(f.focusedName(), QString("cboTeam"));
    QVERIFY(!s->RecordChanged);

    f.choose(f.combo("cboTeam"), "Tigers");
    // Played games, earliest first (May before June, whatever the text).
    QCOMPARE(entries(f.combo("cboGame")),
             QStringList({"1997-May-02,01:05 PM,bears", "1997-Jun-15,07:30 PM,bears"}));
    QCOMPARE(f.focusedName(), QString("cboGame"));
    QCOMPARE(s->fills, 1);  // at the start only
    QVERIFY(f.listed().isEmpty());

    f.choose(f.combo("cboGame"), "1997-Jun-15,07:30 PM,bears");
    // The last list fills the record list and keeps the entry.
    QCOMPARE(s->fills, 2);
    QCOMPARE(s->clears, clears + 2);
    QCOMPARE(s->chosenGames, 1);
    QCOMPARE(f.listed(), QStringList({"cobb, Ty ", "Lee, Ann "}));
    QVERIFY(!f.combo("cboTeam")->isEnabled());
    QVERIFY(!f.combo("cboGame")->isEnabled());
    QCOMPARE(f.focusedName(), QString("lstPlayer"));
    QVERIFY(s->chainComplete());
    QCOMPARE(s->chainChoices(), QStringList({"East", "Tigers", "1997-Jun-15,07:30 PM,bears"}));
    QVERIFY(!s->RecordChanged);
}

void TestScreenBase::blankChoiceDoesNothing()
{
    ScreenFixture f;
    fill(f);
    auto* s = static_cast<StandIn*>(f.go(shell::kPitching));
    QComboBox* leagues = f.combo("cboLeagues");
    leagues->addItem("  ");
    const int clears = s->clears;
    f.choose(leagues, "  ");
    QCOMPARE(s->clears, clears);
    QVERIFY(entries(f.combo("cboTeam")).isEmpty());
    QVERIFY(leagues->isEnabled());
}

void TestScreenBase::earlierChoiceEmptiesLaterLists()
{
    ScreenFixture f;
    fill(f);
    f.go(shell::kPitching);
    f.choose(f.combo("cboLeagues"), "East");
    f.choose(f.combo("cboTeam"), "Tigers");
    QVERIFY(!entries(f.combo("cboGame")).isEmpty());
    f.combo("cboTeam")->setEnabled(true);
    f.choose(f.combo("cboTeam"), "bears");
    QCOMPARE(entries(f.combo("cboGame")), QStringList({"1997-Jun-15,07:30 PM,Tigers"}));
    QCOMPARE(f.combo("cboGame")->currentIndex(), -1);
    f.combo("cboLeagues")->setEnabled(true);
    f.choose(f.combo("cboLeagues"), "East");
    QCOMPARE(f.combo("cboTeam")->currentIndex(), -1);
    QVERIFY(entries(f.combo("cboGame")).isEmpty());
}

void TestScreenBase::editPolicy_data()
{
    QTest::addColumn<bool>("addOnEdit");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("an edit turns Add on") << true << "1001";
    // The statistics screens: Add is set only by picking a player.
    QTest::newRow("an edit never turns Add on") << false << "0001";
}

void TestScreenBase::editPolicy()
{
    QFETCH(bool, addOnEdit);
    QFETCH(QString, buttons);
    StandIn::addOnEdit = addOnEdit;
    ScreenFixture f;
    fill(f);
    auto* s = static_cast<StandIn*>(f.go(shell::kPitching));
    f.choose(s->figure, "07");
    QCOMPARE(f.buttons(), buttons);
    QVERIFY(s->RecordChanged);
}

void TestScreenBase::buttonsCountAsEdits()
{
    ScreenFixture f;
    fill(f);
    auto* s = static_cast<StandIn*>(f.go(shell::kPitching));
    s->start->click();
    QVERIFY(s->start->isChecked());
    QVERIFY(s->RecordChanged);
    QCOMPARE(f.buttons(), QString("1001"));
    s->RecordChanged = false;
    s->decision[1]->click();
    QVERIFY(s->RecordChanged);
}

void TestScreenBase::bindingsLoadWriteAndClear()
{
    ScreenFixture f;
    fill(f);
    auto* s = static_cast<StandIn*>(f.go(shell::kPitching));
    const QString game = "1997-Jun-15,07:30 PM,bears";
    QVERIFY(f.data.exec("INSERT INTO tbPitching (League, Team, Game, Player, BATTERS, Win, ND, START, Notes) "
                        "VALUES ('East', 'Tigers', ?, 'Lee, Ann ', '07', 1, 0, 1, 'Good')", {game}));
    auto row = store::StatisticsTables::load(f.data.db(), store::StatisticsTable::Pitching, "East", "Tigers",
                                             game, "Lee, Ann ");
    s->loadBoundColumns(row);
    QCOMPARE(s->figure->currentText(), QString("07"));
    QVERIFY(s->start->isChecked());
    QVERIFY(s->decision[0]->isChecked());
    QVERIFY(!s->decision[2]->isChecked());
    QCOMPARE(s->notes->toPlainText(), QString("Good"));
    QVERIFY(!s->RecordChanged);  // loading is no edit

    // A row that holds none of the group's choices shows none.
    QVERIFY(f.data.exec("UPDATE tbPitching SET Win = 0"));
    row = store::StatisticsTables::load(f.data.db(), store::StatisticsTable::Pitching, "East", "Tigers", game,
                                        "Lee, Ann ");
    s->loadBoundColumns(row);
    for (QRadioButton* b : s->decision)
        QVERIFY(!b->isChecked());

    // Clearing shows "00", no start, and the group's default choice.
    s->clearBoundColumns();
    QCOMPARE(s->figure->currentText(), QString("00"));
    QVERIFY(!s->start->isChecked());
    QVERIFY(s->decision[2]->isChecked());
    QCOMPARE(s->notes->toPlainText(), QString());

    // Writing stores the texts and the yes/no values as 1 and 0.
    f.choose(s->figure, "12");
    s->decision[1]->click();
    row.edit();
    s->writeBoundColumns(row);
    QVERIFY(row.update().ok());
    QCOMPARE(f.rows("SELECT BATTERS, Win, Loss, ND, START, Notes FROM tbPitching"),
             QStringList({"12|0|1|0|0|"}));
}

void TestScreenBase::declaredFieldsAreBuiltWhole()
{
    ScreenFixture f;
    auto* s = static_cast<DeclaringStandIn*>(f.go(shell::kTeams));
    QVERIFY(s);
    const QStringList order{"txtLeague",   "txtAddress1", "txtAddress2", "txtCity",
                            "cboState",    "txtZipCode",  "txtAreaCode", "txtPrefix",
                            "txtExtension", "cboInnings", "txtNotes"};
    for (const QString& name : order)
        QVERIFY2(s->field<QWidget>(name), qPrintable(name));

    // Each caption names its box; a box without one has its own name.
    QCOMPARE(s->field<QWidget>("txtLeague")->accessibleName(), QString("League Name"));
    QCOMPARE(s->field<QWidget>("cboState")->accessibleName(), QString("State or Country"));
    QCOMPARE(s->field<QWidget>("txtAddress2")->accessibleName(), QString("Address line 2"));
    QCOMPARE(s->field<QWidget>("txtPrefix")->accessibleName(), QString("Telephone prefix"));
    QCOMPARE(entries(s->field<QComboBox>("cboInnings")),
             QStringList({"05", "06", "07", "08", "09"}));

    // Tab runs from the league list through the boxes in declared order;
    // Enter moves on the same way.
    auto nameOf = [](QWidget* w) {
        return w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget()->objectName()
                                                               : w->objectName();
    };
    f.combo("cboLeagues")->setEnabled(true);
    for (QWidget* w : s->findChildren<QWidget*>())
        if (order.contains(w->objectName()))
            w->setEnabled(true);
    f.combo("cboLeagues")->setFocus();
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(nameOf(f.focused()), next);
    }
    for (int i = 0; i + 1 < order.size(); ++i) {
        s->field<QWidget>(order[i])->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(nameOf(f.focused()), order[i + 1]);
    }
    // The name box refuses what a name may not hold; a full digit box
    // moves on.
    f.type(f.edit("txtLeague"), "Bob's~");
    QCOMPARE(f.edit("txtLeague")->text(), QString("Bobs"));
    f.type(f.edit("txtAreaCode"), "937");
    QCOMPARE(f.focusedName(), QString("txtPrefix"));

    // The text boxes take their columns' sizes; the telephone's boxes keep
    // their own lengths.
    s->applyColumnSizes();
    const auto& db = shell::modCommon::dbLeague();
    QCOMPARE(f.edit("txtLeague")->maxLength(), db.columnSize("tbLeague", "League"));
    QCOMPARE(f.edit("txtCity")->maxLength(), db.columnSize("tbLeague", "City"));
    QCOMPARE(f.edit("txtZipCode")->maxLength(), db.columnSize("tbLeague", "ZipCode"));

    // Every box is bound to its column, the telephone joined in one.
    f.replaceText("txtLeague", "North");
    f.replaceText("txtCity", "Dayton");
    f.replaceText("txtZipCode", "45402");
    f.replaceText("txtAreaCode", "937");
    f.replaceText("txtPrefix", "555");
    f.replaceText("txtExtension", "0100");
    f.choose(s->field<QComboBox>("cboInnings"), "07");
    auto rs = store::LeagueTable::newRecord(shell::modCommon::dbLeague());
    s->writeBoundColumns(rs);
    QVERIFY(rs.update().ok());
    QCOMPARE(f.rows("SELECT League, City, ZipCode, Telephone, Innings FROM tbLeague"),
             QStringList({"North|Dayton|45402|9375550100|07"}));
}

void TestScreenBase::declaredRequiredChecks()
{
    ScreenFixture f;
    auto* s = static_cast<DeclaringStandIn*>(f.go(shell::kTeams));
    QVERIFY(s);
    auto missing = [s] {
        QWidget* w = s->firstMissingField();
        return w ? w->objectName() : QString();
    };
    QCOMPARE(missing(), QString("txtLeague"));
    f.edit("txtLeague")->setText("   ");
    QCOMPARE(missing(), QString("txtLeague"));  // blanks are no name
    f.replaceText("txtLeague", "North");
    // No city: the state may stay empty.
    QCOMPARE(missing(), QString("cboInnings"));
    f.replaceText("txtCity", "Dayton");
    QCOMPARE(missing(), QString("cboState"));
    s->field<QComboBox>("cboState")->setEditText("Ohio");
    QCOMPARE(missing(), QString("cboInnings"));
    f.choose(s->field<QComboBox>("cboInnings"), "09");
    QCOMPARE(missing(), QString());
}

void TestScreenBase::declaredBoxesShareRows()
{
    ScreenFixture f;
    auto* s = static_cast<DeclaringStandIn*>(f.go(shell::kFields));
    QVERIFY(s);
    s->resize(800, 600);
    s->show();
    QVERIFY(QTest::qWaitForWindowExposed(s));
    const QStringList order{"txtFirstName", "txtInitial",  "txtLastName", "txtBirthYear",
                            "cboBirthMonth", "txtCity",    "txtAreaCode", "txtPrefix",
                            "txtExtension",  "cboRuns",    "txtNotes"};
    QStringList declared;
    for (QWidget* w : s->declaredBoxes())
        declared << w->objectName();
    QCOMPARE(declared, order);

    // A row's boxes stand left to right on one line, each after its small
    // caption, whose text is the box's name where it has none of its own.
    auto centreY = [s](const char* name) {
        QWidget* w = s->field<QWidget>(name);
        return w->mapTo(s, w->rect().center()).y();
    };
    auto left = [s](const char* name) {
        QWidget* w = s->field<QWidget>(name);
        return w->mapTo(s, QPoint(0, 0)).x();
    };
    for (const char* name : {"txtInitial", "txtLastName"})
        QCOMPARE(centreY(name), centreY("txtFirstName"));
    QVERIFY(left("txtFirstName") < left("txtInitial"));
    QVERIFY(left("txtInitial") < left("txtLastName"));
    QCOMPARE(centreY("cboBirthMonth"), centreY("txtBirthYear"));
    QVERIFY(centreY("txtBirthYear") > centreY("txtFirstName"));
    for (const char* name : {"txtAreaCode", "txtPrefix", "txtExtension"})
        QCOMPARE(centreY(name), centreY("txtCity"));
    QCOMPARE(s->field<QWidget>("txtFirstName")->accessibleName(), QString("First name"));
    QCOMPARE(s->field<QWidget>("txtInitial")->accessibleName(), QString("Initial"));
    QCOMPARE(s->field<QWidget>("txtLastName")->accessibleName(), QString("Last"));
    QCOMPARE(s->field<QWidget>("txtBirthYear")->accessibleName(), QString("Year"));
    QCOMPARE(s->field<QWidget>("txtAreaCode")->accessibleName(), QString("Telephone area code"));
    QStringList captions;
    for (QLabel* l : s->fieldsPanel()->findChildren<QLabel*>())
        if (l->text() == "Birth Date")
            captions << (l->buddy() ? l->buddy()->objectName() : QString("none"));
    QCOMPARE(captions, QStringList({"none"}));  // the row's label names no single box

    // Widths in digits, about; shares of a row: the name fills its row, the birth
    // date's row ends in space.
    const int digit = s->field<QWidget>("txtInitial")->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // (measured in the font the boxes were made in, which the screen's
    // font choice may change a little)
    QVERIFY(s->field<QWidget>("txtInitial")->width() < 8 * digit + 16);
    QVERIFY(s->field<QWidget>("txtBirthYear")->width() < 9 * digit + 16);
    QWidget* last = s->field<QWidget>("txtLastName");
    QWidget* month = s->field<QWidget>("cboBirthMonth");
    QWidget* notes = s->field<QWidget>("txtNotes");
    const int rightEdge = notes->mapTo(s, QPoint(notes->width(), 0)).x();
    QVERIFY(qAbs(last->mapTo(s, QPoint(last->width(), 0)).x() - rightEdge) <= 2);
    QVERIFY(month->mapTo(s, QPoint(month->width(), 0)).x() < rightEdge - 100);
    QVERIFY(s->field<QWidget>("txtFirstName")->width() < last->width());

    // Enter moves on through the declared boxes, past the box the screen
    // keeps for itself, which gets no rule: Enter there stays.
    s->field<QWidget>("txtInitial")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("txtLastName"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("txtBirthYear"));
    f.type(f.edit("txtBirthYear"), "1971");
    QCOMPARE(f.focusedName(), QString("cboBirthMonth"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("cboBirthMonth"));

    // A value label is no box: Enter passes it by. A caption the screen
    // changes is a label of its own, naming its box.
    s->field<QWidget>("txtExtension")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.focusedName(), QString("cboRuns"));
    auto* shown = s->field<QLabel>("lblShown");
    QVERIFY(shown);
    QCOMPARE(shown->accessibleName(), QString("Shown"));
    auto* beside = s->field<QLabel>("lblTeam");
    QVERIFY(beside);
    QCOMPARE(beside->buddy(), s->field<QWidget>("cboRuns"));
    QCOMPARE(beside->text(), QString());
    QCOMPARE(centreY("cboRuns"), beside->mapTo(s, beside->rect().center()).y());
    QCOMPARE(s->field<QWidget>("cboRuns")->accessibleName(), QString("Runs"));

    // An unbound box is the screen's own: neither written nor cleared.
    f.replaceText("txtFirstName", "Ann");
    f.replaceText("txtLastName", "Lee");
    auto rs = store::RosterTable::newRecord(shell::modCommon::dbLeague());
    rs.setValue("League", "East");
    rs.setValue("Team", "Owls");
    rs.setValue("Player", "Lee, Ann ");
    s->writeBoundColumns(rs);
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Owls')"));
    QVERIFY(rs.update().ok());
    QCOMPARE(f.rows("SELECT FirstName, LastName, BirthYear FROM tbRoster"), QStringList({"Ann|Lee|"}));
    s->clearBoundColumns();
    QCOMPARE(f.edit("txtFirstName")->text(), QString());
    QCOMPARE(f.edit("txtBirthYear")->text(), QString("1971"));
}

VELMORA_TEST_SUITE(TestScreenBase)
#include "tst_screenbase.moc"
