/*
 * Qt Test suite for the statistics report windows. It fills the test database with one league, one
 * team and one game whose players each have batting, pitching and fielding rows. It then opens
 * report windows by form name and drives their selector lists through choose(). It checks when
 * each list, the grid and the Print button become enabled or visible, the grid's sizes, and the
 * pages a capture printer records. It also checks that every statistics form opens from the
 * shell's report registry and closes from its Close button. init opens the database before each
 * test and cleanup closes every window after it.
 */
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "support/CapturePrinter.h"
#include "reports/GridRules.h"
#include "reports/PrintSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "reports/Reports.h"
#include "reports/StatisticsFigures.h"
#include "shell/ModCommon.h"
#include "store/ReportQuery.h"
#include "support/ReportWindowTest.h"
#include "support/ScriptedMessenger.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// The only league given a team, schedule and statistics rows; kGame is the game key repeated in
// the schedule and in every statistics row.
const QString kLeague = QStringLiteral("League A");
const QString kGame = QStringLiteral("1997-Jun-01,01:00 PM,Bears");

// A league of one team with `players` players, each with a batting,
// pitching and fielding row in one game.
void fill(test::TestDatabase& t, int players)
{
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {kLeague});
    // League B gets no team, schedule or statistics rows, so the league lists, which the tests
    // expect to hold kLeague alone, must leave it out.
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES ('League B', '09')");
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Park')", {kLeague});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, 'Tigers')", {kLeague});
    t.exec("INSERT INTO tbSchedule (League, Team, Game, Field, Date, Time, RunsFor) "
           "VALUES (?, 'Tigers', ?, 'Park', '1997-06-01', '13:00:00', '03')",
           {kLeague, kGame});
    // All players' inserts go into one transaction, committed once after the loop.
    t.db().connection().transaction();
    for (int i = 0; i < players; ++i) {
        // For i = 3 this gives "Player03" and the key "Player03, Pat ", trailing space included,
        // which combo entries and grid cells must match exactly.
        const QString last = QStringLiteral("Player%1").arg(i, 2, 10, QChar('0'));
        const QString key = last + ", Pat ";
        t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
               "VALUES (?, 'Tigers', ?, 'Pat', ?)",
               {kLeague, key, last});
        // The value cycles 1 to 9: i = 0 gives "01", i = 8 gives "09", i = 9 gives "01" again;
        // each player uses it for AB, ER and putouts alike.
        const QString ab = QStringLiteral("%1").arg(1 + i % 9, 2, 10, QChar('0'));
        t.exec("INSERT INTO tbBatting (League, Team, Game, Player, AB, B1) "
               "VALUES (?, 'Tigers', ?, ?, ?, '01')",
               {kLeague, kGame, key, ab});
        t.exec("INSERT INTO tbPitching (League, Team, Game, Player, Innings, ER) "
               "VALUES (?, 'Tigers', ?, ?, '01', ?)",
               {kLeague, kGame, key, ab});
        t.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position, PUTOUTS) "
               "VALUES (?, 'Tigers', ?, ?, 'Catcher', ?)",
               {kLeague, kGame, key, ab});
    }
    t.db().connection().commit();
}

// Collects a combo box's item texts in order; an empty box gives an empty list.
QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Fifteen forms, five views each for batting, pitching and fielding, fed one per row to
// openedFromTheReportsMenu.
const QStringList kStatisticsForms{
    "frmRptBatTeamSeasonPlayer",      "frmRptBatTeamSeasonGame",
    "frmRptBatPlayerSeasonByGame",    "frmRptBatGameByPlayer",
    "frmRptBatLeaders",               "frmRptPitTeamSeasonPlayer",
    "frmRptPitTeamSeasonGame",        "frmRptPitPlayerSeasonByGame",
    "frmRptPitGameByPlayer",          "frmRptPitLeaders",
    "frmRptFieldingTeamSeasonPlayer", "frmRptFieldingTeamSeasonGame",
    "frmRptFieldingPlayerSeasonByGame", "frmRptFieldingGameByPlayer",
    "frmRptFieldingLeaders"};

}  // namespace

// openDatabase, openReport, closeAll, registerReports and m_db used below come from the
// ReportWindowTest base.
class TestStatisticsWindows : public test::ReportWindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void threeListChain();
    void fieldingThirdListStaysEnabled();
    void leadersWindow();
    void leadersFailureShowsMessage();
    void openedFromTheReportsMenu_data();
    void openedFromTheReportsMenu();
    void statisticsPrintedWithTheirHeading();
    void leadersPagesEndAtSeparators();
    void wholeLinesShown();
};

void TestStatisticsWindows::init()
{
    openDatabase();
}

void TestStatisticsWindows::cleanup()
{
    closeAll();
}

