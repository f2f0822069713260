#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "shell/HelpTexts.h"
#include "shell/HelpWindow.h"
#include "shell/HelpWindowWidget.h"
#include "shell/ModCommon.h"
#include "shell/NavigationBar.h"
#include "support/TestMain.h"

using namespace velmora::shell;

namespace {

QListWidget* list(QWidget* window, const char* name)
{
    return window->findChild<QListWidget*>(QString::fromLatin1(name));
}

QPushButton* closeButton(QWidget* window)
{
    return window->findChild<QPushButton*>(QStringLiteral("cmdClose"));
}

QStringList itemTexts(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

int countStartingWith(const QStringList& lines, const QString& prefix)
{
    int n = 0;
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            ++n;
    return n;
}

const HelpText& textOf(const char* form)
{
    const HelpText* t = helpText(QString::fromLatin1(form));
    if (!t)
        qFatal("no help text for %s", form);
    return *t;
}

// A plain window standing in for the data-entry screen under the help.
struct StandInScreen {
    QWidget widget;
    StandInScreen()
    {
        widget.show();
        modCommon::CurrentForm() = &widget;
    }
    ~StandInScreen()
    {
        if (modCommon::CurrentForm() == &widget)
            modCommon::CurrentForm() = nullptr;
    }
};

const char* const kScreenHelps[] = {"frmHelpLeague",   "frmHelpTeam",     "frmHelpField",
                                    "frmHelpRoster",   "frmHelpSchedule", "frmHelpResults",
                                    "frmHelpBatting",  "frmHelpPitching", "frmHelpFielding"};

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void formNamesAreTheHelpMenusWindows();
    void opensEveryWindow_data();
    void opensEveryWindow();
    void unknownNameOpensNothing_data();
    void unknownNameOpensNothing();
    void screenIsDisabledWhileHelpIsOpen_data();
    void screenIsDisabledWhileHelpIsOpen();
    void opensWithoutAScreen();
    void windowIsCentredOnTheScreen();
    void clickedLineKeepsNoSelection_data();
    void clickedLineKeepsNoSelection();

    void beforeYouStartGivesDatesAndScreenSettings();
    void optionsNamesFontsColoursAndSize();
    void overviewFollowsTheBarsOrder();
    void selectionBoxShowsOnlyLeaguesTeamsAndFieldsUsable();
    void controlBoxShowsSampleListButtonsAndPointers();
    void reportsHelpHasOneLinePerReport();
    void reportsHelpExplainsColumnAbbreviations_data();
    void reportsHelpExplainsColumnAbbreviations();
    void screenHelpsMarkFields_data();
    void screenHelpsMarkFields();
    void screenHelpsShareTheirNotes_data();
    void screenHelpsShareTheirNotes();
    void helpTellsTheNewerTools_data();
    void helpTellsTheNewerTools();
};

void TestHelp::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindowWidget*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modCommon::CurrentForm() = nullptr;
}

void TestHelp::formNamesAreTheHelpMenusWindows()
{
    const QStringList expected = {
        "frmHelpStart",    "frmHelpRamble",   "frmHelpOverview", "frmHelpSelectionBox",
        "frmHelpControlBox", "frmHelpOptions", "frmHelpReports",  "frmHelpLeague",
        "frmHelpTeam",     "frmHelpField",    "frmHelpRoster",   "frmHelpSchedule",
        "frmHelpResults",  "frmHelpBatting",  "frmHelpPitching", "frmHelpFielding"};
    QCOMPARE(helpFormNames(), expected);
}

void TestHelp::opensEveryWindow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    const char* const pellinor[] = {"frmHelpStart", "frmHelpControlBox", "frmHelpOptions"};
    const char* const velmora[] = {"frmHelpRamble", "frmHelpOverview", "frmHelpSelectionBox",
                                   "frmHelpReports"};
    for (const char* f : pellinor)
        QTest::newRow(f) << QString::fromLatin1(f) << QStringLiteral("Pellinor");
    for (const char* f : velmora)
        QTest::newRow(f) << QString::fromLatin1(f) << QStringLiteral("Velmora");
    for (const char* f : kScreenHelps)
        QTest::newRow(f) << QString::fromLatin1(f) << QStringLiteral("Velmora");
}

