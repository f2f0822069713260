/*
 * Drives the report windows through the test base's openReport and checks their layout, how their
 * lists fill and chain, when Print, Preview and Export are enabled, what they print, preview and
 * export, and how they close when the database cannot be reopened. Each test works on the database
 * openDatabase gives it in init, and closeAll closes its windows in cleanup. The fill helpers put
 * rows in that database before a window opens, because the lists fill from it when the window
 * opens or is activated. Printing goes through ScriptedPrintSetup and previewing through
 * ScriptedPreview, both of which capture pages on a CapturePrinter; pages() flattens those
 * captures into strings so that preview and print can be compared line for line. Exports go
 * through ScriptedFileChooser and ScriptedMessenger, which answer the file and message dialogs
 * from the test.
 */
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "support/CapturePrinter.h"
#include "reports/GridRules.h"
#include "reports/PrintDialogSetup.h"
#include "reports/PrintReport.h"
#include "reports/PrintSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportExport.h"
#include "reports/ReportFormats.h"
#include "reports/ReportPreview.h"
#include "reports/ReportWindow.h"
#include "reports/Reports.h"
#include "shell/ModCommon.h"
#include "store/Database.h"
#include "support/Contrast.h"
#include "support/CsvParse.h"
#include "support/FileLock.h"
#include "support/ScheduleFixture.h"
#include "support/ReadOnlyFile.h"
#include "support/ReportWindowTest.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessenger.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// Answers the printer-setup dialog from the test and keeps what is printed.
void fill(test::TestDatabase& t)
{
    // Two leagues, three teams and one player: League A has Tigers (with city and state) and
    // Bears, League B has Owls, and the only roster row is John Smith on the Tigers.
    for (const char* league : {"League A", "League B"})
        t.exec("INSERT INTO tbLeague (League) VALUES (?)", {league});
    t.exec("INSERT INTO tbTeam (League, Team, City, State) VALUES (?,?,?,?)",
           {"League A", "Tigers", "Dayton", "Ohio"});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?,?)", {"League A", "Bears"});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?,?)", {"League B", "Owls"});
    // The roster key is the last name, a comma, the first name and a trailing space;
    // fillEveryReport builds its keys in the same form.
    t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) VALUES (?,?,?,?,?)",
           {"League A", "Tigers", "Smith, John ", "John", "Smith"});
}

// A league with something for every report, and enough of it that every
// grid reaches its greatest height: two teams of 20 players, 20 games
// between them with their results, and every player's batting, pitching
// and fielding in the first game.
void fillEveryReport(test::TestDatabase& t)
{
    const QString league = QStringLiteral("League A");
    // Innings is stored as two-digit text, as are the statistics below ('04', '01');
    // exportLeadersByPlayer expects them to come out as "4" and "1".
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {league});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'North Park')", {league});
    // The roster, game and statistic inserts run in one transaction that is committed at the end;
    // a failed begin or commit stops the test through QVERIFY.
    QVERIFY(t.db().connection().transaction());
    for (const char* team : {"Bears", "Tigers"}) {
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {league, team});
        for (int i = 0; i < 20; ++i) {
            // The last names run from Player00 to Player19; the two-digit, zero-filled number
            // makes text order match number order.
            const QString last = QStringLiteral("Player%1").arg(i, 2, 10, QLatin1Char('0'));
            t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
                   "VALUES (?, ?, ?, 'Pat', ?)",
                   {league, team, last + ", Pat ", last});
        }
    }
    // Twenty games of the Tigers against the Bears at North Park, one a day at 13:00 from the date
    // given; the last three arguments of test::game change with g.
    for (int g = 0; g < 20; ++g)
        QVERIFY(test::scheduleGame(
            t, league,
            test::game("Tigers", "Bears", "North Park",
                       QDateTime(QDate(1997, 5, 1).addDays(g), QTime(13, 0)), g % 2 == 0,
                       g % 6, g % 4)));
    // The first game's key from test::gameText; every statistics row below points at that one
    // game.
    const QString first = test::gameText(QDateTime(QDate(1997, 5, 1), QTime(13, 0)), "Bears");
    for (int i = 0; i < 20; ++i) {
        const QString key = QStringLiteral("Player%1, Pat ").arg(i, 2, 10, QLatin1Char('0'));
        const QVariantList row{league, first, key};
        // Each of the 20 Tigers players gets one batting, one pitching and one fielding row in
        // that game: AB 4 and B1 1, one inning, two putouts as catcher. Only Tigers players have
        // statistics, so the leaders export has 20 rows.
        t.exec("INSERT INTO tbBatting (League, Team, Game, Player, Date, Time, AB, B1) "
               "VALUES (?, 'Tigers', ?, ?, '1997-05-01', '13:00:00', '04', '01')", row);
        t.exec("INSERT INTO tbPitching (League, Team, Game, Player, Date, Time, Innings) "
               "VALUES (?, 'Tigers', ?, ?, '1997-05-01', '13:00:00', '01')", row);
        t.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position, Date, Time, "
               "PUTOUTS) VALUES (?, 'Tigers', ?, ?, 'Catcher', '1997-05-01', '13:00:00', '02')",
               row);
    }
    QVERIFY(t.db().connection().commit());
}

// Where controls of the window stand outside it, or on one another.
QStringList layoutFaults(QWidget* w)
{
    // Skips controls hidden within the window, unnamed ones, Qt's internal qt_ children, and the
    // band Shape1, whose labels are its own children and would otherwise always count as covering
    // it.
    QStringList faults;
    QList<QWidget*> controls;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w) || c->objectName().isEmpty() || c->objectName() == "Shape1"
            || c->objectName().startsWith("qt_"))
            continue;
        // Each rectangle is mapped into the window's coordinates, so controls nested in different
        // parents are compared in one space.
        const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
        if (!w->rect().contains(r))
            faults << QString("%1 at %2,%3 %4x%5 lies outside the window of %6x%7")
                          .arg(c->objectName())
                          .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                          .arg(w->width()).arg(w->height());
        // Each control is compared only with those accepted before it, so an overlapping pair is
        // reported once. Because only rectangles are compared, a named visible control inside
        // another named visible control also counts as covering it.
        for (QWidget* other : std::as_const(controls)) {
            const QRect o(other->mapTo(w, QPoint(0, 0)), other->size());
            if (r.intersects(o))
                faults << c->objectName() + " covers " + other->objectName();
        }
        controls << c;
    }
    return faults;
}

