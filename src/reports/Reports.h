#pragma once

namespace velmora::reports {

// Makes every report window the program has reachable from the Reports menu.
void registerReports();

}  // namespace velmora::reports
