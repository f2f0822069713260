// The schedule, standings and team record windows as the user meets them:
// opened from the Reports menu, their lists, the grid, printing, and a
// standings table that cannot be written.
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include "support/CapturePrinter.h"
#include "reports/PrintSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "reports/Reports.h"
#include "shell/ModCommon.h"
#include "store/ReportQuery.h"
#include "support/FileLock.h"
#include "support/ReportWindowTest.h"
#include "support/ScheduleFixture.h"
#include "support/ScriptedMessenger.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

const QString kLeague = QStringLiteral("League A");

// Builds a time in June 1997 at the given hour; at(1, 13) is 1 June 1997, 13:00, which the team
// grid shows as "Sunday,June01,1997" in its first game row.
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(1997, 6, day), QTime(hour, 0));
}

// League A: Ants, Bears and cubs with games, Idle without; "bush league"
// with a game of its own; League C with a team and a field but no game.
void fill(test::TestDatabase& t)
{
    for (const char* league : {"League A", "bush league", "League C"})
        t.exec("INSERT INTO tbLeague (League) VALUES (?)", {league});
    // All four teams go into League A, but Idle gets no game, so the team lists must leave it out;
    // League C's Larks and Park likewise leave League C off the league lists.
    for (const char* team : {"Bears", "cubs", "Ants", "Idle"})
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES ('bush league', 'Owls')");
    t.exec("INSERT INTO tbTeam (League, Team) VALUES ('League C', 'Larks')");
    for (const char* league : {"League A", "bush league", "League C"})
        t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Park')", {league});
    using test::game;
    // These two League A games leave the standings at Ants 1/0, Bears 0/2 and cubs 1/0, as
    // standingsWriteFails expects once its write goes through.
    QVERIFY(test::scheduleGame(t, kLeague, game("cubs", "Bears", "Park", at(1, 13), true, 5, 3)));
    QVERIFY(test::scheduleGame(t, kLeague, game("Ants", "Bears", "Park", at(2, 13), true, 2, 1)));
    // Outsiders is never inserted into tbTeam, and the bush league standings hold only the row
    // "bush league/Owls/0/0".
    QVERIFY(test::scheduleGame(t, "bush league",
                               game("Owls", "Outsiders", "Park", at(1, 13), true)));
}

// Reads the item texts in combo order, so a comparison checks the sort order as well as the
// contents.
QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The rows of the standings work table the report windows fill: the
// program's connection's own.
QStringList standingsRows(test::TestDatabase&)
{
    // Reads through the program's own connection, because the work table is that connection's own,
    // as the comment above says.
    QSqlQuery q(shell::modCommon::dbLeague().connection());
    // Ordering by rowid keeps the order in which the windows inserted the rows.
    q.exec("SELECT League, Team, Wins, Losses FROM tbStandings ORDER BY rowid");
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + '/' + q.value(1).toString() + '/'
                   + q.value(2).toString() + '/' + q.value(3).toString();
    return out;
}

}  // namespace

class TestScheduleWindows : public test::ReportWindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openedFromTheReportsMenu_data();
    void openedFromTheReportsMenu();
    void teamChain_data();
    void teamChain();
    void printedHeadings_data();
    void printedHeadings();
    void standingsWriteFails_data();
    void standingsWriteFails();
};

// Every test function starts with a freshly opened database that fill has populated; cleanup
// closes whatever windows the test left open.
void TestScheduleWindows::init()
{
    openDatabase();
    fill(*m_db);
}

void TestScheduleWindows::cleanup()
{
    closeAll();
}

void TestScheduleWindows::openedFromTheReportsMenu_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::newRow("league schedule") << "frmRptScheduleLeague" << "Games By League :";
    QTest::newRow("team schedule") << "frmRptScheduleTeam" << "League :";
    QTest::newRow("standings") << "frmRptStandingsLeague" << "Standings By League :";
    QTest::newRow("team record") << "frmRptTeamRecord" << "League :";
}