void TestHelp::opensEveryWindow()
{
    QFETCH(QString, form);
    QFETCH(QString, caption);

    QWidget* w = openHelpWindow(form);
    QVERIFY(w);
    QCOMPARE(w->objectName(), form);
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->isVisible());
    QVERIFY(w->isWindow());
    QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));

    QPushButton* close = closeButton(w);
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close Help"));
    QCOMPARE(close->accessibleName(), QStringLiteral("Close Help"));

    QListWidget* l1 = list(w, "List1");
    QVERIFY(l1);
    QVERIFY(l1->count() > 0);
    QCOMPARE(itemTexts(l1), helpText(form)->lines);
    QVERIFY(!l1->accessibleName().isEmpty());
    // Only the Options help has a second list.
    QCOMPARE(list(w, "List2") != nullptr, form == QLatin1String("frmHelpOptions"));

    auto* title = w->findChild<QLabel*>(QStringLiteral("lblTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), helpText(form)->title);
}

void TestHelp::unknownNameOpensNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("empty") << QString();
    QTest::newRow("a screen, not its help") << QStringLiteral("frmLeague");
    QTest::newRow("wrong case") << QStringLiteral("frmhelpstart");
    QTest::newRow("made up") << QStringLiteral("frmHelpUmpires");
}

void TestHelp::unknownNameOpensNothing()
{
    QFETCH(QString, form);
    StandInScreen screen;
    QVERIFY(!openHelpWindow(form));
    QVERIFY(!helpText(form));
    QVERIFY(screen.widget.isEnabled());
}

void TestHelp::screenIsDisabledWhileHelpIsOpen_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Close Help") << QStringLiteral("frmHelpLeague") << true;
    QTest::newRow("Close Help, general topic") << QStringLiteral("frmHelpOverview") << true;
    QTest::newRow("closed by the window manager") << QStringLiteral("frmHelpReports") << false;
}

void TestHelp::screenIsDisabledWhileHelpIsOpen()
{
    QFETCH(QString, form);
    QFETCH(bool, byButton);

    StandInScreen stand;
    QWidget& screen = stand.widget;

    QPointer<QWidget> w = openHelpWindow(form);
    QVERIFY(w);
    QVERIFY(!screen.isEnabled());
    // Still disabled after the events of showing the window have run.
    QTest::qWait(20);
    QVERIFY(!screen.isEnabled());
    QVERIFY(w->isEnabled());

    if (byButton)
        QTest::mouseClick(closeButton(w), Qt::LeftButton);
    else
        w->close();

    QVERIFY(screen.isEnabled());
    QTRY_VERIFY(w.isNull());
}

void TestHelp::opensWithoutAScreen()
{
    modCommon::CurrentForm() = nullptr;
    QPointer<QWidget> w = openHelpWindow(QStringLiteral("frmHelpStart"));
    QVERIFY(w);
    QTest::mouseClick(closeButton(w), Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
}

void TestHelp::windowIsCentredOnTheScreen()
{
    QWidget* w = openHelpWindow(QStringLiteral("frmHelpRamble"));
    QVERIFY(w);
    const QRect area = w->screen()->availableGeometry();
    const QPoint offset = w->frameGeometry().center() - area.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
    QVERIFY(area.contains(w->frameGeometry()));
}

void TestHelp::clickedLineKeepsNoSelection_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("listName");
    QTest::newRow("start") << QStringLiteral("frmHelpStart") << QStringLiteral("List1");
    QTest::newRow("league") << QStringLiteral("frmHelpLeague") << QStringLiteral("List1");
    QTest::newRow("options fonts") << QStringLiteral("frmHelpOptions") << QStringLiteral("List1");
    QTest::newRow("options colours") << QStringLiteral("frmHelpOptions") << QStringLiteral("List2");
}

void TestHelp::clickedLineKeepsNoSelection()
{
    QFETCH(QString, form);
    QFETCH(QString, listName);
    QWidget* w = openHelpWindow(form);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* l = w->findChild<QListWidget*>(listName);
    QVERIFY(l);
    QVERIFY(l->count() > 2);

    const QRect r = l->visualItemRect(l->item(1));
    QVERIFY(r.isValid());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(l->currentRow(), 1);  // the click did land on the line
    QVERIFY(l->selectedItems().isEmpty());

    // Moving through the lines with the keys highlights nothing either.
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Down);
    QCOMPARE(l->currentRow(), 2);
    QVERIFY(l->selectedItems().isEmpty());
}

