/*
 * Shows the result of checking a schedule file in a modal dialog and lets the user decide whether
 * its accepted games are stored. The constructor builds a summary from the counts of accepted,
 * refused and mirrored rows, and a read-only table of the refused rows. Import accepts the dialog
 * and Cancel rejects it. importReviewer returns either the dialog-backed reviewer or one set
 * through setImportReviewer, so callers ask through the same interface either way.
 */
#include "screens/ImportReport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace velmora::domain;

namespace velmora::screens {

ImportReport::ImportReport(const ScheduleImport::Check& check, const QString& fileName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportReport"));
    setWindowTitle(QStringLiteral("Import Schedule"));
    auto* layout = new QVBoxLayout(this);

    auto* file = new QLabel(QStringLiteral("File: %1").arg(fileName), this);
    file->setObjectName(QStringLiteral("lblFile"));
    // The path can be selected with the mouse, so it can be copied.
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);

    m_summary = new QLabel(
        summaryText(int(check.accepted.size()), int(check.refused.size()), int(check.mirrored.size())),
        this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    layout->addWidget(m_summary);

    auto* caption = new QLabel(QStringLiteral("Rows refused"), this);
    layout->addWidget(caption);
    // The table has one row per refused row and two columns; an empty refusal list gives an empty
    // table with headers only.
    m_table = new QTableWidget(int(check.refused.size()), 2, this);
    m_table->setObjectName(QStringLiteral("tblRefused"));
    // The table is named after its caption, so assistive tools announce it by that caption.
    m_table->setAccessibleName(caption->text());
    caption->setBuddy(m_table);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Reason")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(true);
    for (int i = 0; i < check.refused.size(); ++i) {
        const ScheduleImport::Refusal& r = check.refused.at(i);
        auto* line = new QTableWidgetItem(QString::number(r.line));
        line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(i, 0, line);
        m_table->setItem(i, 1, new QTableWidgetItem(r.reason));
    }
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Rows as tall as their reason once it is wrapped to the column's
    // width, which is known only when the dialog is laid out.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_table, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_import->setObjectName(QStringLiteral("cmdImport"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_import->setAccessibleName(m_import->text());
    m_cancel->setAccessibleName(m_cancel->text());
    m_import->setEnabled(!check.accepted.isEmpty());
    // Enter never stores by mistake: the safe answer is the default.
    m_cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 400);
}

// Uses the singular form only for a count of exactly 1. For example, (1, 0, 1) gives "1 game can
// be imported (1 of them listed from both sides); 0 rows are refused."
QString ImportReport::summaryText(int accepted, int refused, int mirrored)
{
    QString games = accepted == 1 ? QStringLiteral("1 game can be imported")
                                  : QStringLiteral("%1 games can be imported").arg(accepted);
    // The remark on games listed from both sides is left out when there are none.
    if (mirrored > 0)
        games += mirrored == 1 ? QStringLiteral(" (1 of them listed from both sides)")
                               : QStringLiteral(" (%1 of them listed from both sides)").arg(mirrored);
    const QString rows = refused == 1 ? QStringLiteral("1 row is refused")
                                      : QStringLiteral("%1 rows are refused").arg(refused);
    return games + QStringLiteral("; ") + rows + QLatin1Char('.');
}

namespace {

// The reviewer the program uses: it shows the report modally and answers yes only when Import was
// pressed. Cancel, Escape or closing the window all reject.
class DialogReviewer : public ImportReviewer {
public:
    bool approve(const ScheduleImport::Check& check, const QString& fileName, QWidget* parent) override
    {
        ImportReport report(check, fileName, parent);
        return report.exec() == QDialog::Accepted;
    }
};

// Holds the reviewer set by setImportReviewer, or null for the dialog; it is not owned, so it must
// outlive its use.
ImportReviewer* g_reviewer = nullptr;

}  // namespace

ImportReviewer& importReviewer()
{
    // Built on the first call and shared by every later call.
    static DialogReviewer dialog;
    return g_reviewer ? *g_reviewer : dialog;
}

void setImportReviewer(ImportReviewer* reviewer)
{
    g_reviewer = reviewer;
}

}  // namespace velmora::screens
