#pragma once

#include <QString>

#include "store/ListQuery.h"
#include "store/RecordSet.h"

namespace velmora::store {

class Database;
class GameText;

// The SQL of tbSchedule: the game lists, a game's row and its mirror row,
// and the Schedule screen's checks for a team, opponent or field already
// busy at a game's time. A game between two teams of a league is held as two
// rows, one for each side, whose game texts share the date-and-time prefix
// and end with each row's opponent.
class ScheduleTable {
public:
    static const QString kTable;

    // The team's games by date and time, played or not (Schedule and
    // Results screens).
    static ListQuery gamesOfTeam(const QString& league, const QString& team);
    // The team's games with a result (some run count above "00"), by date
    // and time (Batting, Pitching and Fielding screens).
    static ListQuery playedGamesOfTeam(const QString& league, const QString& team);

    // The game's row of the team, editable; no row when there is none.
    static RecordSet load(const Database& db, const QString& league, const QString& team,
                          const QString& game);
    // The same game's row seen from the opponent's side: the row of team
    // `opponent` whose game text is `game` with `team` behind its prefix.
    // Editable; no row when the opponent has none (an outside opponent).
    static RecordSet loadMirror(const Database& db, const QString& league, const QString& opponent,
                                const GameText& game, const QString& team);
    static RecordSet newRecord(const Database& db);

    // Whether `team` already has a row, in any league, at the date and time
    // of `when` (the exact texts of Year, Month, Day, Hour, Minute and AmPm).
    // Asked for the team and, with the opponent's name, for the opponent.
    static bool teamBusy(const Database& db, const QString& team, const GameText& when);
    // Whether any row, in any league, uses `field` at the date and time of
    // `when`.
    static bool fieldBusy(const Database& db, const QString& field, const GameText& when);
};

}  // namespace velmora::store