void TestHelp::beforeYouStartGivesDatesAndScreenSettings()
{
    const HelpText& t = textOf("frmHelpStart");
    QCOMPARE(t.caption, QStringLiteral("Pellinor"));
    QCOMPARE(t.title, QStringLiteral("Before You Start"));
    QVERIFY(t.lines.contains(
        QStringLiteral("Set LONG DATE = dddd,MMMMdd,YYYY and set SHORT DATE = dd-MMM-yy")));

    // The reason is given: dates are converted into the long form.
    bool reason = false;
    for (const QString& line : t.lines)
        reason = reason || (line.contains(QLatin1String("converts")) &&
                            line.contains(QLatin1String("long date form")));
    QVERIFY(reason);

    // Each rank on one line with its settings, spelled as advised.
    const QList<QPair<QString, QString>> ranks = {
        {"Best", "800 x 600 High Color 16 Bit  Large Fonts"},
        {"Better", "1024 x 768 High Color 16 Bit Large Fonts"},
        {"Good", "800 x 600 256 Color Large Fonts,  1024 x 768  256 Color Large Fonts"}};
    for (const auto& [rank, setting] : ranks) {
        int found = 0;
        for (const QString& line : t.lines)
            if (line.startsWith(rank + QLatin1Char(':')) && line.endsWith(setting))
                ++found;
        QVERIFY2(found == 1, qPrintable(rank));
    }
}

void TestHelp::optionsNamesFontsColoursAndSize()
{
    const HelpText& t = textOf("frmHelpOptions");
    for (const char* font : {"Arial", "Book Antiqua", "MS Sans Serif"})
        QVERIFY2(t.lines.contains(QString::fromLatin1(font)), font);
    for (const char* colour : {"Black", "Blue", "Green", "Red"})
        QVERIFY2(t.secondLines.contains(QString::fromLatin1(colour)), colour);
    QVERIFY(!t.lines.filter(QStringLiteral("8 points")).isEmpty());

    // On screen each font and colour is shown in itself.
    QWidget* w = openHelpWindow(QStringLiteral("frmHelpOptions"));
    QVERIFY(w);
    QListWidget* fonts = list(w, "List1");
    QListWidget* colours = list(w, "List2");
    QCOMPARE(fonts->accessibleName(), QStringLiteral("Fonts"));
    QCOMPARE(colours->accessibleName(), QStringLiteral("Colors"));
    QCOMPARE(fonts->findItems(QStringLiteral("MS Sans Serif"), Qt::MatchExactly)
                 .value(0)->font().family(),
             QStringLiteral("MS Sans Serif"));
    QCOMPARE(colours->findItems(QStringLiteral("Red"), Qt::MatchExactly)
                 .value(0)->foreground().color(),
             QColor(128, 0, 0));
}

void TestHelp::overviewFollowsTheBarsOrder()
{
    const QStringList lines = textOf("frmHelpOverview").lines;
    int previous = -1;
    for (int i = 0; i < kScreenCount; ++i) {
        const QString prefix = NavigationBar::caption(i) + QLatin1Char(':');
        QCOMPARE(countStartingWith(lines, prefix), 1);
        int at = -1;
        for (int k = 0; k < lines.size() && at < 0; ++k)
            if (lines[k].startsWith(prefix))
                at = k;
        QVERIFY2(at > previous, qPrintable(prefix));
        previous = at;
    }
    // Each rule names what has to exist first.
    QVERIFY(lines.filter(QStringLiteral("Schedules:")).value(0).contains(QLatin1String("field")));
    QVERIFY(lines.filter(QStringLiteral("Batting:")).value(0).contains(QLatin1String("roster")));
}

