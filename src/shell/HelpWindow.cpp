#include "shell/HelpWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "shell/HelpTexts.h"
#include "shell/HelpWindowWidget.h"
#include "shell/ModCommon.h"

namespace velmora::shell {

QWidget* openHelpWindow(const QString& formName)
{
    const HelpText* text = helpText(formName);
    if (!text)
        return nullptr;

    QWidget* form = modCommon::CurrentForm;
    auto* window = new HelpWindowWidget(*text);

    // Centred on the screen the user is working on.
    QScreen* screen = form ? form->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window->move(screen->availableGeometry().center() - window->rect().center());

    // The window has no parent (a disabled parent would disable it too), so
    // tell the window manager it belongs over the screen it explains.
    if (form && form->window()->windowHandle()) {
        window->winId();
        window->windowHandle()->setTransientParent(form->window()->windowHandle());
    }

    window->show();
    if (form)
        form->setEnabled(false);
    return window;
}

}  // namespace velmora::shell
