#pragma once

#include <cstdint>

namespace velmora::tools {

// The size of a generated database. The defaults give a large file (twelve
// leagues, a long season) for timing the program on realistic volumes;
// small() gives one little league to compare against.
struct GeneratorOptions {
    int leagues = 12;
    int teamsPerLeague = 10;
    int fieldsPerLeague = 6;
    int playersPerTeam = 20;
    int gamesPerTeam = 120;
    // Share of the season's rounds already played, in percent; the rest of
    // the schedule is still "00" to "00".
    int playedPercent = 90;
    std::uint64_t seed = 1997;

    static GeneratorOptions small()
    {
        GeneratorOptions o;
        o.leagues = 1;
        o.teamsPerLeague = 4;
        o.fieldsPerLeague = 2;
        o.playersPerTeam = 12;
        o.gamesPerTeam = 6;
        return o;
    }
};

// Bounds the generator accepts: a team needs eight fielders and a pitcher,
// a league two teams to play a game, and uniform numbers have two digits.
inline constexpr int kMinTeamsPerLeague = 2;
inline constexpr int kMaxTeamsPerLeague = 60;
inline constexpr int kMaxLeagues = 200;
inline constexpr int kMinPlayersPerTeam = 9;
inline constexpr int kMaxPlayersPerTeam = 99;
inline constexpr int kMaxFieldsPerLeague = 60;
inline constexpr int kMaxGamesPerTeam = 400;

}  // namespace velmora::tools
