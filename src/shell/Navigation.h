#pragma once

#include <array>

namespace velmora::store {
class Database;
}

namespace velmora::shell {

// The eight top-level entries of the Reports menu, in menu order.
enum ReportMenu : int {
    kMenuLeagues, kMenuTeams, kMenuFields, kMenuPlayers,
    kMenuSchedules, kMenuBatting, kMenuPitching, kMenuFielding,
    kReportMenuCount,
};

// What the navigation bar and the Reports menu may offer, worked out from
// what the database holds.
struct NavigationState {
    std::array<bool, 9> entries{};
    std::array<bool, kReportMenuCount> reportMenus{};
};

// The rules of the program's order of work: leagues first; teams and fields
// once a league exists; rosters once a team exists; schedules once a league
// has a team and a field; results once a game is scheduled; batting,
// pitching and fielding once a game with a result belongs to a team with a
// player. The entry of the current screen (index) is never offered.
NavigationState computeNavigation(const store::Database& db, int index);

}  // namespace velmora::shell
