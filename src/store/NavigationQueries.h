#pragma once

#include "store/StatementCatalogue.h"

namespace velmora::store {

class Database;

// The questions the navigation bar and the Reports menu ask of the file.
// Each only asks whether a row exists, so the engine stops at the first.
class NavigationQueries {
public:
    // The table of the program's own (tbLeague, tbTeam, ...) has a row.
    static bool anyRow(const Database& db, const char* table);
    // Some league has a team.
    static bool leagueWithTeam(const Database& db);
    // Some league has both a team and a field.
    static bool leagueWithTeamAndField(const Database& db);
    // Some game has a result and its team has at least one player.
    static bool playedGameWithPlayers(const Database& db);

    // Every question above as the engine runs it.
    static QList<CataloguedStatement> statements(Engine engine);
};

}  // namespace velmora::store