void TestStatisticsWindows::threeListChain()
{
    fill(*m_db, 3);
    ReportWindow* w = openReport("frmRptBatPlayerSeasonByGame");
    QVERIFY(w);
    auto* league = w->findChild<QComboBox*>("cboLeague");
    auto* team = w->findChild<QComboBox*>("cboTeam");
    auto* player = w->findChild<QComboBox*>("cboPlayer");
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(league && team && player && grid && print);
    QCOMPARE(w->findChild<QLabel*>("Label3")->text(), QStringLiteral("Player"));
    QCOMPARE(w->findChild<QPushButton*>("cmdClose")->text(), QStringLiteral("Close"));
    QVERIFY(!w->findChild<QPushButton*>("cmdCancel"));
    // Before any choice the grid has 4500 twips of height and a first column of 9090 twips, each
    // converted at the widget's own DPI.
    QCOMPARE(grid->height(), twipsToPixels(4500, grid->logicalDpiY()));
    QCOMPARE(grid->columnWidth(0), twipsToPixels(9090, grid->logicalDpiX()));

    // Activation: only leagues with batting rows; the later lists disabled.
    QCOMPARE(entries(league), QStringList{kLeague});
    QVERIFY(!team->isEnabled());
    QVERIFY(!player->isEnabled());
    QVERIFY(!print->isEnabled());

    // The first argument picks the selector by position: 0 league, 1 team, 2 player; every step
    // here requires choose to succeed.
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(team->isEnabled());
    QVERIFY(!player->isEnabled());
    QCOMPARE(entries(team), QStringList{"Tigers"});
    QVERIFY(w->choose(1, "Tigers"));
    QVERIFY(player->isEnabled());
    // The three players made by fill, in key order.
    QCOMPARE(entries(player), (QStringList{"Player00, Pat ", "Player01, Pat ", "Player02, Pat "}));
    QVERIFY(!grid->isVisible());

    QVERIFY(w->choose(2, "Player01, Pat "));
    QVERIFY(grid->isVisible());
    QVERIFY(print->isEnabled());
    // Row 0 of the grid holds the report's title.
    QCOMPARE(w->grid().cell(0, 0), QStringLiteral("Velmora - Pat  Player01 Season Batting by Game "));
    // Once filled, the grid's height follows gridHeightTwips for its row count under the
    // three-selector rule instead of the fixed 4500 twips.
    QCOMPARE(grid->height(),
             twipsToPixels(gridHeightTwips(w->grid().rowCount(), HeightRule::ThreeSelectors),
                           grid->logicalDpiY()));

    // A new league empties the team list and hides the grid; the player
    // list keeps its entries, and a choice there fills nothing until a
    // team is chosen.
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());
    QCOMPARE(team->currentIndex(), -1);
    QCOMPARE(player->count(), 3);
    QVERIFY(w->choose(2, "Player02, Pat "));
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());
}

void TestStatisticsWindows::fieldingThirdListStaysEnabled()
{
    fill(*m_db, 2);
    ReportWindow* w = openReport("frmRptFieldingGameByPlayer");
    QVERIFY(w);
    // Here, unlike the batting chain, the third list is enabled from the start while the team list
    // is not.
    QVERIFY(!w->findChild<QComboBox*>("cboTeam")->isEnabled());
    QVERIFY(w->findChild<QComboBox*>("cboGame")->isEnabled());
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(w->choose(1, "Tigers"));
    QCOMPARE(entries(w->findChild<QComboBox*>("cboGame")), QStringList{kGame});
    QVERIFY(w->choose(2, kGame));
    QCOMPARE(w->grid().cell(0, 0),
             "Velmora - Game Summary for Fielding by Player for the " + kGame + " game");
    // Row 4 is the first player's line, after four heading rows.
    QCOMPARE(w->grid().cell(4, 0), QStringLiteral("Player00, Pat "));
}

void TestStatisticsWindows::leadersWindow()
{
    fill(*m_db, 12);
    ReportWindow* w = openReport("frmRptPitLeaders");
    QVERIFY(w);
    auto* category = w->findChild<QComboBox*>("cboCategory");
    auto* grid = w->findChild<QTableView*>("grdMembers");
    QVERIFY(category);
    QCOMPARE(w->findChild<QLabel*>("Label2")->text(), QStringLiteral("Category"));
    QCOMPARE(w->findChild<QWidget*>("Shape1")->palette().color(QPalette::Window),
             QColor(0, 192, 192));
    // All 25 categories are loaded at once, but the list stays disabled until a league is chosen.
    QCOMPARE(category->count(), 25);
    QVERIFY(!category->isEnabled());
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(category->isEnabled());
    QVERIFY(!grid->isVisible());
    QVERIFY(w->choose(1, "Earned Run Average"));
    QVERIFY(grid->isVisible());
    QVERIFY(w->findChild<QPushButton*>("cmdPrint")->isEnabled());
    // 12 pitchers of 1 inning with 1 to 9 earned runs: 9 runs first.
    QCOMPARE(w->grid().rowCount(), 4 + 12 * 3);
    QCOMPARE(w->grid().cell(4, 0), QStringLiteral("Pat  Player08 of the Tigers"));
    // A filled leaders grid is 5800 twips high.
    QCOMPARE(grid->height(), twipsToPixels(5800, grid->logicalDpiY()));
    // The grid's accessible name repeats its title row.
    QCOMPARE(grid->accessibleName(), w->grid().cell(0, 0));

    // Another league hides the grid and keeps the category.
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(!grid->isVisible());
    QCOMPARE(category->currentText(), QStringLiteral("Earned Run Average"));
}

