/*
 * Works out the navigation entries and Reports menu entries to offer, from which tables hold rows
 * and from a few joined checks. Each bool is computed once and reused wherever two entries share a
 * rule.
 */
#include "shell/Navigation.h"

#include "shell/ModCommon.h"
#include "store/NavigationQueries.h"

namespace velmora::shell {

namespace {
bool any(const store::Database& db, const char* table)
{
    return store::NavigationQueries::anyRow(db, table);
}
}  // namespace

NavigationState computeNavigation(const store::Database& db, int index)
{
    using store::NavigationQueries;
    NavigationState s;

    const bool leagues = any(db, "tbLeague");
    // Teams and Fields share one rule: at least one league row.
    s.entries[kTeams] = s.entries[kFields] = leagues;
    s.entries[kRosters] = NavigationQueries::leagueWithTeam(db);
    s.entries[kSchedules] = NavigationQueries::leagueWithTeamAndField(db);

    const bool games = any(db, "tbSchedule");
    s.entries[kResults] = games;

    const bool played = NavigationQueries::playedGameWithPlayers(db);
    // All three statistics screens share one check.
    s.entries[kBatting] = s.entries[kPitching] = s.entries[kFielding] = played;

    s.reportMenus[kMenuLeagues] = leagues;
    s.reportMenus[kMenuTeams] = any(db, "tbTeam");
    s.reportMenus[kMenuFields] = any(db, "tbFields");
    s.reportMenus[kMenuPlayers] = any(db, "tbRoster");
    s.reportMenus[kMenuSchedules] = games;
    s.reportMenus[kMenuBatting] = any(db, "tbBatting");
    s.reportMenus[kMenuPitching] = any(db, "tbPitching");
    s.reportMenus[kMenuFielding] = any(db, "tbFielding");

    // Leagues is always offered, then the current screen's entry is switched off. On the Leagues
    // screen (index 0), Leagues itself is therefore off.
    s.entries[kLeagues] = true;
    // An index out of range switches off no entry.
    if (index >= 0 && index < kScreenCount)
        s.entries[index] = false;
    return s;
}

}  // namespace velmora::shell
