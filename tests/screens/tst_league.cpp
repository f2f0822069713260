// The League screen and the conventions every data-entry screen shares.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QGridLayout>
#include <QToolButton>
#include <QSqlQuery>
#include <QWheelEvent>
#include <QtTest>

#include "screens/LeagueScreen.h"
#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "shell/Options.h"
#include "support/ReadOnlyFile.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::ScreenFixture;

namespace {

// A stand-in for the next screen, so that moving between screens can be
// shown before the Team screen exists in this test.
class OtherScreen : public shell::DataEntryScreen {
public:
    // Registered under kTeams in initTestCase, so moving to the Teams entry of the navigation bar
    // builds this screen; fontAndColourCarryToNextScreen identifies it by the object name
    // frmOther.
    OtherScreen()
        : DataEntryScreen(shell::kTeams, "frmOther", "Other", "lstOther", "frmHelpTeam")
    {
        // A single line edit placed in the fields grid, so that font and colour settings have a
        // field to apply to; the tests read it as txtOther.
        box = lineEdit("txtOther");
        fieldsGrid()->addWidget(box, 0, 0);
    }
    QLineEdit* box;

protected:
    void startFresh() override { ClearEntry(); }
    // Turns all four buttons off, enables navigation up to kTeams and marks the record unchanged,
    // which is the state a fresh screen starts in.
    void ClearEntry() override
    {
        setButtons(false, false, false, false);
        shell::modCommon::EnableNavigation(shell::kTeams);
        RecordChanged = false;
    }
    // The screen keeps no records: its list stays empty, saving returns false, loading does
    // nothing, and the delete prompt is empty.
    void fillList() override {}
    bool SaveRecord(Action) override { return false; }
    void loadRecord(const QString&) override {}
    QString deletePrompt() const override { return {}; }
};

}  // namespace

// Each test builds its own ScreenFixture with its own database, inserts the rows it needs and only
// then opens the League screen.
class TestLeague : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyDatabase();
    void addListsAndOpensNavigation();
    void valuesStoredAsTyped();
    void tooLongForItsColumnIsNamed();
    void pickLoadsRecord();
    void renameCarriesThrough_data();
    void renameCarriesThrough();
    void clearRemovesSelection();
    void clearWithNothingSelected();
    void deleteAsksAndCascades();
    void deletingLastLeagueClosesEverything();
    void notesHold2048Characters();
    void keysMoveThroughFields();
    void refusedDeleteKeepsLeague();
    void saveAfterFileBecomesWritable();
    void fontAndColourCarryToNextScreen();
    void missingScreenOrReportSaysSo();
    void wheelChoosesNothing();
    void fileMenuOpensRecentFiles();
};

void TestLeague::initTestCase()
{
    // The recent files live in settings of the tests' own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    // Only the League and Teams screens are registered; kSchedules is left out, and
    // missingScreenOrReportSaysSo relies on that.
    shell::modCommon::registerScreen(shell::kLeagues, [] { return new screens::LeagueScreen; });
    shell::modCommon::registerScreen(shell::kTeams, [] { return new OtherScreen; });
}

void TestLeague::emptyDatabase()
{
    ScreenFixture f;
    QVERIFY(f.go(shell::kLeagues));
    QCOMPARE(f.screen()->objectName(), QString("frmLeague"));
    // The caption names the open file, or the server's database.
    QCOMPARE(f.screen()->windowTitle(), shell::windowCaption(f.data.path()));
    if (!velmora::test::onServer())
        QCOMPARE(f.screen()->windowTitle(), "Velmora - " + QFileInfo(f.data.path()).fileName());
    // One character per navigation entry, nine in all, each '0' when the file holds no league. The
    // four button characters follow the order the clicks use: index 0 adds, 1 saves a change, 2
    // deletes, 3 clears.
    QCOMPARE(f.navigation(), QString("000000000"));
    for (int m = 0; m < shell::kReportMenuCount; ++m)
        QVERIFY(!f.screen()->reportMenu(m)->isEnabled());
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(f.listed().isEmpty());
    // The league box's limit is read from the column size in the open file, not fixed in the
    // screen.
    QCOMPARE(f.edit("txtLeague")->maxLength(), f.data.db().columnSize("tbLeague", "League"));
    QCOMPARE(f.edit("txtZipCode")->maxLength(), 5);
    // Innings offers twenty two-digit entries, "01" through "20".
    QVERIFY(f.combo("cboState")->count() > 100);
    QCOMPARE(f.combo("cboInnings")->count(), 20);
    QCOMPARE(f.combo("cboInnings")->itemText(0), QString("01"));
    QCOMPARE(f.combo("cboInnings")->itemText(19), QString("20"));
    // Book Antiqua in black after start-up, with their check marks.
    QCOMPARE(f.edit("txtLeague")->font().family(), QString("Book Antiqua"));
    // Font entry 1 is Book Antiqua and is checked at start; entry 0 (Arial, as
    // fontAndColourCarryToNextScreen shows) is not. Colour entry 0, black, is checked.
    QVERIFY(f.screen()->findChild<QAction*>("mnuFonts(1)")->isChecked());
    QVERIFY(!f.screen()->findChild<QAction*>("mnuFonts(0)")->isChecked());
    QVERIFY(f.screen()->findChild<QAction*>("mnuColors(0)")->isChecked());
}