void TestStatisticsWindows::leadersFailureShowsMessage()
{
    // The leaders work table is the program connection's own, made anew each
    // time the window opens the data for a fill: nothing outside can make
    // its writing fail any more. The refusal and its message are tested on
    // the refill itself (tst_leadersreports: refusedRowChangesNothing,
    // lockedFileChangesNothing).
    QSKIP("the work table is made anew with every fill");
    fill(*m_db, 3);
    test::ScriptedMessenger messenger;
    ReportWindow* w = openReport("frmRptBatLeaders");
    QVERIFY(w);
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(w->choose(1, "Hits"));
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(grid->isVisible());
    QVERIFY(messenger.shown.isEmpty());
    // The work table is the program's connection's own.
    store::Database& program = shell::modCommon::dbLeague();
    auto count = [&] {
        store::ReportQuery q(program, "SELECT COUNT(*) AS n FROM tbBatLeaders");
        return q.next() ? q.integer(q.column("n")) : -1;
    };
    QCOMPARE(count(), 3);

    // The work table can no longer be written.
    QVERIFY(program.exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tbBatLeaders "
                         "BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END")
                .ok());
    QVERIFY(w->choose(1, "Runs"));
    QCOMPARE(messenger.shown.size(), 1);
    const shell::Message m = messenger.shown.first();
    QCOMPARE(m.icon, shell::MessageIcon::Stop);
    QVERIFY2(m.text.startsWith("Data base error:\n"), qPrintable(m.text));
    QVERIFY(m.text.contains(QDir::toNativeSeparators(m_db->path())));
    QVERIFY(m.text.contains("disk quota exceeded"));
    QVERIFY(m.text.contains("not changed"));
    // Nothing of the earlier list passes for this one; the table keeps its
    // rows; the window stays open for another try.
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());
    QCOMPARE(count(), 3);
    QVERIFY(w->isVisible());

    QVERIFY(shell::modCommon::dbLeague().exec("DROP TRIGGER refuse").ok());
    QVERIFY(w->choose(1, "Runs"));
    QVERIFY(grid->isVisible());
    QCOMPARE(messenger.shown.size(), 1);
}

void TestStatisticsWindows::openedFromTheReportsMenu_data()
{
    QTest::addColumn<QString>("form");
    for (const QString& f : kStatisticsForms)
        QTest::newRow(qPrintable(f)) << f;
}

void TestStatisticsWindows::openedFromTheReportsMenu()
{
    QFETCH(QString, form);
    // Fills the registry that hasReport and openReport consult.
    registerReports();
    QVERIFY(shell::modCommon::hasReport(form));
    fill(*m_db, 2);
    // A QPointer turns null when its widget is destroyed, so the wait below proves Close deletes
    // the window and does not just hide it.
    QPointer<QWidget> w = shell::modCommon::openReport(form);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->objectName(), form);
    auto* league = w->findChild<QComboBox*>("cboLeague");
    QVERIFY(league);
    QCOMPARE(entries(league), QStringList{kLeague});
    auto* close = w->findChild<QPushButton*>("cmdClose");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    // QTRY_VERIFY polls, since the deletion may happen only after the event loop runs.
    QTRY_VERIFY(w.isNull());
}