// Stands in for the print preview: draws the pages it is asked to show on
// a captured printer, as the dialog draws them on its own.
struct ScriptedPreview {
    // Installs the preview hook for the object's lifetime. Each preview counts itself, records the
    // window it opens over, empties the captured printer and has the page painter draw on it, so
    // printer holds only the latest preview.
    ScriptedPreview()
    {
        setReportPreview([this](QWidget* over, const PagePainter& pages) {
            ++shown;
            parent = over;
            printer.clear();
            pages(printer);
        });
    }
    // Clearing the hook on destruction matters because the installed lambda captures this; a
    // preview after the object is gone would otherwise reach a destroyed object.
    ~ScriptedPreview() { setReportPreview({}); }
    int shown = 0;
    QWidget* parent = nullptr;
    CapturePrinter printer;
};

// Every line of a captured print: page, place, and each text with its
// column, place, font and words.
QStringList pages(const CapturePrinter& p)
{
    // Comparing two such lists, as previewShowsWhatPrints does, checks layout and wording
    // together, line by line in capture order.
    QStringList out;
    for (const CapturePrinter::Line& line : p.lines()) {
        QString text = QString("page %1 top %2:").arg(line.page).arg(line.top);
        for (const CapturePrinter::Text& t : line.texts)
            text += QString(" [%1 x%2 %3%4 %5]")
                        .arg(t.column)
                        .arg(t.x)
                        .arg(t.size)
                        .arg(t.bold ? "b" : "")
                        .arg(t.text);
        out << text;
    }
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so callers compare against content rather
    // than stopping on the open.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QComboBox* box)
{
    QStringList out;
    // Item texts in list order, so a list's contents can be checked in one QCOMPARE.
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

}  // namespace

// Qt Test runs each private slot below as a test, calling init before and cleanup after every one;
// a _data slot supplies the rows of the test with the same name.
class TestReportWindow : public test::ReportWindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOverTheScreen();
    void bandWithoutStyleSheet();
    void pickLeagueShowsGrid();
    void printOnceAfterEachFill();
    void cancelledSetupPrintsNothing();
    void twoListChain();
    void leaguesFillOnActivation();
    void firstListFilledWhenShown();
    void emptyFirstList();
    void ownDialogIsNoNewActivation();
    void cancelCloses();
    void registered();
    void fixedSecondList();
    void todayCanBeSet();
    void failedReopenCloses_data();
    void failedReopenCloses();
    void fitsTheScreen_data();
    void fitsTheScreen();

    void previewAndExportButtons();
    void previewShowsWhatPrints_data();
    void previewShowsWhatPrints();
    void systemPreviewUsesTheSetupPrinter();
    void exportWritesTheRows();
    void exportCancelledWritesNothing();
    void exportUnwritable_data();
    void exportUnwritable();
    void exportLeadersByPlayer();
    void exportForWindows();
    void exportAddsTheExtension_data();
    void exportAddsTheExtension();
};

void TestReportWindow::init()
{
    openDatabase();
}

void TestReportWindow::cleanup()
{
    closeAll();
}

void TestReportWindow::opensOverTheScreen()
{
    fill(*m_db);
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmRptTeams"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Velmora"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->isMaximized());
    QCOMPARE(w->palette().color(QPalette::Window), QColor(Qt::black));

    // Shape1 is the light band that holds the captions; bandWithoutStyleSheet checks that its
    // captions stay readable on it.
    auto* band = w->findChild<QWidget*>("Shape1");
    QVERIFY(band);
    QCOMPARE(band->palette().color(QPalette::Window), QColor(224, 224, 224));
    auto* label = w->findChild<QLabel*>("Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Teams By League :"));

    auto* league = w->findChild<QComboBox*>("cboLeague");
    QVERIFY(league);
    // The label is the list's buddy and gives it its accessible name, so the caption reaches the
    // list for keyboard and screen-reader users.
    QCOMPARE(label->buddy(), league);
    QCOMPARE(league->accessibleName(), QStringLiteral("Teams By League :"));
    QVERIFY(!league->isEditable());
    // The first activation filled the list, nothing chosen yet.
    QCOMPARE(entries(league), (QStringList{"League A", "League B"}));
    // Index -1 means no choice and so no fill yet; that is why the grid below is hidden and Print
    // is disabled.
    QCOMPARE(league->currentIndex(), -1);

    auto* grid = w->findChild<QTableView*>("grdMembers");
    QVERIFY(grid);
    QVERIFY(!grid->isVisible());
    const int dpi = grid->logicalDpiX();
    // Column widths are set in twips, 1440 to the inch, and converted at the grid's dpi; at 96 dpi
    // the 4000-twip column is about 267 pixels and the 7000-twip one about 467.
    QCOMPARE(grid->columnWidth(0), twipsToPixels(4000, dpi));
    QCOMPARE(grid->columnWidth(1), twipsToPixels(7000, dpi));

    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(print);
    QCOMPARE(print->text(), QStringLiteral("Print"));
    QVERIFY(!print->isEnabled());
    auto* cancel = w->findChild<QPushButton*>("cmdCancel");
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    // There is no Close button; Cancel closes the window, as cancelCloses checks.
    QVERIFY(!w->findChild<QPushButton*>("cmdClose"));
}

void TestReportWindow::bandWithoutStyleSheet()
{
    // The band's captions are dark on its light colour, and its lists are
    // drawn without a style sheet: Qt keeps the style sheet's cache entries
    // of a list's popup after the list is gone, so every report window
    // opened left them behind.
    fill(*m_db);
    int reports = 0;
    for (const ReportDefinition& def : allReports()) {
        // Only windows with lists are checked; the count of checked windows is tested at the end.
        if (def.selectors.isEmpty())
            continue;
        ReportWindow* w = openReport(def.formName);
        QVERIFY2(w, qPrintable(def.formName));
        const QList<QComboBox*> lists = w->findChildren<QComboBox*>();
        // One list per selector of the definition.
        QCOMPARE(lists.size(), def.selectors.size());
        for (QComboBox* c : lists)
            QVERIFY2(!c->style()->inherits("QStyleSheetStyle"),
                     qPrintable(def.formName + ": " + c->objectName()));
        for (QLabel* l : w->findChild<QWidget*>("Shape1")->findChildren<QLabel*>()) {
            const test::TextColours c = test::labelColours(w, l);
            // Caption text must be dark (lightness under 64) with a contrast ratio of at least 7
            // against the background test::labelColours reports; the message names the form, the
            // text and both colours.
            QVERIFY2(c.text.lightness() < 64 && c.ratio >= 7,
                     qPrintable(QString("%1: %2 %3 on %4").arg(def.formName, l->text(), c.text.name(),
                                                              c.background.name())));
        }
        // Deleting the window before the next form opens keeps one report window open at a time.
        delete m_window;
        ++reports;
    }
    // At least ten windows with lists must have been checked, so the loop cannot pass while
    // checking almost none.
    QVERIFY(reports >= 10);
}