// The two leagues are added in the order Western, Eastern, but the list shows them sorted.
void TestLeague::addListsAndOpensNavigation()
{
    ScreenFixture f;
    f.go(shell::kLeagues);
    f.type(f.edit("txtLeague"), "Western");
    f.choose(f.combo("cboInnings"), "09");
    f.click(0);
    f.type(f.edit("txtLeague"), "Eastern");
    f.choose(f.combo("cboInnings"), "07");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), QStringList({"Eastern", "Western"}));
    QCOMPARE(f.edit("txtLeague")->text(), QString());
    QCOMPARE(f.combo("cboInnings")->currentIndex(), -1);
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
    // With a league but no team, the second and third of the nine entries are enabled.
    // deletingLastLeagueClosesEverything shows the fourth enabled as well once a team exists.
    QCOMPARE(f.navigation(), QString("011000000"));
    // Only the leagues report menu opens; the teams menu stays off while there is no team.
    QVERIFY(f.screen()->reportMenu(shell::kMenuLeagues)->isEnabled());
    QVERIFY(!f.screen()->reportMenu(shell::kMenuTeams)->isEnabled());
    // Innings is stored as the two-digit text chosen, "09".
    QCOMPARE(f.data.text("SELECT Innings FROM tbLeague WHERE League = 'Western'"), QString("09"));
}

void TestLeague::valuesStoredAsTyped()
{
    ScreenFixture f;
    f.go(shell::kLeagues);
    // Pasted text keeps what typing refuses; it is stored and found as it is.
    f.edit("txtLeague")->setFocus();
    // insert() skips the filtering applied to keystrokes, which drops the apostrophe when typed
    // (see keysMoveThroughFields), so the name keeps both apostrophes.
    f.edit("txtLeague")->insert("O'Hara's Tri-County");
    f.type(f.edit("txtAddress1"), "1 Main St ");
    // Text shaped like SQL is stored literally. The list afterwards still holds the one league, so
    // it changed nothing in tbLeague.
    f.type(f.edit("txtPresident"), "x'); DELETE FROM tbLeague; --");
    f.type(f.edit("txtAreaCode"), "555");
    f.type(f.edit("txtPrefix"), "123");
    // The three parts are stored joined as one value: 555 + 123 + 4567 gives "5551234567".
    f.type(f.edit("txtExtension"), "4567");
    f.choose(f.combo("cboInnings"), "09");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), QStringList({"O'Hara's Tri-County"}));
    QCOMPARE(f.data.text("SELECT Address1 FROM tbLeague"), QString("1 Main St "));
    QCOMPARE(f.data.text("SELECT President FROM tbLeague"), QString("x'); DELETE FROM tbLeague; --"));
    QCOMPARE(f.data.text("SELECT Telephone FROM tbLeague"), QString("5551234567"));
    // In SQLite, || with a NULL yields NULL, so the result "||" shows that City, State and ZipCode
    // are stored as empty strings, not NULL.
    QCOMPARE(f.data.text("SELECT City || '|' || State || '|' || ZipCode FROM tbLeague"), QString("||"));
    QVERIFY(f.pick("O'Hara's Tri-County"));
    QCOMPARE(f.edit("txtLeague")->text(), QString("O'Hara's Tri-County"));
    QCOMPARE(f.buttons(), QString("0111"));
}

