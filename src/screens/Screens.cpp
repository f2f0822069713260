#include "screens/Screens.h"

#include "screens/LeagueScreen.h"
#include "shell/ModCommon.h"

namespace velmora::screens {

void registerScreens()
{
    using shell::modCommon::registerScreen;
    registerScreen(shell::kLeagues, [] { return new LeagueScreen; });
}

}  // namespace velmora::screens
