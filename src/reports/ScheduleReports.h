#pragma once

#include <QList>
#include <QString>

#include "reports/ReportDefinition.h"
#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::reports {

// The four reports of the schedule's games: the league schedule (every game
// of a league once, by date, field and time), the team schedule (one team's
// games with their notes), the league standings (wins, losses, percentage
// and games behind, leader first) and the team record (one team's decided
// games with their scores and its won-lost record).
QList<ReportDefinition> scheduleReports();

}  // namespace velmora::reports
