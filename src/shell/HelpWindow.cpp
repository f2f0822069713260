/*
 * Looks up the help text of the form name and, when there is one, builds its window over the
 * current form and shows it.
 */
#include "shell/HelpWindow.h"

#include "shell/HelpTexts.h"
#include "shell/HelpWindowWidget.h"
#include "shell/ModCommon.h"

namespace velmora::shell {

QWidget* openHelpWindow(const QString& formName)
{
    const HelpText* text = helpText(formName);
    if (!text)
        return nullptr;

    auto* window = new HelpWindowWidget(*text, modCommon::CurrentForm());
    window->showOverScreen();
    return window;
}

}  // namespace velmora::shell
