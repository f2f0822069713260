#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "store/Backups.h"

class QMenu;
class QWidget;

namespace velmora::store {
class Database;
}

namespace velmora::shell {

// The copies of the league's file, as Options, Backups... sets them: the
// folder (empty: "backups" beside the file, or the user's data folder where
// that cannot be written) and how many daily and weekly copies are kept.
// Remembered in the program's settings.
struct BackupSettings {
    QString folder;
    int daily = store::BackupPlan::kDaily;
    int weekly = store::BackupPlan::kWeekly;
    bool operator==(const BackupSettings&) const = default;
};

// The limits of the counts the dialog takes.
inline constexpr int kMostDailyCopies = 365;
inline constexpr int kMostWeeklyCopies = 520;

BackupSettings backupSettings();
void saveBackupSettings(const BackupSettings& settings);

// The plan of the program's copies: the settings, the user's data folder as
// the fallback, and the clock (the computer's, unless a test set its own).
store::BackupPlan backupPlan();
void setBackupClock(std::function<QDateTime()> clock);

// Turns on the copy before the first save of each day on the program's
// connection; a copy that cannot be made is told once (the store says
// when), the save going on.
void startDailyCopies(store::Database& db);

// Options, Backups...: the folder and the counts. Returns the settings
// chosen, or nothing when the user cancelled.
std::optional<BackupSettings> chooseBackupSettings(QWidget* parent, const BackupSettings& current);

// The Options menu's entries of the copies: "Backups..." (mnuBackups) and
// "Restore from Backup..." (mnuRestore, see RestoreDialog.h).
void addBackupEntries(QMenu* options, QWidget* parent);

}  // namespace velmora::shell
