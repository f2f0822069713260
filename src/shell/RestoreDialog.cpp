/*
 * Lists the backup copies of the league file, lets the user pick one, and puts it in place of the
 * file in use. copyRows counts each copy. RestoreDialog shows those rows and enables Restore only
 * on a readable one. restoreFromBackup runs the dialog and a Yes/No question, then calls
 * restoreInUse. That function closes the database, restores the copy, reopens the file and shows
 * the current screen anew. offerNewestCopy is the other way in, used when a file is refused as
 * damaged: it restores the newest copy that passes the check without a dialog.
 */
#include "shell/RestoreDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/BackupOptions.h"
#include "shell/DataEntryScreen.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"

namespace velmora::shell {

namespace {

// The dialog's columns.
enum Column { kMadeColumn, kKindColumn, kLeaguesColumn, kTeamsColumn, kGamesColumn, kLinesColumn, kFileColumn, kColumns };

// BackupKind::Daily breaks out of the switch, so Daily and any value the switch does not name both
// read "Daily".
QString kindText(store::BackupKind kind)
{
    switch (kind) {
    case store::BackupKind::BeforeUpgrade: return QStringLiteral("Before an upgrade");
    case store::BackupKind::BeforeRestore: return QStringLiteral("Before a restore");
    case store::BackupKind::Damaged: return QStringLiteral("Damaged file");
    case store::BackupKind::Daily: break;
    }
    return QStringLiteral("Daily");
}

// The text of a copy that cannot be restored: a dark red that reads on the
// list's white (7:1).
const QColor kRefusedText(160, 0, 0);

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The screen is shown anew on the restored file, reading its lists.
void showScreenAnew()
{
    // Only a DataEntryScreen has a screen index to go back to. On the title window, or with no
    // current form, nothing is shown anew.
    if (const auto* screen = qobject_cast<DataEntryScreen*>(modCommon::CurrentForm()))
        modCommon::GoToScreen(screen->screenIndex());
}

}  // namespace

QList<CopyRow> copyRows(const QString& file, const store::BackupPlan& plan)
{
    QList<CopyRow> rows;
    for (const store::BackupCopy& c : store::backups::list(file, plan)) {
        // The row starts out unreadable. Counting the copy's contents into row.held then decides
        // readable and problem.
        CopyRow row{c, false, QString(), {}};
        const store::StoreResult counted = store::backups::contents(c.path, row.held);
        row.readable = counted.ok();
        row.problem = counted.message;
        rows << row;
    }
    return rows;
}

QString copyTime(const store::BackupCopy& copy)
{
    return QLocale::system().toString(copy.made, QStringLiteral("ddd d MMM yyyy, HH:mm:ss"));
}

RestoreDialog::RestoreDialog(const QList<CopyRow>& rows, const QString& file, QWidget* parent)
    : QDialog(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("frmRestore"));
    setWindowTitle(QStringLiteral("Restore from Backup"));
    auto* layout = new QVBoxLayout(this);
    const QString caption = QStringLiteral("Copies of %1, newest first:").arg(shown(file));
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lblCopies"));
    label->setWordWrap(true);
    layout->addWidget(label);

    // One table row per CopyRow, in the same order. chosen() relies on that order to map a
    // selected row back to m_rows.
    m_table = new QTableWidget(int(rows.size()), kColumns, this);
    m_table->setObjectName(QStringLiteral("grdCopies"));
    m_table->setAccessibleName(caption);
    label->setBuddy(m_table);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Made"), QStringLiteral("Why"), QStringLiteral("Leagues"),
                                        QStringLiteral("Teams"), QStringLiteral("Games"), QStringLiteral("Lines"),
                                        QStringLiteral("File")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    for (int r = 0; r < rows.size(); ++r) {
        const CopyRow& row = rows.at(r);
        // Makes each cell. An unreadable row gets only ItemIsEnabled, without ItemIsSelectable, so
        // the row cannot be chosen, while its dark red text still shows at full strength.
        auto put = [&](int column, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(align | Qt::AlignVCenter);
            if (!row.readable) {
                // Shown in full colour, never chosen.
                item->setFlags(Qt::ItemIsEnabled);
                item->setForeground(kRefusedText);
            }
            m_table->setItem(r, column, item);
        };
        put(kMadeColumn, copyTime(row.copy));
        put(kKindColumn, kindText(row.copy.kind));
        if (row.readable) {
            put(kLeaguesColumn, QString::number(row.held.leagues), Qt::AlignRight);
            put(kTeamsColumn, QString::number(row.held.teams), Qt::AlignRight);
            put(kGamesColumn, QString::number(row.held.games), Qt::AlignRight);
            put(kLinesColumn, QString::number(row.held.lines), Qt::AlignRight);
        } else {
            put(kLeaguesColumn, QStringLiteral("Cannot be read"));
            // An unreadable copy's one text spans the four count columns, Leagues through Lines.
            // Its tooltip carries the reason, taken from the item put just created.
            m_table->setSpan(r, kLeaguesColumn, 1, 4);
            m_table->item(r, kLeaguesColumn)->setToolTip(row.problem);
        }
        put(kFileColumn, QFileInfo(row.copy.path).fileName());
        m_table->item(r, kFileColumn)->setToolTip(shown(row.copy.path));
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumSize(760, 260);
    layout->addWidget(m_table, 1);

    auto* none = new QLabel(QStringLiteral("There are no copies of this file yet."), this);
    none->setObjectName(QStringLiteral("lblNoCopies"));
    // The table is still added when it is empty. This label shows only when there are no rows.
    none->setVisible(rows.isEmpty());
    layout->addWidget(none);

    auto* hint = new QLabel(QStringLiteral("The chosen copy replaces the file whole; the file as it is now "
                                           "is kept as a copy first."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(QStringLiteral("Restore"), QDialogButtonBox::AcceptRole);
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    m_restore->setAccessibleName(QStringLiteral("Restore"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &RestoreDialog::refresh);
    // A double-click on an unreadable row has no selectable row behind it, so chosen() is empty
    // and the dialog stays open.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] {
        if (chosen())
            accept();
    });
    // The newest copy that can be restored is chosen to begin with.
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.at(r).readable) {
            m_table->selectRow(r);
            break;
        }
    }
    // Called once by hand, because selectRow may not run and then itemSelectionChanged never
    // fires. That leaves Restore disabled when no row is selected.
    refresh();
}

