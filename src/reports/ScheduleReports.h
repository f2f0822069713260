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

// Rewrites tbStandings with one row per team of the league that has games:
// its wins and losses (a game counts when its runs differ; a tie or a game
// not yet played, "00" to "00", counts for neither), its percentage and its
// games behind the team with the best difference of wins and losses (never
// measured from below 0). Every old row, of every league, is deleted and
// the new ones added in one transaction; on any failure (the file is
// read-only or locked, a row is refused) nothing changes and the engine's
// message is returned.
store::StoreResult refillStandings(const store::Database& db, const QString& league);

}  // namespace velmora::reports
