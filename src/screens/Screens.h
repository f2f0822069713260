#pragma once

namespace velmora::screens {

// Makes every data-entry screen the program has reachable through GoToScreen.
void registerScreens();

}  // namespace velmora::screens
