/*
 * Keeps the program-wide database connection and the tables of screen and report factories, and
 * routes opening, switching and showing windows through them. The data's location comes from a
 * path set for this run, else the remembered location, else the program's own file.
 * OpenDatabaseFile opens a file directly, or opens a server account and asks for a missing
 * password once, keeping it in memory for the run. switchDataLocation swaps that path, puts it
 * back on failure, and on success rebuilds the current screen through GoToScreen. GoToScreen makes
 * the screen from its factory, sets its navigation from the database, and closes the screen
 * before.
 */
#include "shell/ModCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>

#include "shell/BackupOptions.h"
#include "shell/DataEntryScreen.h"
#include "shell/DataLocation.h"
#include "shell/DatabaseLocation.h"
#include "shell/Messenger.h"
#include "shell/Navigation.h"
#include "shell/NavigationBar.h"
#include "shell/RestoreDialog.h"
#include "store/Schema.h"

#include <QAction>
#include <QPushButton>

namespace velmora::shell::modCommon {

namespace {

// The path set by setDatabasePath or switchDataLocation. Empty means none is set, and databasePath
// looks further.
QString& pathOverride()
{
    static QString p;
    return p;
}

// Screen factories keyed by screen index. Registering an index again replaces the earlier factory.
QHash<int, ScreenFactory>& screens()
{
    static QHash<int, ScreenFactory> s;
    return s;
}

// Report factories keyed by form name. Registering a name again replaces the earlier factory.
QHash<QString, WindowFactory>& reports()
{
    static QHash<QString, WindowFactory> r;
    return r;
}

}  // namespace

store::Database& dbLeague()
{
    // Made on the first call and shared by every caller for the rest of the run.
    static store::Database db(QStringLiteral("dbLeague"));
    return db;
}

namespace {

// databaseLocation chooses between the program's folder and the user's writable application data
// folder.
DatabaseLocation programDatabase()
{
    return databaseLocation(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace

QString databasePath()
{
    // Precedence: a path set this run beats the remembered location, which beats the program's own
    // file.
    if (!pathOverride().isEmpty())
        return pathOverride();
    if (const QString remembered = rememberedLocation(); !remembered.isEmpty())
        return remembered;
    return programDatabase().path;
}

QString programDatabasePath()
{
    return programDatabase().path;
}

QString databaseShown()
{
    // The location is parsed so that the shown text comes from Location::text, then given native
    // separators.
    return QDir::toNativeSeparators(store::Location::parse(databasePath()).text());
}

void setDatabasePath(const QString& path)
{
    pathOverride() = path;
}

namespace {

// The password of each server account given this run, in memory only.
QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> p;
    return p;
}

}  // namespace

namespace {

// A file is opened with the copies as Options set them; an upgraded one is
// told once.
store::StoreResult openFileWithCare(const store::Location& where)
{
    // The plan is set before opening, so an upgrade during open already copies the file as Options
    // set.
    dbLeague().setBackupPlan(backupPlan());
    store::StoreResult opened = dbLeague().open(where);
    // A "from" of zero means the file needed no upgrade, so nothing is shown.
    if (opened.ok() && dbLeague().upgraded().from > 0) {
        const store::Database::Upgraded& u = dbLeague().upgraded();
        showMessage(QStringLiteral("The data base file %1 was made by an earlier version of Velmora "
                                   "(data base version %2) and has been brought to version %3.\nA copy "
                                   "of it as it was is kept as %4.")
                        .arg(QDir::toNativeSeparators(where.path))
                        .arg(u.from)
                        .arg(u.to)
                        .arg(QDir::toNativeSeparators(u.copy)),
                    MessageIcon::Information);
    }
    return opened;
}

}  // namespace

store::StoreResult OpenDatabaseFile()
{
    store::Location where = store::Location::parse(databasePath());
    if (!where.isServer()) {
        // The file is made only when the program's own file is in use, with no path set and none
        // remembered. A failure to make it is returned before any open.
        if (pathOverride().isEmpty() && rememberedLocation().isEmpty())
            if (const store::StoreResult made = prepareDatabaseFile(programDatabase()); !made.ok())
                return made;
        return openFileWithCare(where);
    }
    // The key is taken before any password is filled in, so later lookups and inserts use the same
    // key.
    const QString account = where.text();
    // A password written in the URL wins over one remembered this run.
    if (where.password.isEmpty() && passwords().contains(account))
        where.password = passwords().value(account);
    store::StoreResult opened = dbLeague().open(where);
    // The server wants a password that neither the URL nor libpq's password
    // file gave, or refused the one given earlier: ask, once.
    if (needsPassword(opened)) {
        const std::optional<QString> given = askPassword(
            QStringLiteral("Password of %1 for %2:")
                .arg(where.user.isEmpty() ? QStringLiteral("your account") : where.user,
                     where.display()));
        // When the user cancels, the first failed result is returned and nothing is kept.
        if (!given)
            return opened;
        where.password = *given;
        opened = dbLeague().open(where);
        // Only a password that actually opened the connection is remembered.
        if (opened.ok())
            passwords().insert(account, *given);
    }
    return opened;
}

store::StoreResult OpenDatabaseFileOrCopy()
{
    store::StoreResult opened = OpenDatabaseFile();
    // Only a damaged file leads to the offer of a copy. Any other result, good or bad, is returned
    // as it is.
    if (!opened.damaged())
        return opened;
    opened = offerNewestCopy(opened, store::Location::parse(databasePath()).path);
    return opened;
}

store::StoreResult switchDataLocation(const QString& location)
{
    // The old value is kept so that a failed switch can put it back.
    const QString before = pathOverride();
    pathOverride() = location.isEmpty() ? programDatabase().path : location;
    const store::StoreResult opened = OpenDatabaseFileOrCopy();
    if (!opened.ok()) {
        // The location is read before the old path is restored, so the message names the location
        // that failed.
        const QString where = store::Location::parse(databasePath()).display();
        pathOverride() = before;
        if (opened.damaged())
            return opened;  // told, with the offer of a copy
        showMessage(QStringLiteral("The data base %1 cannot be opened:\n%2\n\nThe data base "
                                   "open before stays in use.")
                        .arg(QDir::toNativeSeparators(where), opened.message),
                    MessageIcon::Stop);
        return opened;
    }
    rememberLocation(location);
    rememberRecentFile(databasePath());
    // The screen is shown anew, reading the lists from the new data.
    const auto* screen = qobject_cast<DataEntryScreen*>(CurrentForm());
    // Index 0 (Leagues) is used when the current form is not a data-entry screen.
    GoToScreen(screen ? screen->screenIndex() : 0);
    return opened;
}

QString windowCaption()
{
    const QString caption =
        shell::windowCaption(dbLeague().isOpen() ? dbLeague().path() : databasePath());
    return dbLeague().lost() ? caption + QStringLiteral(" (the server cannot be reached)") : caption;
}

void registerScreen(int index, ScreenFactory factory)
{
    screens().insert(index, std::move(factory));
}

bool hasScreen(int index)
{
    return screens().contains(index);
}

void showFillingScreen(QWidget* window)
{
    // A window not yet placed on a screen falls back to the primary screen.
    if (QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(s->availableGeometry());
    window->showMaximized();
}

void GoToScreen(int index)
{
    // An index out of range or never registered does nothing, and the current screen stays as it
    // is.
    if (index < 0 || index >= kScreenCount || !hasScreen(index))
        return;
    // The current form changes before EnableNavigation, because EnableNavigation reads
    // CurrentForm. The old screen closes only after the new one is shown and activated.
    PreviousForm() = CurrentForm();
    DataEntryScreen* screen = screens().value(index)();
    CurrentForm() = screen;
    EnableNavigation(index);
    showFillingScreen(screen);
    screen->activate();
    if (QWidget* previous = PreviousForm()) {
        PreviousForm() = nullptr;
        previous->close();
    }
}

void EnableNavigation(int index)
{
    // Any form that is not a data-entry screen has no navigation to set.
    auto* screen = qobject_cast<DataEntryScreen*>(CurrentForm());
    if (!screen)
        return;
    const NavigationState s = computeNavigation(dbLeague(), index);
    for (int i = 0; i < kScreenCount; ++i)
        screen->navigationBar()->setEntryEnabled(i, s.entries[i]);
    for (int m = 0; m < kReportMenuCount; ++m)
        if (QAction* a = screen->reportMenu(m))
            a->setEnabled(s.reportMenus[m]);
    // Buttons 1 to 3 are disabled here whatever the database holds.
    for (int b = 1; b <= 3; ++b)
        screen->actionButton(b)->setEnabled(false);
}

void registerReport(const QString& formName, WindowFactory factory)
{
    reports().insert(formName, std::move(factory));
}

bool hasReport(const QString& formName)
{
    return reports().contains(formName);
}

QWidget* openReport(const QString& formName)
{
    auto it = reports().find(formName);
    // An unregistered name shows a message and gives null.
    if (it == reports().end()) {
        showMessage(QStringLiteral("This report is not part of this version of Velmora."),
                    MessageIcon::Information);
        return nullptr;
    }
    // The factory gets the current form as the window it opens over.
    return (*it)(CurrentForm());
}

void returnToCurrentForm()
{
    auto* screen = qobject_cast<DataEntryScreen*>(CurrentForm());
    if (!screen)
        return;
    // The screen is enabled again before it is activated.
    screen->setEnabled(true);
    screen->activateWindow();
    screen->activate();
}

}  // namespace velmora::shell::modCommon