void TestReportWindow::pickLeagueShowsGrid()
{
    fill(*m_db);
    ReportWindow* w = openReport("frmRptTeamsSum");
    QVERIFY(w);
    auto* league = w->findChild<QComboBox*>("cboLeague");
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");

    // The user picks the first league with the keyboard.
    league->setFocus();
    // Down on a closed list with nothing chosen selects its first entry, as a user's choice would.
    QTest::keyClick(league, Qt::Key_Down);
    QCOMPARE(league->currentText(), QStringLiteral("League A"));
    // QTRY_VERIFY retries while processing events, so a grid that is shown after a queued step
    // still passes.
    QTRY_VERIFY(grid->isVisible());
    QVERIFY(print->isEnabled());

    // Three heading rows, one row per team of League A and one closing row give 6. Bears in row 3
    // comes before Tigers, whose row 4 joins City and State as "Dayton, Ohio"; row 1 names the
    // league.
    QCOMPARE(grid->model()->rowCount(), 3 + 2 + 1);
    QCOMPARE(grid->model()->index(3, 0).data().toString(), QStringLiteral("Bears"));
    QCOMPARE(grid->model()->index(4, 1).data().toString(), QStringLiteral("Dayton, Ohio"));
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("League A"));
    // The height is 192 twips per row plus one more row: (6 + 1) × 192 = 1344 twips, 89.6 pixels
    // at 96 dpi.
    QCOMPARE(grid->height(), twipsToPixels(6 * 192 + 192, grid->logicalDpiY()));

    // The same choice again rebuilds the grid: no rows of the earlier fill remain.
    QVERIFY(w->choose(0, "League A"));
    QCOMPARE(grid->model()->rowCount(), 6);
    QVERIFY(w->choose(0, "League B"));
    QCOMPARE(grid->model()->rowCount(), 5);
    QCOMPARE(grid->model()->index(3, 0).data().toString(), QStringLiteral("Owls"));
}

void TestReportWindow::printOnceAfterEachFill()
{
    fill(*m_db);
    // The scripted setup counts how often the printer setup is asked for and captures what is
    // printed; it answers yes unless accept is cleared, as in the next test.
    test::ScriptedPrintSetup setup;
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(print->isEnabled());

    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(setup.asked, 1);
    // ended() shows that the printed document was finished.
    QVERIFY(setup.printer.ended());
    QCOMPARE(setup.printer.lines().first().textAt(2), QStringLiteral("Velmora"));
    QCOMPARE(setup.printer.lines().at(2).textAt(2), QStringLiteral("League A"));
    // The print has 4 lines more than the grid's rows minus 2, so League A's 6 grid rows print as
    // 8 lines.
    QCOMPARE(setup.printer.lines().size(), 4 + w->grid().rowCount() - 2);
    // Printed once: Print stays disabled until the next fill.
    QVERIFY(!print->isEnabled());
    // A second click on the disabled button asks nothing.
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(setup.asked, 1);

    // Any new fill enables Print again.
    QVERIFY(w->choose(0, "League B"));
    QVERIFY(print->isEnabled());
}

void TestReportWindow::cancelledSetupPrintsNothing()
{
    fill(*m_db);
    test::ScriptedPrintSetup setup;
    // With accept cleared, the setup answers cancel: nothing is drawn and Print stays enabled for
    // another try.
    setup.accept = false;
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(setup.asked, 1);
    QVERIFY(setup.printer.isEmpty());
    QVERIFY(print->isEnabled());
}

void TestReportWindow::twoListChain()
{
    fill(*m_db);
    ReportWindow* w = openReport("frmRptRosterTeam");
    QVERIFY(w);
    auto* league = w->findChild<QComboBox*>("cboLeague");
    auto* team = w->findChild<QComboBox*>("cboTeam");
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(team);
    QCOMPARE(w->findChild<QLabel*>("Label2")->text(), QStringLiteral("Players by Team:"));
    QCOMPARE(w->findChild<QLabel*>("Label2")->buddy(), team);
    // With fill's data only League A is offered, and only Tigers below; they are the league and
    // the team that have the one roster player.
    QCOMPARE(entries(league), QStringList{"League A"});
    // The team list stays empty until a league is chosen.
    QCOMPARE(team->count(), 0);

    QVERIFY(w->choose(0, "League A"));
    QCOMPARE(entries(team), QStringList{"Tigers"});
    QVERIFY(team->isEnabled());
    // Choosing the league fills and enables the team list but chooses no team, so the grid stays
    // hidden and Print disabled.
    QCOMPARE(team->currentIndex(), -1);
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());

    QVERIFY(w->choose(1, "Tigers"));
    QVERIFY(grid->isVisible());
    QVERIFY(print->isEnabled());
    // Row 0 is the title naming the team; row 5 shows the player's first and last name.
    QCOMPARE(w->grid().cell(0, 0), QStringLiteral("Velmora Players report for Tigers"));
    QCOMPARE(w->grid().cell(5, 1), QStringLiteral("John  Smith"));

    // Choosing the league again hides the grid until a team is chosen.
    QVERIFY(w->choose(0, "League A"));
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());
}

void TestReportWindow::leaguesFillOnActivation()
{
    fill(*m_db);
    ReportWindow* w = openReport("frmRptLeagues");
    QVERIFY(w);
    // The leagues report has no lists, so it fills as soon as the window is activated: the grid is
    // shown and Print enabled without any choice.
    QVERIFY(!w->findChild<QComboBox*>());
    QCOMPARE(w->findChild<QLabel*>("Label1")->text(), QStringLiteral("Velmora Leagues"));
    auto* grid = w->findChild<QTableView*>("grdMembers");
    QVERIFY(grid->isVisible());
    QVERIFY(w->findChild<QPushButton*>("cmdPrint")->isEnabled());
    QCOMPARE(grid->columnWidth(1), twipsToPixels(7090, grid->logicalDpiX()));
    QCOMPARE(w->grid().cell(4, 1), QStringLiteral("League A"));
    // 3 title rows and two blocks of 9 rows and the closing row: 22 rows.
    QCOMPARE(w->grid().rowCount(), 22);
    // (22 + 1) × 192 = 4416 twips, about 294 pixels at 96 dpi.
    QCOMPARE(grid->height(), twipsToPixels(22 * 192 + 192, grid->logicalDpiY()));
}

