#pragma once

#include <QtGlobal>

namespace velmora::tools {

// How many rows a generation wrote to each table.
struct GeneratedCounts {
    qint64 leagues = 0;
    qint64 teams = 0;
    qint64 fields = 0;
    qint64 players = 0;
    qint64 scheduleRows = 0;   // two per game
    qint64 playedGames = 0;    // games with a result
    qint64 batting = 0;
    qint64 pitching = 0;
    qint64 fielding = 0;
};

}  // namespace velmora::tools
