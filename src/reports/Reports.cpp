#include "reports/Reports.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "shell/ModCommon.h"

namespace velmora::reports {

void registerReports()
{
    for (const ReportDefinition& def : allReports()) {
        const QString name = def.formName;
        shell::modCommon::registerReport(name, [name](QWidget* over) -> QWidget* {
            const ReportDefinition* d = findReport(name);
            return d ? ReportWindow::open(*d, over) : nullptr;
        });
    }
}

}  // namespace velmora::reports
