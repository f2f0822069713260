/*
 * Gives the shell the Reports menu entries, then registers an opener under each catalogued
 * report's form name, plus one for the publish dialog.
 */
#include "reports/Reports.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportMenu.h"
#include "reports/PublishDialog.h"
#include "reports/ReportWindow.h"
#include "shell/ModCommon.h"
#include "shell/ReportMenus.h"

namespace velmora::reports {

void registerReports()
{
    shell::setReportMenuEntries(reportMenu());
    for (const ReportDefinition& def : allReports()) {
        const QString name = def.formName;
        // The opener captures only the name and looks the definition up again at each open; a name
        // the catalog no longer finds opens nothing.
        shell::modCommon::registerReport(name, [name](QWidget* over) -> QWidget* {
            const ReportDefinition* d = findReport(name);
            return d ? ReportWindow::open(*d, over) : nullptr;
        });
    }
    // Reports, "Publish Web Pages...".
    shell::modCommon::registerReport(QStringLiteral("frmPublish"),
                                     [](QWidget* over) -> QWidget* { return PublishDialog::open(over); });
}

}  // namespace velmora::reports
