/*
 * Keeps the backup settings in QSettings, turns them into the store's backup plan, and offers the
 * Options menu entries and the dialog that edit them. backupSettings reads and clamps the stored
 * values, saveBackupSettings writes them, and backupPlan joins them with the application data
 * folder and the clock set through setBackupClock. A Backups... choice runs chooseBackupSettings,
 * saves what was accepted and hands a fresh plan to the league's connection, so the change works
 * without a restart. startDailyCopies turns on the store's daily copy and connects one failure
 * message per events object.
 */
#include "shell/BackupOptions.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "shell/FileChooser.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/RestoreDialog.h"
#include "store/Database.h"

namespace velmora::shell {

namespace {

// Keys of the three settings; the folder key is removed rather than stored empty, so an absent key
// means the default folder beside the file.
const QString kFolderKey = QStringLiteral("backups/folder");
const QString kDailyKey = QStringLiteral("backups/daily");
const QString kWeeklyKey = QStringLiteral("backups/weekly");

// The clock shared by every plan backupPlan builds, kept in a function-local static; it is empty
// until setBackupClock gives one.
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

}  // namespace

BackupSettings backupSettings()
{
    const QSettings s;
    BackupSettings out;
    out.folder = s.value(kFolderKey).toString();
    // Stored values outside the dialog's limits are pulled in: a stored 0, or text that toInt
    // reads as 0, becomes 1, and 999 becomes 365 (kMostDailyCopies); a missing key keeps the
    // struct's default.
    out.daily = qBound(1, s.value(kDailyKey, out.daily).toInt(), kMostDailyCopies);
    // Weekly may be 0, meaning no weekly copies; anything above kMostWeeklyCopies is cut to 520.
    out.weekly = qBound(0, s.value(kWeeklyKey, out.weekly).toInt(), kMostWeeklyCopies);
    return out;
}

void saveBackupSettings(const BackupSettings& settings)
{
    QSettings s;
    // A folder of only spaces counts as empty and removes the key; a kept folder is trimmed and
    // cleaned, so "C:/x/../y/" is stored as "C:/y".
    if (settings.folder.trimmed().isEmpty())
        s.remove(kFolderKey);
    else
        s.setValue(kFolderKey, QDir::cleanPath(settings.folder.trimmed()));
    // The counts are written as given; backupSettings clamps them when they are read back.
    s.setValue(kDailyKey, settings.daily);
    s.setValue(kWeeklyKey, settings.weekly);
}

store::BackupPlan backupPlan()
{
    const BackupSettings s = backupSettings();
    store::BackupPlan plan;
    plan.folder = s.folder;
    plan.daily = s.daily;
    plan.weekly = s.weekly;
    // When Qt finds no writable data location the fallback folder is left empty.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty())
        plan.fallbackFolder = QDir(data).filePath(QString::fromLatin1(store::backups::kFolderName));
    // Each plan copies the clock as it is now: a clock set later reaches only plans built after
    // it.
    plan.clock = clock();
    return plan;
}

void setBackupClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

void startDailyCopies(store::Database& db)
{
    // The copies are turned on at every call; only the connection of the failure message is
    // guarded.
    db.setDailyCopies(true);
    // Once per connection object: the message is shown once per failure.
    const char* watched = "velmoraCopiesWatched";
    // A dynamic property on the events object marks it as connected, so a second call for the same
    // connection does not add a second handler and show each failure twice.
    if (db.events().property(watched).toBool())
        return;
    db.events().setProperty(watched, true);
    // The events object is also the receiver, so the handler goes with it.
    QObject::connect(&db.events(), &store::DatabaseEvents::copyFailed, &db.events(), [](const QString& why) {
        showMessage(QStringLiteral("No backup copy of the data base file could be made:\n%1\n\nYour "
                                   "work is stored all the same. Velmora tries again later; the "
                                   "backups folder is chosen with Options, Backups...")
                        .arg(why),
                    MessageIcon::Information);
    });
}

std::optional<BackupSettings> chooseBackupSettings(QWidget* parent, const BackupSettings& current)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmBackups"));
    dialog.setWindowTitle(QStringLiteral("Backups"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(
        QStringLiteral("Velmora copies the data base file before the first save of each day and "
                       "before an upgrade. Leave the folder empty for the folder \"backups\" beside "
                       "the file."),
        &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    auto* folder = new QLineEdit(current.folder, &dialog);
    folder->setObjectName(QStringLiteral("txtBackupFolder"));
    folder->setMinimumWidth(360);
    auto* choose = new QPushButton(QStringLiteral("Choose..."), &dialog);
    choose->setObjectName(QStringLiteral("cmdChooseFolder"));
    choose->setAccessibleName(QStringLiteral("Choose the backups folder"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder, 1);
    folderRow->addWidget(choose);
    const QString folderCaption = QStringLiteral("Backups folder:");
    form->addRow(folderCaption, folderRow);
    folder->setAccessibleName(folderCaption);

    // A count within its limits, whichever way it is given (typed, pasted,
    // stepped, or set through the accessibility interface).
    auto count = [&](const char* name, const QString& caption, int least, int most, int value) {
        // Each count box takes only least to most, the same bounds backupSettings applies when
        // reading, so no typed or stepped value can fall outside them.
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(QLatin1String(name));
        box->setRange(least, most);
        box->setValue(value);
        form->addRow(caption, box);
        box->setAccessibleName(caption);
        return box;
    };
    // Daily starts at 1, so at least one daily copy is kept.
    QSpinBox* daily = count("spnDaily", QStringLiteral("Daily copies kept:"), 1, kMostDailyCopies, current.daily);
    QSpinBox* weekly =
        count("spnWeekly", QStringLiteral("Weekly copies kept:"), 0, kMostWeeklyCopies, current.weekly);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    layout->addWidget(buttons);

    // The chooser starts at the folder typed so far; the lambda's captured references stay valid
    // because exec blocks until the dialog ends.
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&] {
        const QString picked = chooseFolder(&dialog, QStringLiteral("Backups folder"), folder->text());
        if (!picked.isEmpty())
            folder->setText(QDir::toNativeSeparators(picked));
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Only OK gives settings back; Cancel or closing the window gives nullopt, and the caller
    // saves nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The folder comes back trimmed and with the platform's separators turned into forward
    // slashes, undoing the native separators the chooser put in the box.
    return BackupSettings{QDir::fromNativeSeparators(folder->text().trimmed()), daily->value(),
                          weekly->value()};
}

void addBackupEntries(QMenu* options, QWidget* parent)
{
    QAction* settings = options->addAction(QStringLiteral("Backups..."));
    settings->setObjectName(QStringLiteral("mnuBackups"));
    // The window is the handler's context, so the action's handler goes when the window does.
    QObject::connect(settings, &QAction::triggered, parent, [parent] {
        // The dialog opens on the settings as stored now, not as they were when the menu was
        // built.
        if (const std::optional<BackupSettings> chosen = chooseBackupSettings(parent, backupSettings())) {
            saveBackupSettings(*chosen);
            // The league's connection gets the new plan at once; saving alone would reach only
            // plans built later.
            modCommon::dbLeague().setBackupPlan(backupPlan());
        }
    });
    QAction* restore = options->addAction(QStringLiteral("Restore from Backup..."));
    restore->setObjectName(QStringLiteral("mnuRestore"));
    QObject::connect(restore, &QAction::triggered, parent, [parent] { restoreFromBackup(parent); });
}

}  // namespace velmora::shell
