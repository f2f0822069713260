// The Reports menu of the data-entry screens, built from the report
// catalog: its menus, entries, captions, names and separators in order, one
// entry for every report the catalog defines, and what choosing an entry
// does.
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

#include "reports/ReportCatalog.h"
#include "reports/ReportMenu.h"
#include "reports/Reports.h"
#include "screens/LeagueScreen.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "shell/ReportMenus.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;

namespace {

// The menu as the user sees it: "name caption" per entry, "---" for a
// separator, submenu entries indented.
QStringList describe(QMenu* menu, const QString& indent = QString())
{
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << indent + "---";
        } else if (a->menu()) {
            out << indent + a->objectName() + " " + a->text();
            // Each submenu level adds two spaces, and a submenu's entries come right after its own
            // line, so the flat list keeps the menu's order; menuAsDesigned compares against
            // exactly this layout.
            out << describe(a->menu(), indent + "  ");
        } else {
            out << indent + a->objectName() + " " + a->text();
        }
    }
    return out;
}

QMenu* reportsMenu(QWidget* screen)
{
    // Searches the screen's menu bar, taking the screen as a QMainWindow, for the entry whose menu
    // is named "mnuReports"; returns nullptr when there is none, which menuAsDesigned checks
    // before using the result.
    for (QAction* a : static_cast<QMainWindow*>(screen)->menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == "mnuReports")
            return a->menu();
    return nullptr;
}

}  // namespace

class TestReportMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuAsDesigned();
    void everyDefinedReportHasOneEntry();
    void topMenusFollowNavigation();
    void entryOpensItsReport();
    void entryWithoutWindowTellsTheUser();
};

void TestReportMenu::initTestCase()
{
    // Registers a factory for the kLeagues screen; each test's go(shell::kLeagues) relies on it to
    // get a LeagueScreen.
    shell::modCommon::registerScreen(shell::kLeagues, [] { return new screens::LeagueScreen; });
}

void TestReportMenu::menuAsDesigned()
{
    test::ScreenFixture f;
    f.go(shell::kLeagues);
    QMenu* menu = reportsMenu(f.screen());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QString("Reports"));
    // The five captions shared by the Batting, Pitching and Fielding submenus, in entry order 0 to
    // 4.
    const QStringList stats{"Team Season by Player", "Team Season by Game", "Player Season by Game",
                            "Game by Player", "League Leaders"};
    QStringList expected{
        "mnuLeaguesx Leagues",
        "mnuTeamsx Teams",
        "  mnuTeamStuff(0) Summary Report",
        "  mnuTeamStuff(1) Detail Report",
        "mnuFieldsx Fields",
        "  mnuFieldStuff(0) Summary Report",
        "  mnuFieldStuff(1) Detail Report",
        "mnuPlayersx Players",
        "  mnuPlayersLeague(0) by League (Summary Report)",
        "  mnuPlayersLeague(1) by League (Detail Report)",
        "  ---",
        "  mnuPlayersTeam(0) by Team (Summary Report)",
        "  mnuPlayersTeam(1) by Team (Detail Report)",
        "---",
        "mnuSchedulesx Schedules",
        "  mnuSchedule(0) League",
        "  mnuSchedule(1) Team",
        "  mnuSchedule(2) League Standings",
        "  mnuSchedule(3) Team Record",
    };
    // Each triple appends a separator, the submenu's line and its five entries; Batting, for one,
    // adds "---", "mnuBattingx Batting", then "  mnuBatting(0) Team Season by Player" through "
    // mnuBatting(4) League Leaders".
    for (const auto& [menuName, caption, entry] :
         {std::tuple{"mnuBattingx", "Batting", "mnuBatting"}, std::tuple{"mnuPitchingx", "Pitching", "mnuPitching"},
          std::tuple{"mnuFieldingx", "Fielding", "mnuFielding"}}) {
        expected << "---" << QString("%1 %2").arg(menuName, caption);
        for (int i = 0; i < 5; ++i)
            expected << QString("  %1(%2) %3").arg(entry).arg(i).arg(stats.at(i));
    }
    // The league's web pages, after the report menus.
    expected << "---" << "mnuPublish Publish Web Pages...";
    // One comparison of whole lists checks names, captions, separators and their order together,
    // so an added, missing or moved entry fails here.
    QCOMPARE(describe(menu), expected);
}