void TestHelp::selectionBoxShowsOnlyLeaguesTeamsAndFieldsUsable()
{
    const QStringList lines = textOf("frmHelpSelectionBox").lines;
    for (int i = 0; i < kScreenCount; ++i)
        QCOMPARE(countStartingWith(lines, NavigationBar::caption(i) + QStringLiteral(" - ")), 1);
    QVERIFY(!lines.filter(QStringLiteral("yellow")).isEmpty());
    QVERIFY(!lines.filter(QStringLiteral("grey")).isEmpty());

    QWidget* w = openHelpWindow(QStringLiteral("frmHelpSelectionBox"));
    QVERIFY(w);
    auto* bar = w->findChild<NavigationBar*>();
    QVERIFY(bar);
    for (int i = 0; i < kScreenCount; ++i)
        QCOMPARE(bar->isEntryEnabled(i), i <= kFields);
    // The copy leads nowhere: a click on Teams leaves the help open.
    QPointer<QWidget> guard = w;
    QTest::mouseClick(bar->image(kTeams), Qt::LeftButton);
    QVERIFY(guard && guard->isVisible());
}

void TestHelp::controlBoxShowsSampleListButtonsAndPointers()
{
    QWidget* w = openHelpWindow(QStringLiteral("frmHelpControlBox"));
    QVERIFY(w);
    auto* sample = w->findChild<QListWidget*>(QStringLiteral("lstSample"));
    QVERIFY(sample);
    QCOMPARE(itemTexts(sample), (QStringList{"League #1", "League #2", "League #3", "League #4"}));

    const Qt::CursorShape expected[] = {Qt::PointingHandCursor, Qt::PointingHandCursor,
                                        Qt::ForbiddenCursor, Qt::PointingHandCursor};
    const char* const captions[] = {"Add", "Update", "Delete", "Clear"};
    for (int i = 0; i < 4; ++i) {
        auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdSample(%1)").arg(i));
        QVERIFY(b);
        QCOMPARE(b->text(), QString::fromLatin1(captions[i]));
        QCOMPARE(b->cursor().shape(), expected[i]);
    }

    const QStringList lines = textOf("frmHelpControlBox").lines;
    for (const char* c : captions)
        QCOMPARE(countStartingWith(lines, QString::fromLatin1(c) + QStringLiteral(" - ")), 1);
    QVERIFY(!lines.filter(QStringLiteral("pointing hand")).isEmpty());
    QVERIFY(!lines.filter(QStringLiteral("no-entry")).isEmpty());
    // And each button's key.
    for (const char* key : {"Alt+A adds", "Alt+U updates", "Alt+D deletes", "Alt+L clears"})
        QCOMPARE(lines.filter(QString::fromLatin1(key)).size(), 1);
}

void TestHelp::reportsHelpHasOneLinePerReport()
{
    const QStringList reports = {
        "Leagues",
        "Teams > Summary Report",
        "Teams > Detail Report",
        "Fields > Summary Report",
        "Fields > Detail Report",
        "Players > by League (Summary Report)",
        "Players > by League (Detail Report)",
        "Players > by Team (Summary Report)",
        "Players > by Team (Detail Report)",
        "Schedules > League",
        "Schedules > Team",
        "Schedules > League Standings",
        "Schedules > Team Record",
    };
    QStringList all = reports;
    for (const char* menu : {"Batting", "Pitching", "Fielding"})
        for (const char* entry : {"Team Season by Player", "Team Season by Game",
                                  "Player Season by Game", "Game by Player", "League Leaders"})
            all << QStringLiteral("%1 > %2").arg(QLatin1String(menu), QLatin1String(entry));
    QCOMPARE(all.size(), 28);

    const QStringList lines = textOf("frmHelpReports").lines;
    for (const QString& r : all)
        QVERIFY2(countStartingWith(lines, r + QStringLiteral(" - ")) == 1, qPrintable(r));

    QCOMPARE(countStartingWith(lines, QStringLiteral("Print - ")), 1);
    QCOMPARE(countStartingWith(lines, QStringLiteral("Close ")), 1);

    QWidget* w = openHelpWindow(QStringLiteral("frmHelpReports"));
    QVERIFY(w);
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("cboSampleLeague")));
    auto* samplePrint = w->findChild<QPushButton*>(QStringLiteral("cmdSamplePrint"));
    auto* sampleClose = w->findChild<QPushButton*>(QStringLiteral("cmdSampleClose"));
    QVERIFY(samplePrint && sampleClose);
    // The samples do nothing: the help stays open.
    QPointer<QWidget> guard = w;
    QTest::mouseClick(sampleClose, Qt::LeftButton);
    QTest::mouseClick(samplePrint, Qt::LeftButton);
    QVERIFY(guard && guard->isVisible());
}