void TestScheduleWindows::openedFromTheReportsMenu()
{
    QFETCH(QString, form);
    QFETCH(QString, caption);
    // The forms must be registered before hasReport and openReport can find them by name.
    registerReports();
    QVERIFY(shell::modCommon::hasReport(form));
    // A QPointer clears itself when the window is destroyed, which is how the end of this test
    // sees the Cancel click close the window.
    QPointer<QWidget> w = shell::modCommon::openReport(form);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->objectName(), form);
    QCOMPARE(w->findChild<QWidget*>("Shape1")->palette().color(QPalette::Window),
             QColor(255, 192, 192));
    auto* label = w->findChild<QLabel*>("Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    auto* league = w->findChild<QComboBox*>("cboLeague");
    QVERIFY(league);
    QCOMPARE(label->buddy(), league);
    // Leagues with games, by name without regard to case.
    QCOMPARE(entries(league), (QStringList{"bush league", "League A"}));
    // Print stays disabled until a choice fills the grid.
    QVERIFY(!w->findChild<QPushButton*>("cmdPrint")->isEnabled());
    auto* cancel = w->findChild<QPushButton*>("cmdCancel");
    QVERIFY(cancel);
    QVERIFY(!w->findChild<QPushButton*>("cmdClose"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Polls until the pointer clears, so the check also passes if the window is deleted a little
    // after the click.
    QTRY_VERIFY(w.isNull());
}

void TestScheduleWindows::teamChain_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("heading");  // of the grid's last column
    QTest::newRow("team schedule") << "frmRptScheduleTeam" << "Visitor";
    QTest::newRow("team record") << "frmRptTeamRecord" << "Runs Against";
}

void TestScheduleWindows::teamChain()
{
    QFETCH(QString, form);
    QFETCH(QString, heading);
    ReportWindow* w = openReport(form);
    QVERIFY(w);
    auto* team = w->findChild<QComboBox*>("cboTeam");
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(team);
    QCOMPARE(w->findChild<QLabel*>("Label2")->text(), QStringLiteral("Team :"));
    QCOMPARE(w->findChild<QLabel*>("Label2")->buddy(), team);

    // Selector 0 is the league combo and selector 1 the team combo.
    QVERIFY(w->choose(0, kLeague));
    // The teams that have games of their own, by name without regard to case.
    QCOMPARE(entries(team), (QStringList{"Ants", "Bears", "cubs"}));
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());

    QVERIFY(w->choose(1, "Bears"));
    QVERIFY(grid->isVisible());
    QVERIFY(print->isEnabled());
    // Grid row 1 carries the title, row 2 the column headings, and row 4 is the first game, here
    // the 1 June 1997 game.
    QCOMPARE(w->grid().cell(1, 0), QStringLiteral("Bears of League A"));
    QCOMPARE(grid->model()->index(2, 2).data().toString(), heading);
    QCOMPARE(grid->model()->index(4, 0).data().toString(), QStringLiteral("Sunday,June01,1997"));

    // Another league hides the grid until its team is chosen.
    QVERIFY(w->choose(0, "bush league"));
    QCOMPARE(entries(team), QStringList{"Owls"});
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());
}

void TestScheduleWindows::printedHeadings_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("gridHeading");
    // Each entry is "column:text" and is split on the colon further down; "90:Visitors" means the
    // text "Visitors" printed at column 90. The printed headings are listed apart from the grid
    // headings because some differ, such as "Visitor" against "Visitors".
    QTest::addColumn<QStringList>("printed");  // column:text
    QTest::newRow("league schedule") << "frmRptScheduleLeague"
                                     << QStringList{"Home", "Visitor"}
                                     << QStringList{"45:Home", "90:Visitors"};
    QTest::newRow("team schedule") << "frmRptScheduleTeam" << QStringList{"Home", "Visitor"}
                                   << QStringList{"45:Home", "90:Visitors"};
    QTest::newRow("standings") << "frmRptStandingsLeague"
                               << QStringList{"Wins", "Losses", "PCT.", "GB"}
                               << QStringList{"45:Wins", "65:Losses", "85:PCT", "105:GB"};
    QTest::newRow("team record") << "frmRptTeamRecord" << QStringList{"Runs For", "Runs Against"}
                                 << QStringList{"70:Runs For", "115:Runs Against"};
}

void TestScheduleWindows::printedHeadings()
{
    QFETCH(QString, form);
    QFETCH(QStringList, gridHeading);
    QFETCH(QStringList, printed);
    // The test reads the printed output back from setup.printer as lines of positioned texts.
    test::ScriptedPrintSetup setup;
    ReportWindow* w = openReport(form);
    QVERIFY(w);
    // A fixed today keeps the headings predictable: 1 May 2024 is a Wednesday, which gives "as of
    // Wednesday,May01,2024".
    w->setToday(QDate(2024, 5, 1));
    QVERIFY(w->choose(0, kLeague));
    // The league forms have a single selector; the team forms also need a team before the grid
    // fills.
    if (w->definition().selectors.size() > 1)
        QVERIFY(w->choose(1, "Bears"));
    // mid(1) drops the first column, which holds the heading row's date text rather than a column
    // heading.
    QCOMPARE(w->grid().row(2).mid(1), gridHeading);
    QCOMPARE(w->grid().cell(2, 0), QStringLiteral("as of Wednesday,May01,2024"));

    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(setup.printer.ended());
    QVERIFY(!print->isEnabled());
    const QList<CapturePrinter::Line> lines = setup.printer.lines();
    QVERIFY(lines.size() > 7);
    QCOMPARE(lines.at(1).textAt(2), w->grid().cell(0, 0));
    QCOMPARE(lines.at(1).textAt(110), QStringLiteral("Page 1"));
    QCOMPARE(lines.at(2).textAt(2), w->grid().cell(1, 0));
    QCOMPARE(lines.at(2).textAt(100), QStringLiteral("Wednesday,May01,2024"));
    QCOMPARE(lines.at(4).texts.size(), printed.size());
    for (const QString& p : printed)
        QCOMPARE(lines.at(4).textAt(p.section(':', 0, 0).toInt()), p.section(':', 1));
    QVERIFY(lines.at(5).texts.isEmpty());
    // The body: grid rows from row 4 on, a line each.
    QCOMPARE(lines.size() - 6, w->grid().rowCount() - 4);
    QCOMPARE(lines.at(6).textAt(2), w->grid().cell(4, 0));
    QCOMPARE(lines.last().textAt(2), w->grid().cell(w->grid().rowCount() - 1, 0));
}