void TestReportMenu::everyDefinedReportHasOneEntry()
{
    const QList<shell::ReportMenuEntry>& entries = reports::reportMenu();
    QStringList forms;
    for (const auto& e : entries)
        forms << e.formName;
    // Exactly 28 entries, and the next line requires their form names to be distinct.
    QCOMPARE(forms.size(), 28);
    QCOMPARE(QSet<QString>(forms.begin(), forms.end()).size(), forms.size());
    // Each catalog definition must appear exactly once; the failure message names the form.
    for (const auto& def : reports::allReports())
        QVERIFY2(forms.count(def.formName) == 1, qPrintable(def.formName));
    // The screens are given exactly the catalog's entries.
    reports::registerReports();
    // After registerReports, the shell's list must match the catalog's in length and in form-name
    // order, entry by entry.
    QCOMPARE(shell::reportMenuEntries().size(), entries.size());
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(shell::reportMenuEntries().at(i).formName, entries.at(i).formName);
}

void TestReportMenu::topMenusFollowNavigation()
{
    // The eight top-level entries are the ones the navigation rules enable.
    test::ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    f.go(shell::kLeagues);
    for (int m = 0; m < shell::kReportMenuCount; ++m) {
        QAction* a = f.screen()->reportMenu(m);
        QVERIFY(a);
        QCOMPARE(a->objectName(), shell::reportMenuName(m));
        // With one league and nothing else in the data, only the Leagues entry is expected to be
        // enabled; each entry's object name must match shell::reportMenuName for its index.
        QCOMPARE(a->isEnabled(), m == shell::kMenuLeagues);
    }
}

void TestReportMenu::entryOpensItsReport()
{
    test::ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League) VALUES ('East')"));
    QVERIFY(f.data.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers')"));
    f.go(shell::kLeagues);
    // mnuTeamStuff(0) is the Teams submenu's Summary Report entry; triggering it is expected to
    // show a visible top-level window named frmRptTeamsSum and no message.
    auto* entry = f.screen()->findChild<QAction*>("mnuTeamStuff(0)");
    QVERIFY(entry);
    entry->trigger();
    QPointer<QWidget> report;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmRptTeamsSum" && w->isVisible())
            report = w;
    QVERIFY(report);
    QVERIFY(f.messages.shown.isEmpty());
    report->close();
    // The QPointer turns null once the window is destroyed; QTRY_VERIFY keeps processing events
    // until then, so a deletion that happens later in the event loop still passes.
    QTRY_VERIFY(report.isNull());
}

void TestReportMenu::entryWithoutWindowTellsTheUser()
{
    // Every entry of the menu has its window; a report the program does not
    // have (a form name nobody registered) tells the user so and opens
    // nothing.
    test::ScreenFixture f;
    f.go(shell::kLeagues);
    for (const auto& e : reports::reportMenu())
        QVERIFY2(shell::modCommon::hasReport(e.formName), qPrintable(e.formName));
    // Counting top-level widgets before the call lets the last check prove that the failed open
    // created no window.
    const int windows = QApplication::topLevelWidgets().size();
    // Cleared so that the single message counted below is the one from openReport.
    f.messages.clear();
    // openReport returns false for a form name that was never registered.
    QVERIFY(!shell::modCommon::openReport("frmRptNotInThisVersion"));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), QString("This report is not part of this version of Velmora."));
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

VELMORA_TEST_SUITE(TestReportMenu)
#include "tst_reportmenu.moc"
