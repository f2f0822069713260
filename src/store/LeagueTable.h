#pragma once

#include <QString>

#include "store/ListQuery.h"
#include "store/RecordSet.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The SQL of tbLeague: the league lists of every screen and the record of
// one league. Names are listed in alphabetical order without regard to
// letter case.
class LeagueTable {
public:
    static const QString kTable;

    // Every league (League screen, Team and Field screens).
    static ListQuery all();
    // Leagues with at least one team (Roster screen).
    static ListQuery withTeams();
    // Leagues with at least one team and at least one field (Schedule screen).
    static ListQuery withTeamsAndFields();
    // Leagues with a team that has a scheduled game (Results screen).
    static ListQuery withScheduledGames();
    // Leagues with a team that has roster players and a game with a result
    // (Batting, Pitching and Fielding screens).
    static ListQuery withPlayedGamesAndPlayers();

    // The league's row, editable; no row when there is none.
    static RecordSet load(const Database& db, const QString& league);
    // An editable set with a new league row started.
    static RecordSet newRecord(const Database& db);
    // Refuses a name that equals another league's apart from letter case
    // (see refuseNameVariant); loadedName is null for a new league.
    static StoreResult refuseNameVariant(const Database& db, const QString& league,
                                         const QString& loadedName = QString());
};

}  // namespace velmora::store
