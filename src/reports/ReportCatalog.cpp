/*
 * Gathers the definitions of the four report groups into one list, built once, and finds a
 * definition in it by form name.
 */
#include "reports/ReportCatalog.h"

#include "reports/DirectoryReports.h"
#include "reports/LeadersReports.h"
#include "reports/ScheduleReports.h"
#include "reports/StatisticsReports.h"

namespace velmora::reports {

const QList<ReportDefinition>& allReports()
{
    // Built on the first call only, in group order: directory, schedule, statistics, leaders.
    static const QList<ReportDefinition> reports = [] {
        QList<ReportDefinition> all;
        all += directoryReports();
        all += scheduleReports();
        all += statisticsReports();
        all += leadersReports();
        return all;
    }();
    return reports;
}

const ReportDefinition* findReport(const QString& formName)
{
    // Case is ignored, so "FRMRPTTEAMS" finds "frmRptTeams". With duplicate names the first in
    // list order wins, and the pointer stays valid because the list is static.
    for (const ReportDefinition& d : allReports())
        if (d.formName.compare(formName, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

}  // namespace velmora::reports
