#pragma once

#include <memory>

#include "reports/PrintSetup.h"

class QPrinter;

namespace velmora::reports {

class QtReportPrinter;

// The system's printer-setup dialog (QPrintDialog), which also offers to
// print into a PDF file.
class PrintDialogSetup : public PrintSetup {
public:
    PrintDialogSetup();
    ~PrintDialogSetup() override;
    ReportPrinter* choosePrinter(QWidget* parent) override;
    // The printer the dialog sets up, made on first use and kept for the
    // run, so that its choices stay for the next print and the preview.
    QPrinter* printer();

private:
    std::unique_ptr<QtReportPrinter> m_out;  // before m_printer goes
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace velmora::reports