void TestReportWindow::firstListFilledWhenShown()
{
    fill(*m_db);
    const ReportDefinition* def = findReport("frmRptTeams");
    QVERIFY(def);
    // Opened without openReport and without waiting for activation, so the check below sees the
    // state straight after open.
    m_window = ReportWindow::open(*def, nullptr);
    // Filled at once, whether or not the window system activates the window.
    auto* league = m_window->findChild<QComboBox*>("cboLeague");
    QVERIFY(league->count() > 0);
    // A choice made before the window system's activation arrives stays.
    league->setCurrentIndex(0);
    // The activated signal is emitted by hand, as a user's choice would emit it, before the window
    // system's activation arrives.
    emit league->activated(0);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // That first activation must not refill the list and clear the index, as coming back from
    // another window does in ownDialogIsNoNewActivation.
    QCOMPARE(league->currentIndex(), 0);
    QVERIFY(m_window->findChild<QTableView*>("grdMembers")->isVisible());
    QVERIFY(m_window->findChild<QPushButton*>("cmdPrint")->isEnabled());
}

// Moves the program's activation the way the window system does when the
// user switches windows (QApplication::activeWindow() names the new window
// before the old one hears of it).
static void switchTo(QWidget* window)
{
    // QApplication::setActiveWindow is deprecated; the warning is silenced for this call alone.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

void TestReportWindow::emptyFirstList()
{
    // No league has a field: the list of leagues is empty, and nothing the
    // user does in it fills the report.
    m_db->exec("INSERT INTO tbLeague (League) VALUES (?)", {"League A"});
    ReportDefinition def = *findReport("frmRptFieldsSum");
    int fills = 0;
    // The catalog's fill is wrapped so that calls are counted while the report still fills as
    // usual.
    const ReportDefinition::Fill original = def.fill;
    def.fill = [&](const store::Database& db, const QStringList& selection, ReportGrid& grid) {
        ++fills;
        original(db, selection, grid);
    };
    m_window = ReportWindow::open(def, nullptr);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    ReportWindow* w = m_window;
    auto* league = w->findChild<QComboBox*>("cboLeague");
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    // League A has no field, so the fields report's league list is empty.
    QCOMPARE(league->count(), 0);

    league->setFocus();
    QTest::keyClick(league, Qt::Key_Down);
    QTest::keyClick(league, Qt::Key_Return);
    // A click that reports the empty list's text, as some styles do.
    emit league->activated(0);
    QCOMPARE(fills, 0);
    QVERIFY(!grid->isVisible());
    QVERIFY(!print->isEnabled());

    // The same key fills the report once the list holds a league.
    m_db->exec("INSERT INTO tbFields (League, Field) VALUES (?,?)", {"League A", "North Park"});
    // Switching to another window of the program and back is an activation, which refills the
    // league list from the new data.
    QWidget other;
    switchTo(&other);
    switchTo(w);
    QCOMPARE(entries(league), QStringList{"League A"});
    league->setFocus();
    QTest::keyClick(league, Qt::Key_Down);
    QCOMPARE(league->currentText(), QStringLiteral("League A"));
    // Exactly one fill once a league is chosen; QTRY_COMPARE lets queued work finish first.
    QTRY_COMPARE(fills, 1);
    QVERIFY(grid->isVisible());
    QVERIFY(print->isEnabled());
    QCOMPARE(w->grid().cell(3, 0), QStringLiteral("North Park"));
}

void TestReportWindow::ownDialogIsNoNewActivation()
{
    fill(*m_db);
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    auto* league = w->findChild<QComboBox*>("cboLeague");
    auto* print = w->findChild<QPushButton*>("cmdPrint");

    // A dialog of the window (such as the printer setup) comes and goes: the
    // choice and the Print button stay as they were.
    QDialog dialog(w);
    // The dialog is a child of the window, so coming back from it is not an activation.
    switchTo(&dialog);
    switchTo(w);
    QCOMPARE(league->currentText(), QStringLiteral("League A"));
    QVERIFY(print->isEnabled());

    // So does a visit to another program.
    switchTo(nullptr);
    switchTo(w);
    QCOMPARE(league->currentText(), QStringLiteral("League A"));
    QVERIFY(print->isEnabled());

    // Coming back from another window of the program is an activation: the
    // list is refilled and Print disabled.
    QWidget other;
    switchTo(&other);
    switchTo(w);
    QCOMPARE(league->currentIndex(), -1);
    QCOMPARE(entries(league), (QStringList{"League A", "League B"}));
    QVERIFY(!print->isEnabled());
}

void TestReportWindow::cancelCloses()
{
    fill(*m_db);
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    // m_window turns null when the window is destroyed; QTRY_VERIFY waits for that.
    QTRY_VERIFY(m_window.isNull());
}

void TestReportWindow::registered()
{
    registerReports();
    // After registerReports, the shell knows each of these nine forms by name.
    for (const char* form : {"frmRptLeagues", "frmRptTeams", "frmRptTeamsSum", "frmRptFields",
                             "frmRptFieldsSum", "frmRptRosterLeague", "frmRptRosterLeagueSum",
                             "frmRptRosterTeam", "frmRptRosterTeamSum"})
        QVERIFY2(shell::modCommon::hasReport(form), form);
    fill(*m_db);
    // The shell's openReport shows the window and hands back the widget; the QPointer lets the
    // test see it destroyed after close.
    QPointer<QWidget> w = shell::modCommon::openReport("frmRptFieldsSum");
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->objectName(), QStringLiteral("frmRptFieldsSum"));
    w->close();
    QTRY_VERIFY(w.isNull());
}