void TestStatisticsWindows::statisticsPrintedWithTheirHeading()
{
    fill(*m_db, 3);
    // Printing goes to setup's capture printer, whose lines and pages the test reads back.
    test::ScriptedPrintSetup setup;
    ReportWindow* w = openReport("frmRptBatTeamSeasonGame");
    QVERIFY(w);
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(w->choose(1, "Tigers"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    const QList<CapturePrinter::Line> lines = setup.printer.lines();
    QVERIFY(lines.size() > 6);
    QCOMPARE(lines.at(1).textAt(2), w->grid().cell(0, 0));
    QCOMPARE(lines.at(1).textAt(125), QStringLiteral("Page 1"));
    QVERIFY(!lines.at(2).textAt(115).isEmpty());
    // The printed heading line stands in for the grid's heading row: its
    // words at size 7.4, each over its own figure's column, left to right.
    QStringList heading;
    for (const auto& t : lines.at(4).texts) {
        QCOMPARE(t.size, 7.4);
        QCOMPARE(t.column, -1);
        heading << t.text;
    }
    // simplified squeezes the heading's runs of spaces, so the printed words joined by single
    // spaces must match it.
    QCOMPARE(heading.join(' '), battingPrintHeading().simplified());
    QVERIFY(lines.at(5).texts.isEmpty());
    // The body from grid row 3 on, one line a row; a statistics line prints
    // its figures one a column.
    QStringList body;
    // Body lines begin at 6, after four header lines, the heading line and the empty line.
    for (int i = 6; i < lines.size(); ++i) {
        QString text = lines.at(i).textAt(2);
        // No text at position 2 marks a statistics line, whose figures stand in separate columns
        // and are joined with single spaces for comparison.
        if (text.isNull()) {
            QStringList figures;
            for (const auto& t : lines.at(i).texts)
                figures << t.text;
            text = figures.join(' ');
        }
        body << text;
    }
    // Grid rows 0 to 2 are not printed as body, so one body line per remaining row gives rowCount
    // − 3.
    QCOMPARE(body.size(), w->grid().rowCount() - 3);
    // The second body line is the game's key.
    QCOMPARE(body.at(1), kGame);
    QCOMPARE(body.last(), w->grid().cell(w->grid().rowCount() - 1, 0).simplified());
}

void TestStatisticsWindows::leadersPagesEndAtSeparators()
{
    // 45 players give the leaders list enough rows for three or more pages.
    fill(*m_db, 45);
    test::ScriptedPrintSetup setup;
    ReportWindow* w = openReport("frmRptBatLeaders");
    QVERIFY(w);
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(w->choose(1, "At Bats"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    const CapturePrinter& p = setup.printer;
    QVERIFY(p.pageCount() >= 3);
    int bodyRows = 0;
    for (int page = 1; page <= p.pageCount(); ++page) {
        // Header of four lines, the heading line and an empty line.
        const QList<CapturePrinter::Line> lines = p.page(page).mid(6);
        QVERIFY(!lines.isEmpty());
        // A page holds at most 63 body lines after its six header lines.
        QVERIFY2(lines.size() <= 63, qPrintable(QString::number(lines.size())));
        if (page > 1) {
            // A page begins with a player's heading, never inside his block.
            QVERIFY(lines.first().textAt(2).endsWith("of the Tigers"));
            // The page before ends on a separator line of underscores.
            QVERIFY(p.page(page - 1).last().textAt(2).startsWith("___"));
        }
        bodyRows += int(lines.size());
    }
    // Across all pages each body row is printed once: the total equals the grid rows after the
    // first three.
    QCOMPARE(bodyRows, w->grid().rowCount() - 3);
}

void TestStatisticsWindows::wholeLinesShown()
{
    fill(*m_db, 5);
    ReportWindow* w = openReport("frmRptBatTeamSeasonPlayer");
    QVERIFY(w);
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(w->choose(1, "Tigers"));
    auto* grid = w->findChild<QTableView*>("grdMembers");
    // A fixed-pitch font, so the heading stands over the figures, and a
    // column as wide as the longest line.
    QVERIFY(QFontInfo(grid->font()).fixedPitch());
    const QFontMetrics fm(grid->font());
    // Row 5 is taken as the widest line the column must hold.
    const int longest = fm.horizontalAdvance(w->grid().cell(5, 0));
    QVERIFY(grid->columnWidth(0) > longest);
    QVERIFY(grid->columnWidth(0) >= twipsToPixels(9090, grid->logicalDpiX()));

    // With room, the whole line is in view.
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    // At 1280 × 1024 there is room; the Print button moving past x = 1000 shows the layout has
    // run.
    w->resize(1280, 1024);
    QTRY_VERIFY(print->geometry().left() > 1000);
    // The viewport is exactly as wide as the column, so no horizontal scrolling is possible.
    QCOMPARE(grid->viewport()->width(), grid->columnWidth(0));
    QTRY_VERIFY(!grid->horizontalScrollBar()->isVisible());
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    // The grid ends left of the buttons and never overlaps them.
    QVERIFY(grid->geometry().right() < print->geometry().left());

    // Without, the grid stays beside the buttons and scrolls.
    w->resize(800, 600);
    QTRY_VERIFY(grid->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(print->geometry().left() < 800);
    QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
    QVERIFY(grid->geometry().right() < print->geometry().left());
}

VELMORA_TEST_SUITE(TestStatisticsWindows)
#include "tst_statisticswindows.moc"
