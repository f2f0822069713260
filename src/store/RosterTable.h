#pragma once

#include <QString>

#include "store/ListQuery.h"
#include "store/RecordSet.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The SQL of tbRoster. Players are listed by their composed name
// ("Last, First Initial") in alphabetical order without regard to letter
// case.
class RosterTable {
public:
    static const QString kTable;

    // The players of a team (Roster screen, and the player lists of the
    // Batting, Pitching and Fielding screens).
    static ListQuery ofTeam(const QString& league, const QString& team);
    // The player's row, editable; no row when there is none.
    static RecordSet load(const Database& db, const QString& league, const QString& team,
                          const QString& player);
    static RecordSet newRecord(const Database& db);
    // Refuses a composed name equal to another player's of the team apart
    // from letter case (see refuseNameVariant); loadedName is null for a new
    // player.
    static StoreResult refuseNameVariant(const Database& db, const QString& league,
                                         const QString& team, const QString& player,
                                         const QString& loadedName = QString());
};

}  // namespace velmora::store