void TestHelp::reportsHelpExplainsColumnAbbreviations_data()
{
    QTest::addColumn<QString>("abbreviation");
    for (const char* a : {"Inn - ", "AB - ", "OAB - ", "Hits - ", "BatAvg - ", "OBAvg - ",
                          "TB - ", "SLG% ", "1B, 2B, 3B, HR - ", "Sac - ", "GO - ", "Runs - ",
                          "App - ", "Win, Loss - ", "Save - ", "ERA - ", "SO - ", "WP - ",
                          "Assists - ", "Fielding Average - "})
        QTest::newRow(a) << QString::fromLatin1(a);
}

void TestHelp::reportsHelpExplainsColumnAbbreviations()
{
    QFETCH(QString, abbreviation);
    QVERIFY(countStartingWith(textOf("frmHelpReports").lines, abbreviation) >= 1);
}

void TestHelp::screenHelpsMarkFields_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("mark");
    auto row = [](const char* form, const char* field, const char* mark) {
        QTest::addRow("%s %s", form, field)
            << QString::fromLatin1(form) << QString::fromLatin1(field) << QString::fromLatin1(mark);
    };
    row("frmHelpLeague", "League Name", "R");
    row("frmHelpLeague", "Innings in a Game", "R");
    row("frmHelpLeague", "City", "O");
    row("frmHelpLeague", "State or Country", "O");
    row("frmHelpLeague", "Telephone", "O");
    row("frmHelpTeam", "League Name", "R");
    row("frmHelpTeam", "Team Name", "R");
    row("frmHelpTeam", "City", "R");
    row("frmHelpTeam", "State or Country", "R");
    row("frmHelpTeam", "Manager", "O");
    row("frmHelpField", "Field Name", "R");
    row("frmHelpField", "City", "R");
    row("frmHelpField", "Field Address", "O");
    row("frmHelpRoster", "Name/First", "R");
    row("frmHelpRoster", "Initial", "O");
    row("frmHelpRoster", "Last", "R");
    row("frmHelpRoster", "Main Position", "R");
    row("frmHelpRoster", "Birth Date Year", "O");
    row("frmHelpRoster", "Zip Code", "O");
    row("frmHelpSchedule", "Opponent", "R");
    row("frmHelpSchedule", "Field", "R");
    row("frmHelpSchedule", "Game Date Year", "R");
    row("frmHelpSchedule", "Home/Visitors", "R");
    row("frmHelpSchedule", "Notes", "O");
    row("frmHelpResults", "Game", "R");
    row("frmHelpResults", "Notes", "O");
    row("frmHelpBatting", "Innings", "R");
    row("frmHelpBatting", "Total At Bats", "R");
    row("frmHelpBatting", "Player", "R");
    row("frmHelpPitching", "Batters Faced", "R");
    row("frmHelpPitching", "Innings Pitched", "O");
    row("frmHelpPitching", "Decision", "R");
    row("frmHelpFielding", "Player", "R");
    row("frmHelpFielding", "Position", "R");
}

void TestHelp::screenHelpsMarkFields()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, mark);
    const QStringList lines = helpText(form)->lines;
    // One line per field, and it carries the mark of the screen's checks.
    QCOMPARE(countStartingWith(lines, field + QStringLiteral(" (")), 1);
    QCOMPARE(countStartingWith(lines, field + QStringLiteral(" (") + mark + QLatin1Char(')')), 1);
}

void TestHelp::screenHelpsShareTheirNotes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("telephone");
    QTest::addColumn<bool>("statistics");
    for (const char* f : kScreenHelps) {
        const QString form = QString::fromLatin1(f);
        const bool phone = form == QLatin1String("frmHelpLeague") ||
                           form == QLatin1String("frmHelpTeam") ||
                           form == QLatin1String("frmHelpRoster");
        const bool stats = form == QLatin1String("frmHelpBatting") ||
                           form == QLatin1String("frmHelpPitching") ||
                           form == QLatin1String("frmHelpFielding");
        QTest::newRow(f) << form << phone << stats;
    }
}