void TestLeague::tooLongForItsColumnIsNamed()
{
    // A value longer than its column that gets past its box (a box made
    // wider than the file's column) is refused by the store with a message
    // that says so, not as a duplicate; nothing is written, the input stays.
    ScreenFixture f;
    f.go(shell::kLeagues);
    // The hash of the file taken before the save; it is compared afterwards to show that nothing
    // was written.
    const QByteArray hash = f.fileHash();
    f.type(f.edit("txtLeague"), "Northern");
    QLineEdit* city = f.edit("txtCity");
    // The box is widened to 100 so that setText keeps all 45 characters: "Lake Wobegon Heights "
    // is 21 characters, repeated three times gives 63, and left(45) keeps 45.
    city->setMaxLength(100);
    const QString longCity = QString("Lake Wobegon Heights ").repeated(3).left(45);
    city->setText(longCity);
    f.choose(f.combo("cboState"), "Ohio");
    f.choose(f.combo("cboInnings"), "09");
    f.click(0);
    QCOMPARE(f.messages.shown.size(), 1);
    const QString said = f.messages.lastText();
    // The single message must name City and carry both 45 and 30, and must not be worded as a
    // duplicate-key error.
    QVERIFY2(said.contains("City") && said.contains("45") && said.contains("30")
                 && !said.contains("Duplicate"),
             qPrintable(said));
    QCOMPARE(f.fileHash(), hash);
    QCOMPARE(f.edit("txtLeague")->text(), QString("Northern"));
    QCOMPARE(city->text(), longCity);
    // "1001": Add and Clear stay on, and the input remains on the screen for another try.
    QCOMPARE(f.buttons(), QString("1001"));
}

void TestLeague::pickLoadsRecord()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Address1, Address2, City, State, ZipCode, President, "
                        "Telephone, Innings, Notes) VALUES ('Western', 'A1', 'A2', 'Reno', 'Nevada', '89501', "
                        "'Pat', '555', '07', 'Some notes')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("Western"));
    QCOMPARE(f.edit("txtLeague")->text(), QString("Western"));
    QCOMPARE(f.edit("txtAddress2")->text(), QString("A2"));
    QCOMPARE(f.combo("cboState")->currentText(), QString("Nevada"));
    QCOMPARE(f.edit("txtZipCode")->text(), QString("89501"));
    // A stored telephone of three digits: area code and extension both show them.
    QCOMPARE(f.edit("txtAreaCode")->text(), QString("555"));
    // The three stored digits fill the area code and the extension, and the prefix stays empty.
    QCOMPARE(f.edit("txtPrefix")->text(), QString());
    QCOMPARE(f.edit("txtExtension")->text(), QString("555"));
    QCOMPARE(f.combo("cboInnings")->currentText(), QString("07"));
    QCOMPARE(f.find<QPlainTextEdit>("txtNotes")->toPlainText(), QString("Some notes"));
    QCOMPARE(f.buttons(), QString("0111"));
    QVERIFY(!f.screen()->RecordChanged);
    // After a record loads, the focus is on the league name box.
    QCOMPARE(f.focused()->objectName(), QString("txtLeague"));
}

void TestLeague::renameCarriesThrough_data()
{
    QTest::addColumn<QString>("renamed");
    QTest::newRow("another name") << "Pacific";
    // One name in other letters' case is still a renaming.
    QTest::newRow("other letter case") << "WESTERN";
}

