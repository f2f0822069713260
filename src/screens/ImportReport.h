#pragma once

#include <QDialog>

#include "domain/ScheduleImport.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora::screens {

// The report of a checked file, shown before anything is stored: the rows
// refused, each with its line and reason, and how many games can be
// imported. "Import" stores them, "Cancel" stores nothing; with no game to
// import only "Cancel" can be pressed.
class ImportReport : public QDialog {
    Q_OBJECT
public:
    ImportReport(const domain::ScheduleImport::Check& check, const QString& fileName, QWidget* parent = nullptr);

    QTableWidget* refusedTable() const { return m_table; }
    QLabel* summary() const { return m_summary; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* cancelButton() const { return m_cancel; }

    // The summary line: "12 games can be imported; 2 rows are refused.",
    // with the games listed from both sides told: "12 games can be
    // imported (5 of them listed from both sides); ..."
    static QString summaryText(int accepted, int refused, int mirrored = 0);

private:
    QLabel* m_summary = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Asks whether the checked games are to be stored. The program shows the
// report above and waits for the user; tests put a scripted reviewer that
// keeps what it was shown and answers.
class ImportReviewer {
public:
    virtual ~ImportReviewer() = default;
    // True to store the accepted rows.
    virtual bool approve(const domain::ScheduleImport::Check& check, const QString& fileName, QWidget* parent) = 0;
};

// The reviewer in use: the report dialog unless a test has put its own.
ImportReviewer& importReviewer();
// Puts a reviewer in place (not owned); nullptr restores the dialog.
void setImportReviewer(ImportReviewer* reviewer);

}  // namespace velmora::screens