void TestHelp::screenHelpsShareTheirNotes()
{
    QFETCH(QString, form);
    QFETCH(bool, telephone);
    QFETCH(bool, statistics);
    const QStringList lines = helpText(form)->lines;
    const QString all = lines.join(QLatin1Char('\n'));

    QVERIFY(!lines.filter(QStringLiteral("(R) = required")).isEmpty());
    QCOMPARE(countStartingWith(lines, QStringLiteral("Notes (O)")), 1);
    QVERIFY(lines.filter(QStringLiteral("Notes (O)")).value(0).contains(
        QLatin1String("up to 2000 characters")));
    QCOMPARE(all.contains(QLatin1String("Telephone (O) - in the form xxx xxx xxxx")), telephone);
    QCOMPARE(all.contains(QLatin1String("Review Game")), statistics);
    QCOMPARE(all.contains(QLatin1String("Reset Stats")), statistics);
    QCOMPARE(all.contains(QLatin1String("drag one of the numbered baseballs")), statistics);
    // The statistics screens name their keys; those with a roster list, the
    // next player's.
    QCOMPARE(all.contains(QLatin1String("4 gives 04")), statistics);
    QCOMPARE(all.contains(QLatin1String("Alt+L clears")), statistics);
    QCOMPARE(all.contains(QLatin1String("Ctrl+N shows the next player")),
             form == QLatin1String("frmHelpBatting") || form == QLatin1String("frmHelpPitching"));

    QWidget* w = openHelpWindow(form);
    QVERIFY(w);
    QCOMPARE(w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^imgSample\\(\\d\\)$")))
                 .size(),
             statistics ? 10 : 0);
}

void TestHelp::helpTellsTheNewerTools_data()
{
    // What the report windows, the Schedule screen, the Options and File
    // menus and the keys offer beyond the first screens: one line opens
    // each, and names what a user must know.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Preview") << "frmHelpReports" << "Preview - " << QStringList{"Print would print"};
    QTest::newRow("Export") << "frmHelpReports" << "Export... - "
                            << QStringList{"CSV", "one row", ".csv", "CSV files for spreadsheets on Windows"};
    QTest::newRow("Import") << "frmHelpSchedule" << "Import... "
                            << QStringList{"Date, Time, Team, Opponent, Field and HomeOrVisitors", "RunsFor"};
    QTest::newRow("Import forms") << "frmHelpSchedule" << "The columns may be separated"
                                  << QStringList{"semicolons", "tabs", "6/15/1997", "7 PM", "UTF-16",
                                                 "Windows-1252"};
    QTest::newRow("Import sides") << "frmHelpSchedule" << "Each game is checked"
                                  << QStringList{"both teams' sides"};
    QTest::newRow("Import report") << "frmHelpSchedule" << "Before anything is stored"
                                   << QStringList{"line number", "Cancel"};
    QTest::newRow("Data Base") << "frmHelpOptions" << "Data Base... chooses"
                               << QStringList{"another data base file", "Browse...", "PostgreSQL"};
    QTest::newRow("File menu") << "frmHelpOptions" << "The File menu"
                               << QStringList{"New Data Base...", "Open Data Base...", "last five files"};
    QTest::newRow("sample season") << "frmHelpOptions" << "The first time Velmora starts"
                                   << QStringList{"1997"};
    QTest::newRow("entry keys") << "frmHelpControlBox" << "Entry keys: "
                                << QStringList{"Enter", "4 gives 04", "Ctrl+N"};
    QTest::newRow("button keys") << "frmHelpControlBox" << "Each button has a key"
                                 << QStringList{"Alt+A", "Alt+U", "Alt+D", "Alt+L"};
}

void TestHelp::helpTellsTheNewerTools()
{
    QFETCH(QString, form);
    QFETCH(QString, start);
    QFETCH(QStringList, names);
    const HelpText* t = helpText(form);
    QVERIFY(t);
    const QStringList lines = t->lines;
    QCOMPARE(countStartingWith(lines, start), 1);
    const QString line = lines.filter(start).value(0);
    for (const QString& n : names)
        QVERIFY2(line.contains(n), qPrintable(n + " in: " + line));
}

VELMORA_TEST_SUITE(TestHelp)
#include "tst_help.moc"