// The league has rows in five other tables. Saving the new name with button 1 must move every one
// of them to the new name, leaving none under 'Western'.
void TestLeague::renameCarriesThrough()
{
    QFETCH(QString, renamed);
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Western', '09')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('Western', 'Tigers')"));
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('Western', 'Park')"));
    QVERIFY(f.data.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('Western', 'Tigers', 'Lee, Ann ')"));
    QVERIFY(f.data.exec("INSERT INTO tbSchedule (League, Team, Game, Field) VALUES ('Western', 'Tigers', 'g', 'Park')"));
    QVERIFY(f.data.exec("INSERT INTO tbBatting (League, Team, Game, Player) VALUES ('Western', 'Tigers', 'g', 'Lee, Ann ')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("Western"));
    f.edit("txtLeague")->selectAll();
    f.type(f.edit("txtLeague"), renamed);
    // Editing a loaded record leaves the pattern at "0111" (Add stays off).
    QCOMPARE(f.buttons(), QString("0111"));
    f.click(1);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.listed(), QStringList({renamed}));
    for (const char* table : {"tbTeam", "tbFields", "tbRoster", "tbSchedule", "tbBatting"}) {
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE League = ?").arg(table), {renamed}), 1);
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE League = 'Western'").arg(table)), 0);
    }
    QCOMPARE(f.buttons(), QString("0000"));
}

void TestLeague::clearRemovesSelection()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City) VALUES ('A', 'Ames')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("A"));
    QVERIFY(!f.list()->selectedItems().isEmpty());
    // Clear removes the selection, empties the fields and turns every button off. The ClearingList
    // flag must be off again afterwards.
    f.click(3);
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.edit("txtCity")->text(), QString());
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!shell::modCommon::ClearingList());
    // Picking the same league again must load it again, which needs the selection to have gone.
    QVERIFY(f.pick("A"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Ames"));
}

void TestLeague::clearWithNothingSelected()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City) VALUES ('A', 'Ames')"));
    f.go(shell::kLeagues);
    // Text typed with no record selected is thrown away by Clear, and picking A afterwards shows
    // its stored city.
    f.type(f.edit("txtCity"), "x");
    f.click(3);
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(f.pick("A"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Ames"));
}

void TestLeague::deleteAsksAndCascades()
{
    ScreenFixture f;
    // Two leagues, each with one row in five other tables, so the delete can be shown to remove
    // only A's rows.
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('A'), ('B')"));
    for (const char* l : {"A", "B"}) {
        QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES (?, 'Tigers')", {l}));
        QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Park')", {l}));
        QVERIFY(f.data.exec("INSERT INTO tbRoster (League, Team, Player) VALUES (?, 'Tigers', 'Lee, Ann ')", {l}));
        QVERIFY(f.data.exec("INSERT INTO tbSchedule (League, Team, Game, Field) VALUES (?, 'Tigers', 'g', 'Park')", {l}));
        QVERIFY(f.data.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position) VALUES (?, 'Tigers', 'g', 'Lee, Ann ', 'Pitcher')", {l}));
    }
    f.go(shell::kLeagues);
    QVERIFY(f.pick("A"));
    // The answer is queued before the click that asks the question. Answering No keeps both
    // leagues and the buttons as they were.
    f.messages.answers << MessageAnswer::No;
    f.click(2);
    // The prompt begins with the league's name and warns of the cascade; it is shown with a Stop
    // icon and Yes/No buttons.
    QCOMPARE(f.messages.lastText(),
             QString("A\n\nIf you permanently DELETE this record all\n"
                     "Teams, Fields, Rosters, Schedules, Results, \n"
                     "Batting, Pitching, and Fielding records associated \n"
                     "with this League will also be permanently deleted.\n\n"
                     "Do you really wish to delete this record ?"));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.messages.shown.last().buttons, shell::MessageButtons::YesNo);
    QCOMPARE(f.data.count("SELECT count(*) FROM tbLeague"), 2);
    QCOMPARE(f.buttons(), QString("0111"));

    // With Yes, A's rows go from all six tables while B's single rows stay, and the screen returns
    // to its empty state.
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.listed(), QStringList({"B"}));
    QCOMPARE(f.buttons(), QString("0000"));
    for (const char* table : {"tbLeague", "tbTeam", "tbFields", "tbRoster", "tbSchedule", "tbFielding"}) {
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE League = 'A'").arg(table)), 0);
        QCOMPARE(f.data.count(QString("SELECT count(*) FROM %1 WHERE League = 'B'").arg(table)), 1);
    }
}

void TestLeague::deletingLastLeagueClosesEverything()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('A')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('A', 'Tigers')"));
    f.go(shell::kLeagues);
    QCOMPARE(f.navigation(), QString("011100000"));
    QVERIFY(f.pick("A"));
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    // Deleting the only league turns every navigation entry and every report menu off again, as on
    // an empty file.
    QCOMPARE(f.navigation(), QString("000000000"));
    for (int m = 0; m < shell::kReportMenuCount; ++m)
        QVERIFY(!f.screen()->reportMenu(m)->isEnabled());
}