void TestReportWindow::fixedSecondList()
{
    // A chain whose second list has fixed entries, as the leaders reports
    // have: choosing a league only enables it and keeps its choice.
    fill(*m_db);
    ReportDefinition def = *findReport("frmRptTeamsSum");
    // A copy of the catalog definition under its own form name; the catalog itself is left
    // unchanged.
    def.formName = "frmRptTest";
    // Adds a second list, cboCategory, with the fixed entries Wins and Losses.
    def.selectors.append({"cboCategory", "Category :", {}, QString(), {"Wins", "Losses"}});
    // disabledOnActivate {1} keeps the second list disabled on activation until the first list is
    // chosen, as the checks below show.
    def.disabledOnActivate = {1};
    int fills = 0;
    QStringList seen;
    // The fill records the selection it is given and adds one row, so the grid has something to
    // show.
    def.fill = [&](const store::Database&, const QStringList& selection, ReportGrid& grid) {
        ++fills;
        seen = selection;
        grid.addRow({"row", "x"});
    };
    m_window = ReportWindow::open(def, nullptr);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    ReportWindow* w = m_window;
    auto* category = w->findChild<QComboBox*>("cboCategory");
    QVERIFY(category);
    QCOMPARE(entries(category), (QStringList{"Wins", "Losses"}));
    QVERIFY(!category->isEnabled());

    QVERIFY(w->choose(0, "League A"));
    QVERIFY(category->isEnabled());
    QVERIFY(w->choose(1, "Losses"));
    // One fill, only once both lists have a choice; the selection holds the choices in list order.
    QCOMPARE(fills, 1);
    QCOMPARE(seen, (QStringList{"League A", "Losses"}));
    QCOMPARE(w->findChild<QTableView*>("grdMembers")->accessibleName(),
             QStringLiteral("Velmora Teams Summary report for"));

    // Unlike a list filled from the data, the fixed list keeps its entries and its choice when the
    // league changes.
    QVERIFY(w->choose(0, "League B"));
    QCOMPARE(category->currentText(), QStringLiteral("Losses"));
    QCOMPARE(entries(category), (QStringList{"Wins", "Losses"}));
}


void TestReportWindow::todayCanBeSet()
{
    // A window can be told the date it takes for today, for its "as of"
    // line and its printed date.
    fill(*m_db);
    test::ScriptedPrintSetup setup;
    ReportWindow* w = openReport("frmRptTeamsSum");
    QVERIFY(w);
    // Without setToday, the window takes the current date.
    QCOMPARE(w->today(), QDate::currentDate());
    w->setToday(QDate(2024, 5, 1));
    QVERIFY(w->choose(0, "League A"));
    // Set before the fill, the date shows in the as-of line as weekday, comma, month abbreviation
    // and two-digit day, comma, year, with no spaces; Print prints the same date.
    QCOMPARE(w->grid().cell(1, 1), QStringLiteral("as of Wednesday,May01,2024"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    QCOMPARE(setup.printer.lines().at(2).textAt(100), QStringLiteral("Wednesday,May01,2024"));
}

void TestReportWindow::failedReopenCloses_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("failure");  // what happens to the file
    QTest::addColumn<QString>("when");     // what reopens the database then
    QTest::addColumn<QString>("reason");   // in the engine's message
    // Each row breaks the database file one way (renamed away, overwritten, or locked by a
    // FileLock) and reopens it one way (activation, opening the window, or choosing a league).
    QTest::newRow("renamed, then activated")
        << "frmRptTeams" << "rename" << "activate" << "does not exist";
    QTest::newRow("renamed, before opening")
        << "frmRptTeams" << "rename" << "open" << "does not exist";
    QTest::newRow("damaged, league chosen")
        << "frmRptRosterTeam" << "damage" << "choose" << "not a database";
    QTest::newRow("damaged, leagues report activated")
        << "frmRptLeagues" << "damage" << "activate" << "not a database";
    QTest::newRow("locked, league chosen")
        << "frmRptRosterTeam" << "lock" << "choose" << "locked";
    // reopenOnFill is not a form: it runs frmRptTeamsSum with reopenOnFill set, so the reopen
    // happens at the fill after the last choice.
    QTest::newRow("damaged, filled on the last choice")
        << "reopenOnFill" << "damage" << "choose" << "not a database";
}

void TestReportWindow::failedReopenCloses()
{
    QFETCH(QString, form);
    QFETCH(QString, failure);
    QFETCH(QString, when);
    QFETCH(QString, reason);
    fill(*m_db);
    // The test's own connection is closed first, so only the window's opening of the file meets
    // the broken database.
    m_db->db().close();
    test::ScriptedMessenger messages;

    ReportDefinition def = *findReport(form == "reopenOnFill" ? QString("frmRptTeamsSum") : form);
    if (form == "reopenOnFill")
        def.reopenOnFill = true;

    const QString path = m_db->path();
    QByteArray expectedBytes;
    std::unique_ptr<test::FileLock> locker;
    // rename moves the file and keeps its bytes; damage overwrites the first 100 bytes with 'x' in
    // place, since ReadWrite leaves the rest, and keeps the result; lock holds a FileLock. The
    // kept bytes are compared at the end to show the failed reopen left the file as it was.
    auto breakFile = [&] {
        if (failure == "rename") {
            QVERIFY(QFile::rename(path, path + ".moved"));
            QFile f(path + ".moved");
            QVERIFY(f.open(QIODevice::ReadOnly));
            expectedBytes = f.readAll();
        } else if (failure == "damage") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(100, 'x'));
            f.close();
            QVERIFY(f.open(QIODevice::ReadOnly));
            expectedBytes = f.readAll();
        } else {
            locker = std::make_unique<test::FileLock>(path, true);
            QVERIFY(locker->held());
        }
    };

    // "open" breaks the file before the window exists. The other cases open normally, check that
    // no message came, break the file, and then trigger the reopen.
    if (when == "open") {
        breakFile();
        m_window = ReportWindow::open(def, nullptr);
    } else {
        m_window = ReportWindow::open(def, nullptr);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QVERIFY(messages.shown.isEmpty());
        breakFile();
        if (when == "activate") {
            // The user comes back to the report from another window.
            QWidget other;
            switchTo(&other);
            switchTo(m_window);
        } else {
            QVERIFY(m_window->choose(0, "League A"));
        }
    }

    // The engine's reason, naming the file; then the window closes.
    QCOMPARE(messages.shown.size(), 1);
    const shell::Message& m = messages.shown.first();
    QCOMPARE(m.title, QStringLiteral("Velmora"));
    QCOMPARE(m.icon, shell::MessageIcon::Stop);
    QCOMPARE(m.buttons, shell::MessageButtons::Ok);
    // The message starts with the file in native separators followed by a colon and newline; the
    // engine's text after that must contain reason, in any case.
    const QString start = QString("The data base %1 cannot be opened:\n").arg(QDir::toNativeSeparators(path));
    QVERIFY2(m.text.startsWith(start), qPrintable(m.text));
    QVERIFY2(m.text.mid(start.size()).contains(reason, Qt::CaseInsensitive), qPrintable(m.text));
    QTRY_VERIFY(m_window.isNull());
    // Still one message after the window has closed: closing adds no second one.
    QCOMPARE(messages.shown.size(), 1);

    // A locked file is left to the lock's holder, so its bytes are not compared.
    if (locker) {
        // The lock holder's work is its own to finish.
        locker->release();
        return;
    }
    QFile f(failure == "rename" ? path + ".moved" : path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), expectedBytes);
    // For a rename, the old path must not exist again; the failed reopen created no new file
    // there.
    QVERIFY(failure != "rename" || !QFile::exists(path));
}

