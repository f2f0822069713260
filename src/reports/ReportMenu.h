#pragma once

#include <QList>

#include "shell/ReportMenus.h"

namespace velmora::reports {

// Every report of the program with its place in the Reports menu of the
// data-entry screens, in menu order: the ones allReports() defines and the
// ones this version does not have yet (choosing one of those tells the
// user so). The menu is built from this list alone.
const QList<shell::ReportMenuEntry>& reportMenu();

}  // namespace velmora::reports