void TestLeague::notesHold2048Characters()
{
    ScreenFixture f;
    f.go(shell::kLeagues);
    f.type(f.edit("txtLeague"), "A");
    f.choose(f.combo("cboInnings"), "09");
    auto* notes = f.find<QPlainTextEdit>("txtNotes");
    // 2047 characters, then X makes 2048, and Y is the first character refused.
    f.typeNotes(QString(2047, 'n'));
    QTest::keyClick(notes, Qt::Key_X);
    QTest::keyClick(notes, Qt::Key_Y);  // the 2049th character is refused
    QCOMPARE(notes->toPlainText().size(), 2048);
    // Typing or pasting elsewhere in a full box cuts nothing off its end.
    QTextCursor c = notes->textCursor();
    // In a full box, Z typed at position 10 and the text "more" are refused whole; nothing is
    // trimmed off the end to make room, so the text stays 2047 n's followed by x.
    c.setPosition(10);
    notes->setTextCursor(c);
    QTest::keyClick(notes, Qt::Key_Z);
    f.typeNotes("more");
    QCOMPARE(notes->toPlainText(), QString(2047, 'n') + "x");
    f.click(0);
    QVERIFY(f.messages.shown.isEmpty());
    // The stored notes keep all 2048 characters, ending in "nx".
    const QString stored = f.data.text("SELECT Notes FROM tbLeague");
    QCOMPARE(stored.size(), 2048);
    QVERIFY(stored.endsWith("nx"));
}

void TestLeague::keysMoveThroughFields()
{
    ScreenFixture f;
    f.go(shell::kLeagues);
    QWidget* league = f.edit("txtLeague");
    league->setFocus();
    QTest::keyClicks(league, "Bob's-League~");
    // The apostrophe, hyphen and tilde are dropped as they are typed.
    QCOMPARE(f.edit("txtLeague")->text(), QString("BobsLeague"));
    const QStringList order{"txtLeague", "txtAddress1", "txtAddress2", "txtCity", "cboState",
                            "txtZipCode", "txtPresident", "txtAreaCode", "txtPrefix",
                            "txtExtension", "cboInnings", "txtNotes"};
    // Return moves the focus to the next field in the list; the loop runs eleven times for twelve
    // fields. When the focused widget has no object name, as can happen inside a combo box, its
    // parent's name is used instead.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* w = f.find(order[i]);
        w->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.focused()->objectName().isEmpty() ? f.focused()->parentWidget()->objectName()
                                                      : f.focused()->objectName(),
                 order[i + 1]);
    }
    // A full zip code moves on to the president.
    f.type(f.edit("txtZipCode"), "45402");
    QCOMPARE(f.focused()->objectName(), QString("txtPresident"));
    QCOMPARE(f.edit("txtZipCode")->text(), QString("45402"));
}

void TestLeague::refusedDeleteKeepsLeague()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City, Innings) VALUES ('A', 'Dayton', '09')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('A', 'Tigers')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("A"));
    // Hash taken while the league is loaded, to show that the refused delete writes nothing.
    const QByteArray before = f.fileHash();
    test::QueryFailureSpy failures;
    {
        // The lock is held only inside this block, so the second delete further down runs after it
        // is released.
        test::FileLock lock(f.data.path());
        QVERIFY(lock.held());
        f.messages.answers << MessageAnswer::Yes;
        f.click(2);
    }
    // The locked file must be reported through a message box, not through a query failure; the spy
    // lists any failures it heard.
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    // Two messages: the Yes/No question, then a Stop message that mentions the lock.
    QCOMPARE(f.messages.shown.size(), 2);  // the confirmation, then why it failed
    QVERIFY2(f.messages.lastText().contains("locked"), qPrintable(f.messages.lastText()));
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    // The league is still on the screen, ready for another try.
    QCOMPARE(f.edit("txtLeague")->text(), QString("A"));
    QCOMPARE(f.edit("txtCity")->text(), QString("Dayton"));
    QCOMPARE(f.buttons(), QString("0111"));
    QCOMPARE(f.listed(), QStringList({"A"}));
    QCOMPARE(f.fileHash(), before);

    // With the lock gone the same delete goes through: a third message (the question), an empty
    // list, and the team row removed along with the league.
    f.messages.answers << MessageAnswer::Yes;
    f.click(2);
    QCOMPARE(f.messages.shown.size(), 3);
    QCOMPARE(f.listed(), QStringList());
    QCOMPARE(f.data.count("SELECT count(*) FROM tbTeam"), 0);
}

