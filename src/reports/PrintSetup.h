#pragma once

class QWidget;

namespace velmora::reports {

class PrintDialogSetup;
class ReportPrinter;

// The printer-setup step before a report prints: the system's dialog in the
// program, a scripted answer in tests.
class PrintSetup {
public:
    virtual ~PrintSetup() = default;
    // Lets the user choose and set up a printer. Returns the printer to print
    // on, owned by the setup and valid until the next call, or nullptr when
    // the user cancelled (nothing is printed then).
    virtual ReportPrinter* choosePrinter(QWidget* parent) = 0;
};

// The setup in use: the system's printer-setup dialog unless one was put in
// place.
PrintSetup& printSetup();
// The system's printer-setup dialog, whether or not it is the one in use.
PrintDialogSetup& systemPrintSetup();
// Puts a setup in place (not owned); nullptr restores the system dialog.
void setPrintSetup(PrintSetup* setup);

}  // namespace velmora::reports