void TestScheduleWindows::standingsWriteFails_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    // Each cause makes the standings write fail, and the reason is the text the message must
    // quote.
    QTest::newRow("refused row") << "trigger" << "disk quota exceeded";
    QTest::newRow("another program's lock") << "lock" << "locked";
}

void TestScheduleWindows::standingsWriteFails()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    // Message boxes are recorded in messenger.shown instead of being shown, so the test can count
    // and inspect them.
    test::ScriptedMessenger messenger;
    ReportWindow* w = openReport("frmRptStandingsLeague");
    QVERIFY(w);
    // Choosing bush league first leaves a known row in tbStandings, against which the failed write
    // is later compared.
    QVERIFY(w->choose(0, "bush league"));
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(grid->isVisible());
    QVERIFY(messenger.shown.isEmpty());
    const QStringList before = standingsRows(*m_db);
    QCOMPARE(before, QStringList{"bush league/Owls/0/0"});

    std::unique_ptr<test::FileLock> lock;
    if (cause == "trigger") {
        // The temp trigger exists only on the program's connection and aborts every insert into
        // tbStandings with the given reason.
        QVERIFY(shell::modCommon::dbLeague()
                    .exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbStandings "
                          "BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END")
                    .ok());
    } else {
        // The lock is on the database file itself, and held() confirms that it was taken before
        // the write is tried.
        lock = std::make_unique<test::FileLock>(m_db->path());
        QVERIFY(lock->held());
    }
    QVERIFY(w->choose(0, kLeague));

    // What the user sees: the engine's reason, the file named, and that
    // nothing was changed; no rows of the earlier league pass for these.
    QCOMPARE(messenger.shown.size(), 1);
    const shell::Message m = messenger.shown.first();
    QCOMPARE(m.title, QStringLiteral("Velmora"));
    QCOMPARE(m.icon, shell::MessageIcon::Stop);
    QVERIFY2(m.text.startsWith("Data base error:\n"), qPrintable(m.text));
    QVERIFY(m.text.contains(QDir::toNativeSeparators(m_db->path())));
    QVERIFY2(m.text.contains(reason), qPrintable(m.text));
    QVERIFY(m.text.contains("not changed"));
    // The window stays open, but the grid is hidden and Print is disabled, as if no league had
    // been chosen.
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());
    QVERIFY(w->isVisible());

    if (lock) {
        // Once the cause is removed, tbStandings must still hold only the bush league row,
        // matching the message's "not changed".
        lock.reset();
    } else {
        QVERIFY(shell::modCommon::dbLeague().exec("DROP TRIGGER refuse").ok());
    }
    QCOMPARE(standingsRows(*m_db), before);

    // Once the file can be written again, the same choice fills the report.
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(grid->isVisible());
    // A successful retry adds no new message.
    QCOMPARE(messenger.shown.size(), 1);
    // Idle has no games and gets no row; the other three appear in the order they were inserted.
    QCOMPARE(standingsRows(*m_db),
             (QStringList{"League A/Ants/1/0", "League A/Bears/0/2", "League A/cubs/1/0"}));
    // The two 1/0 teams head the report with a two-space indent, ahead of Bears at 0/2.
    QCOMPARE(w->grid().cell(4, 0), QStringLiteral("  Ants"));
    QCOMPARE(w->grid().cell(5, 0), QStringLiteral("  cubs"));
}

// The test class is declared in this .cpp with Q_OBJECT, so the moc output generated from it is
// included at the end.
VELMORA_TEST_SUITE(TestScheduleWindows)
#include "tst_schedulewindows.moc"
