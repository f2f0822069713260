/*
 * Sends every message through one Messenger chosen for the current Session. BoxMessenger shows a
 * modal QMessageBox built by makeMessageBox. PrintingMessenger writes one line to standard output
 * and answers without asking. showMessage checks silencing first, then hands the message to
 * messenger(), which falls back to a static BoxMessenger when the session has none.
 */
#include "shell/Messenger.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "shell/Session.h"

namespace velmora::shell {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    // Stop maps to the Critical icon; a value outside the enum gets no icon.
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

class BoxMessenger : public Messenger {
public:
    MessageAnswer ask(const Message& m) override
    {
        // The box has no parent, so the unique_ptr deletes it once exec returns.
        std::unique_ptr<QWidget> owner(makeMessageBox(m));
        // The cast holds because makeMessageBox creates a QMessageBox in every case.
        auto* box = static_cast<QMessageBox*>(owner.get());
        const int answer = box->exec();
        // Any result but Yes, including closing the box, counts as No.
        if (m.buttons == MessageButtons::YesNo)
            return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        return MessageAnswer::Ok;
    }
};

// Writes every message to standard output and answers without a box.
class PrintingMessenger : public Messenger {
public:
    MessageAnswer ask(const Message& m) override
    {
        QString text = m.text;
        // Backslashes are doubled first, so that a literal backslash before "n" can be told apart
        // from an escaped line break.
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        std::fprintf(stdout, "Velmora message: %s\n", text.toUtf8().constData());
        std::fflush(stdout);
        // Questions are answered No, so no question is confirmed without a box.
        return m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

}  // namespace

QWidget* makeMessageBox(const Message& m)
{
    // The box has no parent: a parent would hand it its style sheet (the
    // data-entry screens write their labels in white on black) and so make
    // the text unreadable on the box's light background. The window system
    // still keeps it over the window the user works in.
    auto* box = new QMessageBox;
    box->setWindowTitle(m.title);
    box->setText(m.text);
    box->setIcon(boxIcon(m.icon));
    // Without a parent, application modality is what blocks input to the other windows.
    box->setWindowModality(Qt::ApplicationModal);
    if (m.buttons == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(m.defaultAnswer == MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    // With no active window, the box gets no transient parent and keeps its default position.
    if (QWidget* over = QApplication::activeWindow()) {
        if (QWindow* handle = over->window()->windowHandle()) {
            // winId() creates the native window, so windowHandle() is non-null for
            // setTransientParent.
            box->winId();
            box->windowHandle()->setTransientParent(handle);
        }
        // Sizing comes first so rect() holds the real size. For a window centred at (640, 400) and
        // a 300x120 box with centre (149, 59), the box moves to (491, 341).
        box->adjustSize();
        box->move(over->window()->frameGeometry().center() - box->rect().center());
    }
    return box;
}

Messenger& messenger()
{
    static BoxMessenger box;
    Messenger* own = Session::current().messenger;
    return own ? *own : box;
}

void setMessenger(Messenger* m)
{
    Session::current().messenger = m;
}

MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons,
                          MessageAnswer defaultAnswer)
{
    // The check comes before messenger(), so even a test messenger receives nothing once messages
    // are silenced.
    if (Session::current().messagesSilenced)
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    return messenger().ask({text, QStringLiteral("Velmora"), icon, buttons, defaultAnswer});
}

void silenceMessages()
{
    Session::current().messagesSilenced = true;
}

bool messagesSilenced()
{
    return Session::current().messagesSilenced;
}

void useTestMessengerIfAsked()
{
    static PrintingMessenger printing;
    // The static messenger lives as long as the program; it is put in place only when the variable
    // is set.
    if (qEnvironmentVariableIsSet("VELMORA_TEST_MESSAGES"))
        setMessenger(&printing);
}

}  // namespace velmora::shell