void TestLeague::saveAfterFileBecomesWritable()
{
    if (velmora::test::onServer())
        QSKIP("a read-only file; a server refuses by account: tst_serveraccounts");
    ScreenFixture f;
    // When the file can be made read-only, the database is opened again so that the connection is
    // made while writes are refused. The failed save must mention "readonly", keep the input and
    // leave the buttons at "1001".
    test::ReadOnlyFile readOnly(f.data.path());
    if (readOnly.made()) {
        // Opened while the file is read-only (at start-up, or by a report
        // window), the connection cannot write.
        QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
        f.go(shell::kLeagues);
        f.type(f.edit("txtLeague"), "Central");
        f.choose(f.combo("cboInnings"), "09");
        f.click(0);
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.lastText().contains("readonly"), qPrintable(f.messages.lastText()));
        QCOMPARE(f.edit("txtLeague")->text(), QString("Central"));
        QCOMPARE(f.buttons(), QString("1001"));
        readOnly.undo();
        f.messages.clear();
    } else {
        // Where no file can be made read-only, a connection that may not
        // write stands for one opened while it was.
        QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
        QSqlQuery q(shell::modCommon::dbLeague().connection());
        // query_only makes SQLite refuse every write on this connection; it is set before the
        // screen opens.
        QVERIFY(q.exec("PRAGMA query_only = ON"));
        f.go(shell::kLeagues);
        f.type(f.edit("txtLeague"), "Central");
        f.choose(f.combo("cboInnings"), "09");
    }
    // The file can be written again: the save goes through at once.
    QVERIFY(readOnly.writable());
    f.click(0);
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(f.listed(), QStringList({"Central"}));
    QCOMPARE(f.data.count("SELECT count(*) FROM tbLeague WHERE League = 'Central'"), 1);
}

void TestLeague::fontAndColourCarryToNextScreen()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('A')"));
    auto* s = f.go(shell::kLeagues);
    // Colour entry 3 sets the text colour to (128, 0, 0) and font entry 0 sets Arial. The record
    // list keeps the application font.
    s->findChild<QAction*>("mnuColors(3)")->trigger();
    s->findChild<QAction*>("mnuFonts(0)")->trigger();
    QCOMPARE(f.edit("txtCity")->palette().color(QPalette::Text), QColor(128, 0, 0));
    QCOMPARE(f.combo("cboState")->font().family(), QString("Arial"));
    QCOMPARE(s->recordList()->font().family(), QApplication::font().family());
    QVERIFY(s->findChild<QAction*>("mnuColors(3)")->isChecked());
    QVERIFY(!s->findChild<QAction*>("mnuColors(0)")->isChecked());

    // Clicking the Teams image in the navigation bar opens the screen registered for kTeams, which
    // must show the same colour and font and check the same menu entries.
    QTest::mouseClick(s->navigationBar()->image(shell::kTeams), Qt::LeftButton);
    auto* other = f.screen();
    QCOMPARE(other->objectName(), QString("frmOther"));
    QCOMPARE(f.edit("txtOther")->palette().color(QPalette::Text), QColor(128, 0, 0));
    QCOMPARE(f.edit("txtOther")->font().family(), QString("Arial"));
    QVERIFY(other->findChild<QAction*>("mnuColors(3)")->isChecked());
    QVERIFY(other->findChild<QAction*>("mnuFonts(0)")->isChecked());
    QVERIFY(!other->findChild<QAction*>("mnuFonts(1)")->isChecked());
}

void TestLeague::missingScreenOrReportSaysSo()
{
    // A screen or report window this version does not have is not opened
    // silently: the user is told, and stays where he is.
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('A')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('A', 'Tigers')"));
    QVERIFY(f.data.exec("INSERT INTO tbFields (League, Field) VALUES ('A', 'Park')"));
    auto* s = f.go(shell::kLeagues);
    // No screen is registered for Schedules, yet its navigation entry is enabled. Clicking it
    // leaves the League screen current and shows a message instead.
    QVERIFY(!shell::modCommon::hasScreen(shell::kSchedules));
    QVERIFY(s->navigationBar()->isEntryEnabled(shell::kSchedules));
    QTest::mouseClick(s->navigationBar()->image(shell::kSchedules), Qt::LeftButton);
    QCOMPARE(f.screen(), s);
    QCOMPARE(f.messages.lastText(), QString("The Schedules screen is not part of this version of Velmora."));
    f.messages.clear();
    // Opening an unknown report returns false and shows its own message.
    QVERIFY(!shell::modCommon::openReport("frmNoSuchReport"));
    QCOMPARE(f.messages.lastText(), QString("This report is not part of this version of Velmora."));
}

