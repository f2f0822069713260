#pragma once

#include <QList>
#include <QString>

#include "reports/ReportDefinition.h"

namespace velmora::reports {

// Every report the program has, by form name. The window, the print routine
// and the velmora-reportrows tool all work from these definitions.
const QList<ReportDefinition>& allReports();
// nullptr for a name the program does not know.
const ReportDefinition* findReport(const QString& formName);

}  // namespace velmora::reports
