#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "store/StoreResult.h"

class QWidget;

namespace velmora::shell {

// Where the program's data lives: the database file beside the program, or
// a league database on a PostgreSQL server chosen with Options, Data
// Base... and remembered in the program's settings (without a password),
// or given on the command line for one run.

// The location remembered in the settings; empty for the file beside the
// program.
QString rememberedLocation();
void rememberLocation(const QString& location);

// The window caption: "Velmora" and the open file's name ("Velmora -
// VLMRA.mdb"), or, when the data lives on a server, the server's database
// ("Velmora - league on host").
QString windowCaption(const QString& location);

// The data base files opened last, newest first, at most kRecentFiles of
// them, remembered in the settings (a server's data is not listed).
inline constexpr int kRecentFiles = 5;
QStringList recentFiles();
// Puts a file first in the recent files (once), dropping the oldest.
void rememberRecentFile(const QString& path);

// The File menu's choices. Open: the user picks a data base file, which is
// opened in place of the one in use (see modCommon::switchDataLocation).
// New: the user names a file that is not there yet; a new, empty data base
// is made there and opened. Cancelling the file dialog does nothing; a
// file that cannot be made or opened is told, and the data open before
// stays in use.
void openDataBaseFile(QWidget* parent);
void newDataBaseFile(QWidget* parent);

// Makes the sample season (the 1997 major-league season) as a data base
// file at a path; the program gives the sample tool's code, tests their
// own.
using SampleMaker = std::function<store::StoreResult(const QString& path)>;
void setSampleMaker(SampleMaker maker);
// Where the sample is made: Sample1997.mdb in the user's data folder.
QString samplePath();
// After start-up has opened the data: a file goes first in the recent
// files; a file that holds no league, on the first start that meets one,
// brings the question whether to open the sample season instead (made
// when it is not there yet, then opened as Open does). Asked once: the
// settings remember it.
void afterStartup();

// Asks the user for a password (the prompt names the account and the
// server); nothing when he cancels. The program asks at most once per run
// for each server account; the answer is kept in memory only.
using PasswordAsker = std::function<std::optional<QString>(const QString& prompt)>;
void setPasswordAsker(PasswordAsker asker);  // empty: the program's own box
std::optional<QString> askPassword(const QString& prompt);

// Whether an open failed because the server wants a password, or refused
// the one given.
bool needsPassword(const store::StoreResult& failure);

// The Data Base... dialog: the file beside the program, another data base
// file (typed, picked with "Browse..." or chosen from the recent files), or a
// server's connection URL. Returns the location chosen (empty text for the
// file beside the program), or nothing when the user cancelled.
std::optional<QString> chooseDataLocation(QWidget* parent, const QString& current);

}  // namespace velmora::shell