void TestLeague::wheelChoosesNothing()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('A', '09')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("A"));
    for (const char* name : {"cboInnings", "cboState"}) {
        QComboBox* list = f.combo(name);
        const QString before = list->currentText();
        const QPoint at = list->rect().center();
        // An angle delta of (0, -120) is one wheel notch down. It is sent straight to each combo
        // box, and the current text must not change.
        QWheelEvent down(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &down);
        QCOMPARE(list->currentText(), before);
    }
    // The wheel must leave the record unchanged and the buttons at "0111".
    QVERIFY(!f.screen()->RecordChanged);
    QCOMPARE(f.buttons(), QString("0111"));
}

void TestLeague::fileMenuOpensRecentFiles()
{
    if (velmora::test::onServer())
        QSKIP("the recent files are files");
    ScreenFixture f;
    QVERIFY(f.go(shell::kLeagues));
    test::TestDatabase other(QStringLiteral("other"));
    QVERIFY(other.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Second', '09')"));
    // The recent-file setting is cleared so that only the two files remembered here are listed.
    QSettings().remove(QStringLiteral("database/recent"));
    shell::rememberRecentFile(other.path());
    shell::rememberRecentFile(f.data.path());

    auto* file = f.screen()->findChild<QMenu*>("mnuFile");
    QVERIFY(file);
    // The first menu of the bar, as on the desktop.
    QCOMPARE(f.screen()->menuBar()->actions().first()->menu(), file);
    QVERIFY(f.screen()->findChild<QAction*>("mnuNewDataBase"));
    QVERIFY(f.screen()->findChild<QAction*>("mnuOpenDataBase"));
    emit file->aboutToShow();
    QStringList recent;
    for (QAction* a : file->actions())
        if (a->objectName().startsWith("mnuRecent"))
            recent << a->text();
    // The file remembered last is listed first. Each entry is its number, the file name, two
    // spaces, and the folder in native separators inside brackets.
    QCOMPARE(recent, (QStringList{"1 " + QFileInfo(f.data.path()).fileName() + "  ("
                                      + QDir::toNativeSeparators(QFileInfo(f.data.path()).absolutePath()) + ")",
                                  "2 " + QFileInfo(other.path()).fileName() + "  ("
                                      + QDir::toNativeSeparators(QFileInfo(other.path()).absolutePath()) + ")"}));
    // Shown again, the menu lists them once.
    emit file->aboutToShow();
    int entries = 0;
    for (QAction* a : file->actions())
        entries += a->objectName().startsWith("mnuRecent") ? 1 : 0;
    QCOMPARE(entries, 2);

    // The second opens that file: the screen shows its leagues.
    QAction* second = nullptr;
    for (QAction* a : file->actions())
        if (a->objectName() == "mnuRecent1")
            second = a;
    QVERIFY(second);
    // mnuRecent1 is the second entry, the other file. Triggering it makes that file the open
    // database and shows its leagues on the current screen.
    second->trigger();
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.lastText()));
    QCOMPARE(shell::modCommon::dbLeague().path(), other.path());
    auto* screen = qobject_cast<shell::DataEntryScreen*>(shell::modCommon::CurrentForm());
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), "Velmora - " + QFileInfo(other.path()).fileName());
    QStringList listed;
    for (int i = 0; i < screen->recordList()->count(); ++i)
        listed << screen->recordList()->item(i)->text();
    QCOMPARE(listed, QStringList{"Second"});
    // The file just opened moves to the top of the recent list.
    QCOMPARE(shell::recentFiles().first(), other.path());
    // The remembered location and the whole "database" settings group are cleared, so the other
    // file is not left recorded as the one to open.
    shell::rememberLocation({});
    QSettings().remove(QStringLiteral("database"));
}

VELMORA_TEST_SUITE(TestLeague)
#include "tst_league.moc"