void TestReportWindow::fitsTheScreen_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("screen");
    for (const ReportDefinition& d : allReports()) {
        // Every report twice, at 800x600 and at 1280x1024.
        QTest::newRow(qPrintable(d.formName + " 800x600")) << d.formName << QSize(800, 600);
        QTest::newRow(qPrintable(d.formName + " 1280x1024")) << d.formName << QSize(1280, 1024);
    }
}

void TestReportWindow::fitsTheScreen()
{
    // Every report window, its lists chosen and its grid filled, holds all
    // its controls inside a window of the screen's size, none over another;
    // a grid of columns shows every column whole.
    QFETCH(QString, form);
    QFETCH(QSize, screen);
    fillEveryReport(*m_db);
    ReportWindow* w = openReport(form);
    QVERIFY(w);
    // QTRY_COMPARE waits until the window has actually taken the size.
    w->resize(screen);
    QTRY_COMPARE(w->size(), screen);
    // Choosing the first entry of each list in order fills each later list of a chain before it is
    // read.
    for (int i = 0; i < w->definition().selectors.size(); ++i) {
        auto* list = w->findChild<QComboBox*>(w->definition().selectors.at(i).objectName);
        QVERIFY(list);
        QVERIFY2(list->count() > 0, qPrintable(list->objectName()));
        QVERIFY(w->choose(i, list->itemText(0)));
    }
    auto* grid = w->findChild<QTableView*>("grdMembers");
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    QVERIFY(grid->isVisible());
    QVERIFY(print->isEnabled());
    QVERIFY(w->grid().rowCount() > 4);
    QApplication::processEvents();
    // Retried while events are processed, so a layout that settles late still passes; the failure
    // message lists every fault.
    QTRY_VERIFY2(layoutFaults(w).isEmpty(), qPrintable(layoutFaults(w).join('\n')));
    QCOMPARE(w->size(), screen);

    // The grid has the height its rule gives it where the window has room.
    const int ruled = twipsToPixels(
        gridHeightTwips(w->grid().rowCount(), w->definition().heightRule), grid->logicalDpiY());
    const int room = w->height() - w->findChild<QWidget*>("Shape1")->height();
    // Room is the window's height less the band's; the ruled height is required only when it is
    // more than 120 pixels short of that room.
    if (ruled < room - 120)
        QCOMPARE(grid->height(), ruled);
    if (!w->definition().fixedPitch) {
        // Every column whole, without scrolling sideways.
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        int columns = 0;
        for (int c = 0; c < w->definition().columnCount(); ++c)
            columns += grid->columnWidth(c);
        QVERIFY(grid->viewport()->width() >= columns);
    }
    // Where there is room, the buttons stand beside the grid and the lists
    // have their full width.
    if (screen.width() >= 1280) {
        // The grid ends to the left of the Print button.
        QVERIFY(grid->geometry().right() < print->geometry().left());
        for (auto* list : w->findChildren<QComboBox*>())
            QVERIFY2(list->width() >= list->sizeHint().width(), qPrintable(list->objectName()));
    }
}

void TestReportWindow::previewAndExportButtons()
{
    fill(*m_db);
    ReportWindow* w = openReport("frmRptRosterTeam");
    QVERIFY(w);
    auto* print = w->findChild<QPushButton*>("cmdPrint");
    auto* preview = w->findChild<QPushButton*>("cmdPreview");
    auto* exportButton = w->findChild<QPushButton*>("cmdExport");
    QVERIFY(preview);
    QVERIFY(exportButton);
    QCOMPARE(preview->text(), QStringLiteral("Preview"));
    QCOMPARE(preview->accessibleName(), QStringLiteral("Preview"));
    QCOMPARE(exportButton->text(), QStringLiteral("Export..."));
    QCOMPARE(exportButton->accessibleName(), QStringLiteral("Export..."));
    // Preview stands beside Print.
    QVERIFY(qAbs(preview->x() - print->x()) < 4 || qAbs(preview->y() - print->y()) < 4);

    // Nothing to show before a fill, nor after an earlier list is chosen again.
    QVERIFY(!preview->isEnabled());
    QVERIFY(!exportButton->isEnabled());
    QVERIFY(w->choose(0, "League A"));
    QVERIFY(!preview->isEnabled());
    QVERIFY(w->choose(1, "Tigers"));
    QVERIFY(preview->isEnabled());
    QVERIFY(exportButton->isEnabled());

    // Unlike Print, they stay enabled after a print.
    test::ScriptedPrintSetup setup;
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(!print->isEnabled());
    QVERIFY(preview->isEnabled());
    QVERIFY(exportButton->isEnabled());

    // Choosing the first list again clears the fill, and both buttons are disabled with it.
    QVERIFY(w->choose(0, "League A"));
    QVERIFY(!preview->isEnabled());
    QVERIFY(!exportButton->isEnabled());
}

void TestReportWindow::previewShowsWhatPrints_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("minimumPages");
    QTest::newRow("teams") << "frmRptTeams" << 1;
    // With fillEveryReport's 40 players, roster by league must take at least two pages.
    QTest::newRow("roster, pages") << "frmRptRosterLeague" << 2;
    QTest::newRow("batting lines") << "frmRptBatGameByPlayer" << 1;
    QTest::newRow("leaders") << "frmRptPitLeaders" << 1;
}

