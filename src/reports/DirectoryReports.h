#pragma once

#include <QList>

#include "reports/ReportDefinition.h"

namespace velmora::reports {

// The nine reports of leagues, teams, fields and players: detail reports
// with one block of labelled lines per record, summary reports with one
// line per record.
QList<ReportDefinition> directoryReports();

}  // namespace velmora::reports
