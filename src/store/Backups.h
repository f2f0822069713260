#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "store/StoreResult.h"

class QSqlDatabase;

namespace velmora::store {

// Where the copies of a league's file go and how many are kept.
struct BackupPlan {
    static constexpr int kDaily = 7;
    static constexpr int kWeekly = 4;
    // The folder of the copies; empty: "backups" beside the file, or, where
    // that folder cannot be made or written, fallbackFolder.
    QString folder;
    QString fallbackFolder;
    // The copies of the last `daily` days (the newest of each day that has
    // one) and of the last `weekly` weeks (the newest of each week) are
    // kept; older ones are removed after each new daily copy.
    int daily = kDaily;
    int weekly = kWeekly;
    // The time copies are named and kept by; empty: the computer's clock.
    // Tests give a clock of their own instead of waiting for days.
    std::function<QDateTime()> clock;

    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
};

// Why a copy was made; the daily copies are the ones the keeping rule
// removes, the others stay until the user removes them.
enum class BackupKind { Daily, BeforeUpgrade, BeforeRestore, Damaged };

struct BackupCopy {
    QString path;
    QDateTime made;  // read from its name
    BackupKind kind = BackupKind::Daily;
};

// What a league file holds.
struct FileContents {
    int leagues = 0;
    int teams = 0;
    int games = 0;  // the two rows of a game between two teams of a league count once
    int lines = 0;  // batting, pitching and fielding lines
};

// Copies of a database file: the daily copies, the copy before an upgrade
// or a restore, the check of a file and the restore of a copy. Copies are
// named after the file, with the date and time they were made:
//   VLMRA-2025-03-14-093012.mdb                 (daily)
//   VLMRA-2025-03-14-093012-before-upgrade.mdb  (and -before-restore, -damaged)
namespace backups {

inline constexpr const char* kFolderName = "backups";

// "backups" in the file's folder.
QString defaultFolder(const QString& file);
// Every folder copies of the file may be in: the plan's folder, or the
// default one, and the fallback while the default cannot be written.
QStringList folders(const QString& file, const BackupPlan& plan);
// The folder the next copy goes to, made when missing: the plan's folder;
// without one, the default folder, or the fallback where the default
// cannot be made or written. Fails, naming the folder, when none can.
StoreResult writableFolder(const QString& file, const BackupPlan& plan, QString& folder);

// The name of a copy of file made at a time.
QString copyName(const QString& file, const QDateTime& made, BackupKind kind);
// The copy a path names, when it is a copy of file by its name.
std::optional<BackupCopy> parseCopy(const QString& file, const QString& path);
// The copies of the file in every folder of the plan, newest first.
QList<BackupCopy> list(const QString& file, const BackupPlan& plan);

// Writes a consistent copy of the database the connection is open on into
// target (which must not exist), while the connection stays open and
// usable; no half-written copy is left on failure.
StoreResult copyInto(QSqlDatabase& connection, const QString& target);
// A copy of the file the connection is open on, into the plan's folder.
// made receives the copy's path.
StoreResult take(QSqlDatabase& connection, const QString& file, const BackupPlan& plan,
                 BackupKind kind, QString* made = nullptr);
// The same for a file no connection of the caller's is open on: the file is
// checked first (check()); a damaged file is refused, uncopied.
StoreResult takeOfFile(const QString& file, const BackupPlan& plan, BackupKind kind,
                       QString* made = nullptr);

// Of copies given newest first, those the keeping rule keeps: the newest of
// each of the last `daily` days and of each of the last `weekly` weeks (ISO
// weeks) that have a copy.
QList<BackupCopy> keptByRule(const QList<BackupCopy>& newestFirst, int daily, int weekly);
// Removes the daily copies of the file the rule does not keep from the
// folder new copies go to; returns the paths removed.
QStringList prune(const QString& file, const BackupPlan& plan);

// Whether the database the connection is open on is sound: the engine's
// quick check and the check of every relationship. A failure is
// StoreResult::kDamagedCode, naming what is wrong, when the file is damaged;
// any other failure (a locked file) says only that it could not be checked.
StoreResult checkSound(QSqlDatabase& connection);
// Opens a file read-only and checks it: sound (checkSound()), a league file
// of Velmora (every table there), and of a version this program knows.
// version receives the file's version. A file of a newer version fails with
// StoreResult::kVersionCode.
StoreResult check(const QString& path, int* version = nullptr);
// What a file holds; the file is opened read-only.
StoreResult contents(const QString& path, FileContents& out);
// The newest copy of the file that passes check().
std::optional<BackupCopy> newestSound(const QString& file, const BackupPlan& plan);

// What a command-line tool that met a damaged file tells after its
// message: the newest sound copy and the command that restores it, or that
// no copy passes the check.
QString restoreHint(const QString& file, const BackupPlan& plan);
// The exit code of every tool that meets a damaged database file.
inline constexpr int kDamagedExitCode = 4;

// Replaces the file whole with a copy: the copy is checked first, the file
// as it is is kept as a copy (a damaged one byte for byte), the copy is
// written to a temporary file beside the file and renamed into place. On
// any failure the file is left as it was. keptAs receives the path of the
// copy of the file as it was (empty when there was no file). The caller
// closes its own connection to the file first and opens it anew after.
StoreResult restore(const QString& copy, const QString& file, const BackupPlan& plan,
                    QString* keptAs = nullptr);

}  // namespace backups

}  // namespace velmora::store
