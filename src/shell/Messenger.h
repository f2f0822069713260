#pragma once

#include <QString>

class QWidget;

namespace velmora::shell {

enum class MessageIcon { Information, Question, Stop };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

// Every question and message of the program goes through one messenger, so
// that tests can read the messages and answer the questions.
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual MessageAnswer ask(const Message& message) = 0;
};

// The messenger in use: a message box unless a test has put its own.
Messenger& messenger();
// Puts a messenger in place (not owned); nullptr restores the message box.
void setMessenger(Messenger* m);

// Shows a message with the title "Velmora" and returns the answer.
MessageAnswer showMessage(const QString& text, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok);

}  // namespace velmora::shell
