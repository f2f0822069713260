#include "reports/PrintDialogSetup.h"

#include <QPrintDialog>
#include <QPrinter>

#include "reports/QtReportPrinter.h"

namespace velmora::reports {

PrintDialogSetup::PrintDialogSetup() = default;

PrintDialogSetup::~PrintDialogSetup()
{
    m_out.reset();
    m_printer.reset();
}

QPrinter* PrintDialogSetup::printer()
{
    // One printer for the run, so the user's choices stay for the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

ReportPrinter* PrintDialogSetup::choosePrinter(QWidget* parent)
{
    m_out.reset();
    QPrintDialog dialog(printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Velmora"));
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    m_out = std::make_unique<QtReportPrinter>(m_printer.get());
    return m_out.get();
}

}  // namespace velmora::reports
