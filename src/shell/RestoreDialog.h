#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "store/Backups.h"
#include "store/StoreResult.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora::shell {

// One copy as the restore dialog lists it.
struct CopyRow {
    store::BackupCopy copy;
    bool readable = false;
    QString problem;  // why it cannot be read, when not readable
    store::FileContents held;
};

// The copies of a file, newest first, each counted (opened read-only). Only
// counted, not checked whole, so that the list of a large league comes up
// at once: the copy chosen is checked before it replaces anything.
QList<CopyRow> copyRows(const QString& file, const store::BackupPlan& plan);

// When a copy was made, as the dialog and the messages tell it.
QString copyTime(const store::BackupCopy& copy);

// Options, Restore from Backup...: the copies of the file in use with the
// date and time each was made, why, and what it holds (leagues, teams,
// games, lines). A copy that cannot be read cannot be chosen.
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(const QList<CopyRow>& rows, const QString& file, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QPushButton* restoreButton() const { return m_restore; }
    // The copy chosen, once the dialog was accepted.
    std::optional<store::BackupCopy> chosen() const;

private:
    void refresh();

    QList<CopyRow> m_rows;
    QTableWidget* m_table;
    QPushButton* m_restore;
};

// The whole of Options, Restore from Backup... on the program's data: the
// dialog, the question, and the restore of the file in use. On a server
// the user is told how a server league is restored instead.
void restoreFromBackup(QWidget* parent);

// Replaces the file the program uses with a copy (the file in use kept as a
// copy first, the copy checked, the file written whole and opened anew) and
// tells the user how it went; the current screen is shown anew on the
// restored file. On failure the file is as it was and stays in use.
store::StoreResult restoreInUse(const store::BackupCopy& copy);

// Told when a file is refused as damaged: the message names the file and
// what is wrong, and offers the newest copy that passes the check; on Yes
// the copy is restored (the damaged file kept byte for byte) and opened.
// Returns the outcome of that open, or the damaged failure when the user
// said No or there was no sound copy.
store::StoreResult offerNewestCopy(const store::StoreResult& damaged, const QString& file);

}  // namespace velmora::shell