void TestReportWindow::previewShowsWhatPrints()
{
    // Preview and Print run the same print routine: the same pages, line
    // for line, with the same date.
    QFETCH(QString, form);
    QFETCH(int, minimumPages);
    fillEveryReport(*m_db);
    test::ScriptedPrintSetup setup;
    ScriptedPreview preview;
    ReportWindow* w = openReport(form);
    QVERIFY(w);
    // A fixed date, so preview and print carry the same date whatever day the test runs on.
    w->setToday(QDate(1997, 7, 4));
    for (int i = 0; i < w->definition().selectors.size(); ++i) {
        auto* list = w->findChild<QComboBox*>(w->definition().selectors.at(i).objectName);
        QVERIFY(list->count() > 0);
        QVERIFY(w->choose(i, list->itemText(0)));
    }
    QTest::mouseClick(w->findChild<QPushButton*>("cmdPreview"), Qt::LeftButton);
    QCOMPARE(preview.shown, 1);
    // The preview opens over the report window and does not ask for the printer setup.
    QCOMPARE(preview.parent, static_cast<QWidget*>(w));
    QCOMPARE(setup.asked, 0);
    QVERIFY(preview.printer.ended());
    QVERIFY2(preview.printer.pageCount() >= minimumPages,
             qPrintable(QString::number(preview.printer.pageCount())));

    QTest::mouseClick(w->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    QCOMPARE(setup.asked, 1);
    // Preview and Print must give identical captured lines and page counts.
    QCOMPARE(pages(preview.printer), pages(setup.printer));
    QCOMPARE(preview.printer.pageCount(), setup.printer.pageCount());
    // The window's date, as Print prints it.
    QVERIFY(pages(preview.printer).join('\n').contains(asOfText(QDate(1997, 7, 4)).mid(6)));
}

void TestReportWindow::systemPreviewUsesTheSetupPrinter()
{
    // The program's preview is Qt's print preview on the printer the
    // printer-setup dialog sets up: its paper, and so its pages.
    QPrinter* printer = systemPrintSetup().printer();
    QVERIFY(printer);
    // Landscape Letter with 15 mm margins on the setup's printer, so the preview's layout can be
    // told apart from the default page's.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    const ReportDefinition* def = findReport("frmRptTeamsSum");
    QVERIFY(def);
    ReportGrid grid(2, 3);
    grid.setCell(0, 0, "Velmora Teams report");
    grid.setCell(1, 0, "League A");
    // 150 team rows, enough for more than one page on that paper.
    for (int i = 0; i < 150; ++i)
        grid.addRow({QString("Team %1").arg(i), "Dayton, Ohio"});

    QWidget parent;
    int painted = 0;
    qreal paintedWidth = 0;
    bool wasPreviewDialog = false;
    int previewPages = -1;
    // Runs once the preview dialog's own event loop is turning. It checks that the modal widget is
    // Qt's preview dialog, has the preview widget lay out and count its pages, then rejects the
    // dialog so that showPrintPreview returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        wasPreviewDialog = dialog != nullptr;
        if (!dialog)
            return;
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) {
            view->updatePreview();
            previewPages = view->pageCount();
        }
        dialog->reject();
    });
    // The painter records how often it ran and the printable width it was given, and prints the
    // grid with a fixed date.
    showPrintPreview(&parent, [&](ReportPrinter& out) {
        ++painted;
        paintedWidth = out.metrics().printableWidth();
        printReport(grid, def->print, out, QDate(1997, 7, 4));
    });
    QVERIFY(wasPreviewDialog);
    QVERIFY(painted >= 1);
    // Laid out on the set-up's paper, landscape Letter.
    const PrintMetrics onPrinter(printer->pageLayout(), printer->resolution());
    // The width matches what PrintMetrics gives for the printer's own layout, and is wider than
    // the default page's.
    QCOMPARE(paintedWidth, onPrinter.printableWidth());
    QVERIFY(onPrinter.printableWidth() > PrintMetrics(defaultReportPage(), printer->resolution())
                                             .printableWidth());
    // As many pages as the print routine gives on that page.
    CapturePrinter capture(printer->pageLayout(), printer->resolution());
    QVERIFY(printReport(grid, def->print, capture, QDate(1997, 7, 4)));
    QVERIFY(capture.pageCount() >= 2);
    QCOMPARE(previewPages, capture.pageCount());
}

void TestReportWindow::exportWritesTheRows()
{
    fill(*m_db);
    test::ScriptedFileChooser chooser;
    test::ScriptedMessenger messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("teams.csv");
    chooser.answers << path;
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);

    // One Save request, with plain CSV first and the Windows spreadsheet choice second, .csv as
    // default suffix and a .csv suggested name.
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(chooser.asked.first().purpose, shell::FileRequest::Purpose::Save);
    // Plain CSV first; the other choice is for spreadsheets on Windows.
    QCOMPARE(chooser.asked.first().filter.section(";;", 0, 0), QStringLiteral("CSV files (*.csv)"));
    QVERIFY(chooser.asked.first().filter.section(";;", 1, 1).contains("for spreadsheets on Windows"));
    QCOMPARE(chooser.asked.first().defaultSuffix, QStringLiteral("csv"));
    QVERIFY(chooser.asked.first().suggested.endsWith(".csv"));
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
    const QByteArray written = readAll(path);
    // Plain CSV has no UTF-8 byte order mark; exportForWindows checks the opposite.
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    QString error;
    const QList<QStringList> rows = test::parseCsv(written, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // One row per team under a heading per field, not the grid's rows.
    QCOMPARE(rows.first().mid(0, 2), (QStringList{"League", "Team"}));
    // A heading row plus one row per team of League A: 1 + 2 = 3.
    QCOMPARE(rows.size(), 1 + m_db->count("SELECT COUNT(*) FROM tbTeam WHERE League = ?", {"League A"}));
    for (const QStringList& row : rows.mid(1)) {
        QCOMPARE(row.size(), rows.first().size());
        QCOMPARE(row.first(), QStringLiteral("League A"));
    }
}

void TestReportWindow::exportCancelledWritesNothing()
{
    fill(*m_db);
    test::ScriptedFileChooser chooser;  // no answer: the user cancels
    test::ScriptedMessenger messages;
    // Nothing may land in the working folder under the suggested name.
    QTemporaryDir dir;
    const QString working = QDir::currentPath();
    // The working folder is switched to the empty temporary folder, so a file written under the
    // suggested relative name would show up in it.
    QVERIFY(QDir::setCurrent(dir.path()));
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    const QStringList before = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
    QCOMPARE(chooser.asked.size(), 1);
    QVERIFY(messages.shown.isEmpty());
    // The folder is unchanged after the cancel.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    QVERIFY(!QFile::exists(dir.filePath(chooser.asked.first().suggested)));
    QDir::setCurrent(working);
}

void TestReportWindow::exportUnwritable_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("read-only file") << "readonly";
}

