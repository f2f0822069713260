/*
 * Builds the menu bar shared by the data-entry windows: File, Options, Reports and Help, each
 * action with a fixed objectName. The File menu rebuilds its recent-file entries each time it
 * opens. The Reports menus come from the fixed top-level table and the entries the report catalog
 * registered, and the resulting top-level actions are returned in ScreenMenus.reports. The Publish
 * entry follows the Schedules action's enabled state through a signal connection.
 */
#include "shell/ScreenMenus.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <optional>

#include "shell/BackupOptions.h"
#include "shell/DataLocation.h"
#include "shell/HelpWindow.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "shell/Options.h"
#include "shell/ReportMenus.h"
#include "shell/TimeZoneChoice.h"

namespace velmora::shell {

namespace {

// "mnuFonts(1)": the name of an entry of a group of menu entries.
QString indexed(const char* group, int i)
{
    // For example, indexed("mnuColors", 2) gives "mnuColors(2)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i);
}

}  // namespace

ScreenMenus addScreenMenus(QMainWindow* window, const QString& helpForm)
{
    ScreenMenus out;
    QMenuBar* bar = window->menuBar();
    // The menus keep the desktop's colours: the window's black ground is the
    // screen's, not the menu bar's, whose dark text would vanish on it.
    QPalette desktop = QApplication::palette(bar);
    // Setting every resolve bit marks each colour as set on the bar itself, so none is taken from
    // the window's black palette.
    desktop.setResolveMask(~QPalette::ResolveMask(0));  // every colour its own, none inherited
    bar->setPalette(desktop);

    // File: another data base file, a new one, and the files opened last.
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* newFile = file->addAction(QStringLiteral("New Data Base..."));
    newFile->setObjectName(QStringLiteral("mnuNewDataBase"));
    QObject::connect(newFile, &QAction::triggered, window, [window] { newDataBaseFile(window); });
    QAction* openFile = file->addAction(QStringLiteral("Open Data Base..."));
    openFile->setObjectName(QStringLiteral("mnuOpenDataBase"));
    QObject::connect(openFile, &QAction::triggered, window, [window] { openDataBaseFile(window); });
    // The recent entries are appended after this separator, at the end of the menu. The separator
    // is hidden when the list is empty.
    QAction* recentSeparator = file->addSeparator();
    // The recent files as the menu opens: "1 VLMRA.mdb (/home/sue/leagues)".
    QObject::connect(file, &QMenu::aboutToShow, window, [file, recentSeparator] {
        // Old recent entries are found by their "mnuRecent" name prefix, so no other File action
        // may have a name starting that way.
        for (QAction* a : file->actions())
            if (a->objectName().startsWith(QLatin1String("mnuRecent")))
                delete a;  // the menu is opening: none of them is being triggered
        const QStringList files = recentFiles();
        recentSeparator->setVisible(!files.isEmpty());
        for (int i = 0; i < files.size(); ++i) {
            const QFileInfo info(files.at(i));
            // The first file gives "1 name  (folder)", numbered from 1 while its objectName counts
            // from 0.
            QAction* a = file->addAction(QStringLiteral("%1 %2  (%3)")
                                             .arg(i + 1)
                                             .arg(info.fileName(),
                                                  QDir::toNativeSeparators(info.absolutePath())));
            a->setObjectName(QStringLiteral("mnuRecent%1").arg(i));
            a->setData(files.at(i));
            const QString path = files.at(i);
            // The path is copied into the lambda, so the action keeps the file it was made for.
            // The connection is tied to the menu and goes when the menu does.
            QObject::connect(a, &QAction::triggered, file,
                             [path] { modCommon::switchDataLocation(path); });
        }
    });

    // Options
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    QMenu* fonts = options->addMenu(QStringLiteral("Fonts"));
    fonts->setObjectName(QStringLiteral("mnuFontsx"));
    fonts->menuAction()->setObjectName(QStringLiteral("mnuFontsx"));
    // Three font choices, each checkable. Nothing here sets which one is checked.
    for (int i = 0; i < 3; ++i) {
        QAction* a = fonts->addAction(fontChoiceName(i));
        a->setObjectName(indexed("mnuFonts", i));
        a->setCheckable(true);
        QObject::connect(a, &QAction::triggered, window, [i] { ApplyFontChoice(i); });
    }
    options->addSeparator();
    QMenu* colors = options->addMenu(QStringLiteral("Colors"));
    colors->setObjectName(QStringLiteral("mnuColorsx"));
    colors->menuAction()->setObjectName(QStringLiteral("mnuColorsx"));
    const char* const colorNames[] = {"Black", "Blue", "Green", "Red"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = colors->addAction(QString::fromLatin1(colorNames[i]));
        a->setObjectName(indexed("mnuColors", i));
        a->setCheckable(true);
        QObject::connect(a, &QAction::triggered, window, [i] { ApplyColorChoice(i); });
    }
    options->addSeparator();
    QAction* dataBase = options->addAction(QStringLiteral("Data Base..."));
    dataBase->setObjectName(QStringLiteral("mnuDataBase"));
    QObject::connect(dataBase, &QAction::triggered, window, [window] {
        // An empty optional means the choice was cancelled, and the data location stays as it is.
        if (const std::optional<QString> chosen = chooseDataLocation(window, modCommon::databaseShown()))
            modCommon::switchDataLocation(*chosen);
    });
    QAction* timeZone = options->addAction(QStringLiteral("Time Zone..."));
    timeZone->setObjectName(QStringLiteral("mnuTimeZone"));
    QObject::connect(timeZone, &QAction::triggered, window, [window] {
        if (const std::optional<QString> chosen = chooseTimeZone(window, rememberedTimeZone()))
            rememberTimeZone(*chosen);
    });
    // The backup entries go to the end of Options, after Time Zone.
    addBackupEntries(options, window);

    // Reports: the eight menus of the navigation rules, with the entries the
    // report catalog registered under each.
    QMenu* reports = bar->addMenu(QStringLiteral("Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    const QList<ReportMenuEntry>& entries = reportMenuEntries();
    // For each top-level menu in table order, the registered entries are filtered down to that
    // menu's own, keeping their registered order.
    for (int m = 0; m < kReportMenuCount; ++m) {
        if (separatorBeforeReportMenu(m))
            reports->addSeparator();
        QList<ReportMenuEntry> mine;
        for (const ReportMenuEntry& e : entries)
            if (e.menu == m)
                mine << e;
        // If the menu's first entry has an empty name, the top-level item itself opens that
        // entry's report, and no submenu is made for it.
        if (!mine.isEmpty() && mine.first().name.isEmpty()) {
            // The menu's own entry opens the report.
            QAction* a = reports->addAction(reportMenuCaption(m));
            a->setObjectName(reportMenuName(m));
            const QString form = mine.first().formName;
            QObject::connect(a, &QAction::triggered, window, [form] { modCommon::openReport(form); });
            // out.reports holds the action that stands for each top-level menu: the entry itself
            // here, or the submenu's menuAction below.
            out.reports[m] = a;
            continue;
        }
        QMenu* sub = reports->addMenu(reportMenuCaption(m));
        sub->setObjectName(reportMenuName(m));
        sub->menuAction()->setObjectName(reportMenuName(m));
        for (const ReportMenuEntry& e : mine) {
            if (e.separatorBefore)
                sub->addSeparator();
            QAction* a = sub->addAction(e.caption);
            a->setObjectName(e.name);
            const QString form = e.formName;
            QObject::connect(a, &QAction::triggered, window, [form] { modCommon::openReport(form); });
        }
        out.reports[m] = sub->menuAction();
    }

    // The league's web pages, once it has games: the entry follows the
    // Schedules menu.
    reports->addSeparator();
    QAction* publish = reports->addAction(QStringLiteral("Publish Web Pages..."));
    publish->setObjectName(QStringLiteral("mnuPublish"));
    QObject::connect(publish, &QAction::triggered, window,
                     [] { modCommon::openReport(QStringLiteral("frmPublish")); });
    // Publish starts with the Schedules entry's enabled state. The connection then carries each
    // later change across, because enabledChanged passes the new state straight to setEnabled.
    if (QAction* schedules = out.reports[kMenuSchedules]) {
        publish->setEnabled(schedules->isEnabled());
        QObject::connect(schedules, &QAction::enabledChanged, publish, &QAction::setEnabled);
    }

    // Help
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // Captures help and window by reference. It is only called in this function, while both are
    // still in scope.
    auto helpEntry = [&](const char* name, const char* caption, const QString& form) {
        QAction* a = help->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, window, [form] { openHelpWindow(form); });
    };
    helpEntry("mnuHelpBFSx", "Before You Start", QStringLiteral("frmHelpStart"));
    help->addSeparator();
    helpEntry("mnuHelpRamble", "The Ramble", QStringLiteral("frmHelpRamble"));
    helpEntry("mnuHelpOverviewx", "Overview", QStringLiteral("frmHelpOverview"));
    helpEntry("mnuHelpSelectionBoxx", "Selection Box", QStringLiteral("frmHelpSelectionBox"));
    helpEntry("mnuHelpControlBoxx", "Control Box", QStringLiteral("frmHelpControlBox"));
    help->addSeparator();
    // The one entry that depends on the window: the help form the caller named for this screen.
    helpEntry("mnuHelpThisScreenx", "This Screen", helpForm);
    help->addSeparator();
    helpEntry("mnuHelpOptionsx", "Options", QStringLiteral("frmHelpOptions"));
    helpEntry("mnuHelpReportsx", "Reports", QStringLiteral("frmHelpReports"));
    return out;
}

}  // namespace velmora::shell
