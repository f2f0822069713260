#include "reports/PrintSetup.h"

#include "reports/PrintDialogSetup.h"

namespace velmora::reports {

namespace {
PrintSetup*& current()
{
    static PrintSetup* s = nullptr;
    return s;
}
}  // namespace

PrintDialogSetup& systemPrintSetup()
{
    // Kept to the end of the run: its printer must not outlive the
    // application object at exit, so it is never destroyed.
    static auto* system = new PrintDialogSetup;
    return *system;
}

PrintSetup& printSetup()
{
    if (PrintSetup* s = current())
        return *s;
    return systemPrintSetup();
}

void setPrintSetup(PrintSetup* setup)
{
    current() = setup;
}

}  // namespace velmora::reports
