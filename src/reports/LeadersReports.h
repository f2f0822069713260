#pragma once

#include <QList>
#include <QString>

#include "reports/ReportDefinition.h"
#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::reports {

// One entry of a leaders report's category list and the work-table column
// it sorts by. The sort column is the program's own name of a column,
// never text the user chose.
struct LeaderCategory {
    QString entry;   // "Batting Average"
    QString column;  // "BatAvg"
};

// The batting, pitching and fielding leaders: every player of a league
// with his season's line, sorted by a category, highest first.
QList<ReportDefinition> leadersReports();

// The category list of a leaders report, in list order; empty for any
// other report.
QList<LeaderCategory> leaderCategories(const QString& formName);

// Rewrites the report's work table with one row per player of the league:
// his counts over every game and team of the league summed, the figures of
// those sums, and the team of his latest game. The old rows are deleted and
// the new ones added in one transaction; on any failure (the file is read-
// only or locked, a row is refused) nothing changes and the engine's
// message is returned.
store::StoreResult refillLeaders(const store::Database& db, const QString& formName,
                                 const QString& league);

}  // namespace velmora::reports
