#include "reports/Reports.h"

namespace velmora::reports {

void registerReports()
{
}

}  // namespace velmora::reports
