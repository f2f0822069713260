#pragma once

#include <QString>
#include <functional>

#include "shell/Session.h"
#include "store/Database.h"
#include "store/RecordSet.h"

class QWidget;

namespace velmora::shell {

class DataEntryScreen;

// Screen indexes: also the index of each screen's navigation entry.
enum ScreenIndex : int {
    kLeagues = 0,
    kTeams = 1,
    kFields = 2,
    kRosters = 3,
    kSchedules = 4,
    kResults = 5,
    kBatting = 6,
    kPitching = 7,
    kFielding = 8,
    kScreenCount = 9,
};

// The program-wide values and procedures shared by every window.
namespace modCommon {

// The one program-wide connection to the database file.
store::Database& dbLeague();
// The file OpenDatabaseFile opens: VLMRA.mdb in the program's folder, or in
// the user's data folder when the program's folder cannot be written (see
// databaseLocation), unless a test has pointed it elsewhere.
QString databasePath();
void setDatabasePath(const QString& path);
// The program's own file: beside the program, or in the user's data folder.
QString programDatabasePath();
// databasePath() as the user is shown it: a server's URL never with a
// password.
QString databaseShown();
// Opens the database file anew (start-up and every report window). The
// connection open before serves until the new one is open and checked; when
// the new one fails, the old one stays open and in use, and the engine's
// error is returned. A file in the user's data folder is made, empty, the
// first time.
//
// A file is opened with the copies Options, Backups... sets: a file of an
// earlier version is copied and upgraded, and the user told once; a damaged
// file is not used (StoreResult::damaged()).
//
// On a server that asks for a password the libpq password file does not
// give, the user is asked for it once per run (see DataLocation.h).
store::StoreResult OpenDatabaseFile();
// Opens as OpenDatabaseFile() does; a file refused as damaged is told with
// the offer of its newest sound copy, restored and opened on Yes (see
// offerNewestCopy; the result stays damaged() when the user declines or
// there is no sound copy). Start-up and Options, Data Base... open so; a
// report window that opens the file anew tells a failure and closes.
store::StoreResult OpenDatabaseFileOrCopy();
// Opens the data at a new location (a file path or a server URL; empty: the
// file beside the program). When it opens, it is remembered in the settings
// (a file also among the recent files) and the current screen is shown anew
// on it; when it does not, the user is told why and the data open before
// stays open and in use.
store::StoreResult switchDataLocation(const QString& location);
// "Velmora" and the open file's name, or the server's database.
QString windowCaption();

// The values the windows share, those of the current session (see
// Session): the record sets of the current screen, the current and the
// previous window, the font choice (0 Arial, 1 Book Antiqua, 2 MS Sans
// Serif), the colour choice (0 black, 1 blue, 2 green, 3 red) and whether
// the record list is being cleared.
inline store::RecordSet& rsWork() { return Session::current().workSet; }
inline store::RecordSet& rsRecord() { return Session::current().recordSet; }
inline store::RecordSet& rsExtra() { return Session::current().extraSet; }
inline QWidget*& CurrentForm() { return Session::current().currentForm; }
inline QWidget*& PreviousForm() { return Session::current().previousForm; }
inline int& FontChoice() { return Session::current().fontChoice; }
inline int& ColorChoice() { return Session::current().colorChoice; }
inline bool& ClearingList() { return Session::current().clearingList; }

// Shows a window maximised over the whole of its screen's working area,
// also where no window manager does the maximising.
void showFillingScreen(QWidget* window);

// Makes the screen of the index the current screen: loads it, enables its
// navigation, shows it and closes the one before.
void GoToScreen(int index);
// Sets the navigation bar, the Reports menu and three action buttons of the
// current screen from what the database holds.
void EnableNavigation(int index);

// How each screen is made; the program registers the screens it has.
using ScreenFactory = std::function<DataEntryScreen*()>;
void registerScreen(int index, ScreenFactory factory);
bool hasScreen(int index);

// Report windows by their form name ("frmRptTeams"); opened over the
// current screen from its Reports menu.
using WindowFactory = std::function<QWidget*(QWidget* over)>;
void registerReport(const QString& formName, WindowFactory factory);
bool hasReport(const QString& formName);
QWidget* openReport(const QString& formName);

// A report or help window over the current screen has closed: the screen
// becomes active again and runs its activation routine.
void returnToCurrentForm();

}  // namespace modCommon

}  // namespace velmora::shell