void TestReportWindow::exportUnwritable()
{
    QFETCH(QString, target);
    fill(*m_db);
    QTemporaryDir dir;
    const QByteArray before("kept\r\n");
    QString path;
    std::unique_ptr<test::ReadOnlyFile> lock;
    if (target == "missing") {
        // A file inside a folder that does not exist.
        path = dir.filePath("gone/teams.csv");
    } else {
        path = dir.filePath("teams.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        // The existing file holding "kept" is made read-only; where that cannot be done, the row
        // is skipped.
        lock = std::make_unique<test::ReadOnlyFile>(path);
        if (!lock->made())
            QSKIP("the file cannot be made read-only here");
    }
    // Hidden names are listed too, so a temporary file left behind by a failed write would be
    // noticed.
    const QStringList namesBefore =
        QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    test::ScriptedFileChooser chooser;
    chooser.answers << path;
    test::ScriptedMessenger messages;
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);

    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.first().icon, shell::MessageIcon::Stop);
    const QString text = messages.lastText();
    const QString head = "The file " + QDir::toNativeSeparators(path) + " cannot be written:\n";
    QVERIFY2(text.startsWith(head), qPrintable(text));
    // After the file name, a colon and a newline, the message must go on with some reason.
    QVERIFY2(!text.mid(head.size()).trimmed().isEmpty(), qPrintable(text));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             namesBefore);
    // The read-only file keeps its bytes; the file in the missing folder is never created.
    if (target == "readonly")
        QCOMPARE(readAll(path), before);
    else
        QVERIFY(!QFile::exists(path));
    // The window stays, and another try is possible.
    QVERIFY(m_window);
    QVERIFY(w->findChild<QPushButton*>("cmdExport")->isEnabled());
}

void TestReportWindow::exportLeadersByPlayer()
{
    // A report of statistics lines exports a row per player with a column
    // per figure, not its lines.
    fillEveryReport(*m_db);
    test::ScriptedFileChooser chooser;
    test::ScriptedMessenger messages;
    QTemporaryDir dir;
    chooser.answers << dir.filePath("leaders.csv");
    ReportWindow* w = openReport("frmRptBatLeaders");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    // Two choices: the league, then the At Bats category.
    QVERIFY(w->choose(1, "At Bats"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
    QString error;
    const QList<QStringList> rows = test::parseCsv(readAll(dir.filePath("leaders.csv")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A heading plus one row for each of the 20 Tigers players with statistics.
    QCOMPARE(rows.size(), 1 + 20);
    QCOMPARE(rows.first().mid(0, 4), (QStringList{"Player", "Team", "Inn", "AB"}));
    const int ab = rows.first().indexOf("AB");
    const int hits = rows.first().indexOf("Hits");
    for (const QStringList& row : rows.mid(1)) {
        QCOMPARE(row.size(), rows.first().size());
        QCOMPARE(row.at(1), QStringLiteral("Tigers"));
        // The stored '04' and '01' come out as 4 and 1; the Hits column is found by name, not by
        // position.
        QCOMPARE(row.at(ab), QStringLiteral("4"));
        QCOMPARE(row.at(hits), QStringLiteral("1"));
    }
    // The first row's player is written as first name, two spaces, last name.
    QCOMPARE(rows.at(1).first(), QStringLiteral("Pat  Player00"));
}

void TestReportWindow::exportForWindows()
{
    // The choice for spreadsheets on Windows writes the byte order mark.
    fill(*m_db);
    test::ScriptedFileChooser chooser;
    test::ScriptedMessenger messages;
    QTemporaryDir dir;
    chooser.answers << dir.filePath("teams.csv");
    // The scripted chooser reports this filter as the user's choice.
    chooser.filters << QStringLiteral("CSV files for spreadsheets on Windows (*.csv)");
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
    const QByteArray written = readAll(dir.filePath("teams.csv"));
    QVERIFY(written.startsWith("\xEF\xBB\xBF"));
    QString error;
    // The three bytes of the mark are skipped before parsing.
    const QList<QStringList> rows = test::parseCsv(written.mid(3), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows.first().mid(0, 2), (QStringList{"League", "Team"}));
}

void TestReportWindow::exportAddsTheExtension_data()
{
    QTest::addColumn<bool>("existing");  // a file of the completed name is there
    QTest::addColumn<int>("answer");     // to the question whether to replace it
    QTest::addColumn<bool>("written");
    // -1: no file exists, so no question is asked and no answer is queued.
    QTest::newRow("new file") << false << -1 << true;
    QTest::newRow("replace: yes") << true << int(shell::MessageAnswer::Yes) << true;
    QTest::newRow("replace: no") << true << int(shell::MessageAnswer::No) << false;
}

void TestReportWindow::exportAddsTheExtension()
{
    // A name typed without an extension is written with ".csv"; a file of
    // that name is replaced only when the user says so.
    QFETCH(bool, existing);
    QFETCH(int, answer);
    QFETCH(bool, written);
    fill(*m_db);
    QTemporaryDir dir;
    const QString completed = dir.filePath("teams.csv");
    const QByteArray before("kept\r\n");
    if (existing) {
        QFile f(completed);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    test::ScriptedFileChooser chooser;
    // The user's answer has no extension.
    chooser.answers << dir.filePath("teams");
    test::ScriptedMessenger messages;
    // The answer to the replace question, queued only when a question will be asked.
    if (answer >= 0)
        messages.answers << shell::MessageAnswer(answer);
    ReportWindow* w = openReport("frmRptTeams");
    QVERIFY(w);
    QVERIFY(w->choose(0, "League A"));
    QTest::mouseClick(w->findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
    // Nothing is written under the name as typed.
    QVERIFY(!QFile::exists(dir.filePath("teams")));
    if (existing) {
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().buttons, shell::MessageButtons::YesNo);
        // The question has Yes and No buttons, with No as the default.
        QCOMPARE(messages.shown.first().defaultAnswer, shell::MessageAnswer::No);
        QVERIFY2(messages.lastText().startsWith("The file " + QDir::toNativeSeparators(completed)
                                                + " already exists."),
                 qPrintable(messages.lastText()));
    } else {
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
    }
    // When written, the file now starts with the CSV heading; otherwise it keeps its earlier
    // bytes.
    const QByteArray now = readAll(completed);
    if (written)
        QVERIFY(now.startsWith("League,Team,"));
    else
        QCOMPARE(now, before);
}

VELMORA_TEST_SUITE(TestReportWindow)
#include "tst_reportwindow.moc"
