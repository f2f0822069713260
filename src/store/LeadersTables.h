#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The SQL of the leaders work tables (tbBatLeaders, tbPitLeaders,
// tbFieldingLeaders): one row per player of one league, his season summed
// from a table of game lines (tbBatting, tbPitching, tbFielding).
class LeadersTables {
public:
    // What one work table is refilled from.
    struct Refill {
        QString table;   // the work table, "tbBatLeaders"
        QString source;  // the table of game lines, "tbBatting"
        // The select list of the player's sums (SUM(...) terms, one per
        // count), each read back as a whole number.
        QString sums;
        int sumCount = 0;
        // The work table's columns after League, Player and Team.
        QStringList columns;
        // The values of those columns, in order, for one player's sums.
        std::function<QVariantList(const QList<qint32>& sums)> values;
    };

    // Rewrites the work table with one row per player of the league: his
    // sums over every game and team of the league, the values made from
    // them, and the team of his latest game. The old rows are deleted and
    // the new ones added in one transaction; on any failure (the file is
    // read-only or locked, a row is refused) nothing changes and the
    // engine's message is returned.
    static StoreResult refill(const Database& db, const Refill& refill, const QString& league);
};

}  // namespace velmora::store
