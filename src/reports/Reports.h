#pragma once

namespace velmora::reports {

// Makes every report window the program has reachable from the Reports menu,
// and gives the screens' Reports menu its entries from the report catalog.
void registerReports();

}  // namespace velmora::reports
