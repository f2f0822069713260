#pragma once

#include <QString>

#include "store/ListQuery.h"
#include "store/RecordSet.h"
#include "store/StatementCatalogue.h"

namespace velmora::store {

class Database;

// The three tables of a game's figures, one row per player (fielding: per
// player and position).
enum class StatisticsTable { Batting, Pitching, Fielding };

// The SQL of tbBatting, tbPitching and tbFielding.
class StatisticsTables {
public:
    // "tbBatting", "tbPitching", "tbFielding".
    static QString tableName(StatisticsTable table);

    // The player's row of the game (Batting and Pitching screens), editable;
    // no row when none is stored yet.
    static RecordSet load(const Database& db, StatisticsTable table, const QString& league,
                          const QString& team, const QString& game, const QString& player);
    // The player's fielding row of the game at a position, editable.
    static RecordSet loadFielding(const Database& db, const QString& league, const QString& team,
                                  const QString& game, const QString& player,
                                  const QString& position);
    static RecordSet newRecord(const Database& db, StatisticsTable table);

    // The positions recorded for the player in the game, alphabetically
    // (the Fielding screen's record list).
    static ListQuery positionsOf(const QString& league, const QString& team, const QString& game,
                                 const QString& player);
    // Every row of the team's game, by player (the game review windows).
    static RecordSet linesOfGame(const Database& db, StatisticsTable table, const QString& league,
                                 const QString& team, const QString& game);

    // The statements of the reads above (the lists aside), as the engine
    // runs them.
    static QList<CataloguedStatement> statements(Engine engine);
};

}  // namespace velmora::store
