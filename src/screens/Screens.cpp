/*
 * Binds each shell screen key to a factory for its data-entry screen. registerScreens passes
 * registerScreen one lambda per key, and each call of a lambda builds a new screen with new.
 */
#include "screens/Screens.h"

#include "screens/BattingScreen.h"
#include "screens/FieldScreen.h"
#include "screens/FieldingScreen.h"
#include "screens/LeagueScreen.h"
#include "screens/PitchingScreen.h"
#include "screens/ResultsScreen.h"
#include "screens/RosterScreen.h"
#include "screens/ScheduleScreen.h"
#include "screens/TeamScreen.h"
#include "shell/ModCommon.h"

namespace velmora::screens {

void registerScreens()
{
    using shell::modCommon::registerScreen;
    // Each of the nine keys gets its own lambda, which returns a parentless screen of the type
    // that key names.
    registerScreen(shell::kLeagues, [] { return new LeagueScreen; });
    registerScreen(shell::kTeams, [] { return new TeamScreen; });
    registerScreen(shell::kFields, [] { return new FieldScreen; });
    registerScreen(shell::kRosters, [] { return new RosterScreen; });
    registerScreen(shell::kSchedules, [] { return new ScheduleScreen; });
    registerScreen(shell::kResults, [] { return new ResultsScreen; });
    registerScreen(shell::kBatting, [] { return new BattingScreen; });
    registerScreen(shell::kPitching, [] { return new PitchingScreen; });
    registerScreen(shell::kFielding, [] { return new FieldingScreen; });
}

}  // namespace velmora::screens