std::optional<store::BackupCopy> RestoreDialog::chosen() const
{
    // Single selection means at most one range, and its top row is the chosen row.
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (ranges.isEmpty())
        return std::nullopt;
    const int r = ranges.first().topRow();
    if (r < 0 || r >= m_rows.size() || !m_rows.at(r).readable)
        return std::nullopt;
    return m_rows.at(r).copy;
}

void RestoreDialog::refresh()
{
    m_restore->setEnabled(chosen().has_value());
}

void restoreFromBackup(QWidget* parent)
{
    store::Database& db = modCommon::dbLeague();
    // A PostgreSQL league has no file here to copy, so only the message is shown.
    if (db.engine() == store::Engine::PostgreSQL) {
        showMessage(QStringLiteral("A league on a server is kept by its administrator: pg_dump makes "
                                   "its copies and pg_restore puts one back (see the README)."),
                    MessageIcon::Information);
        return;
    }
    // With no database open, the configured path is used, so a file that failed to open can still
    // be restored.
    const QString file = db.isOpen() ? db.location().path : modCommon::databasePath();
    RestoreDialog dialog(copyRows(file, backupPlan()), file, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read after exec() returns. The dialog is still in scope, so its table and selection are
    // intact.
    const std::optional<store::BackupCopy> copy = dialog.chosen();
    if (!copy)
        return;
    const MessageAnswer sure = showMessage(
        QStringLiteral("Replace the data base file\n%1\nwith the copy made %2?\n\nThe file as it is now "
                       "is kept as a copy first.")
            .arg(shown(file), copyTime(*copy)),
        MessageIcon::Question, MessageButtons::YesNo);
    if (sure != MessageAnswer::Yes)
        return;
    // restoreInUse reports the outcome to the user itself, so its result is not used here.
    restoreInUse(*copy);
}

store::StoreResult restoreInUse(const store::BackupCopy& copy)
{
    store::Database& db = modCommon::dbLeague();
    const QString file = db.isOpen() ? db.location().path : modCommon::databasePath();
    // The program's own connection is closed while the file is replaced,
    // and the file opened anew after, replaced or not.
    db.close();
    QString kept;
    const store::StoreResult restored = store::backups::restore(copy.path, file, backupPlan(), &kept);
    const store::StoreResult opened = modCommon::OpenDatabaseFile();
    if (!restored.ok()) {
        showMessage(QStringLiteral("The copy made %1 was not restored:\n%2").arg(copyTime(copy), restored.message),
                    MessageIcon::Stop);
        showScreenAnew();
        return restored;
    }
    QString text = QStringLiteral("The data base file %1 was replaced by the copy made %2.")
                       .arg(shown(file), copyTime(copy));
    // kept is the path the store gave the file as it was before the restore. If it is empty, that
    // sentence is left out.
    if (!kept.isEmpty())
        text += QStringLiteral("\nThe file as it was is kept as %1.").arg(shown(kept));
    if (!opened.ok())
        text += QStringLiteral("\n\nIt cannot be opened:\n%1").arg(opened.message);
    showMessage(text, opened.ok() ? MessageIcon::Information : MessageIcon::Stop);
    // The screen is shown anew only when the reopen succeeded. If it did not, there is no open
    // database for the screen to read.
    if (opened.ok())
        showScreenAnew();
    return opened;
}

store::StoreResult offerNewestCopy(const store::StoreResult& damaged, const QString& file)
{
    const store::BackupPlan plan = backupPlan();
    // newestSound gives the newest copy that passes the check, or nothing when none does.
    const std::optional<store::BackupCopy> newest = store::backups::newestSound(file, plan);
    if (!newest) {
        showMessage(QStringLiteral("%1\n\nNo backup copy of it passes the check. The file is not used.")
                        .arg(damaged.message),
                    MessageIcon::Stop);
        return damaged;
    }
    const MessageAnswer answer = showMessage(
        QStringLiteral("%1\n\nThe file is not used. The newest backup copy that passes the check was "
                       "made %2:\n%3\n\nRestore it? The damaged file is kept beside the copies as it is.")
            .arg(damaged.message, copyTime(*newest), shown(newest->path)),
        MessageIcon::Stop, MessageButtons::YesNo);
    // Anything but Yes leaves the damaged file unused and returns the original failure to the
    // caller.
    if (answer != MessageAnswer::Yes)
        return damaged;
    QString kept;
    const store::StoreResult restored = store::backups::restore(newest->path, file, plan, &kept);
    if (!restored.ok()) {
        showMessage(QStringLiteral("The copy was not restored:\n%1").arg(restored.message), MessageIcon::Stop);
        return damaged;
    }
    // Only here is the file opened. On a failed open no message is shown, and the open's result
    // goes back to the caller.
    const store::StoreResult opened = modCommon::OpenDatabaseFile();
    if (opened.ok())
        showMessage(QStringLiteral("The data base file %1 was replaced by the copy made %2.\nThe damaged "
                                   "file is kept as %3.")
                        .arg(shown(file), copyTime(*newest), shown(kept)),
                    MessageIcon::Information);
    return opened;
}

}  // namespace velmora::shell
