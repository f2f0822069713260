#pragma once

#include <QString>

class QWidget;

namespace velmora::shell {

// Opens the help window of the form name ("frmHelpStart", "frmHelpLeague",
// ...) over the current screen, which takes no input until "Close Help".
// Returns the window, or null for an unknown name.
QWidget* openHelpWindow(const QString& formName);

}  // namespace velmora::shell
