#include "shell/Messenger.h"

#include <QApplication>
#include <QMessageBox>

namespace velmora::shell {

namespace {

class BoxMessenger : public Messenger {
public:
    MessageAnswer ask(const Message& m) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(m.title);
        box.setText(m.text);
        switch (m.icon) {
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
        }
        if (m.buttons == MessageButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
};

Messenger* g_current = nullptr;

}  // namespace

Messenger& messenger()
{
    static BoxMessenger box;
    return g_current ? *g_current : box;
}

void setMessenger(Messenger* m)
{
    g_current = m;
}

MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons)
{
    return messenger().ask({text, QStringLiteral("Velmora"), icon, buttons});
}

}  // namespace velmora::shell
