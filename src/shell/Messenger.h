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
    // The button Enter presses in a Yes/No question: No where Yes destroys
    // data (a delete that takes the records under it along).
    MessageAnswer defaultAnswer = MessageAnswer::Yes;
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

// Shows a message with the title "Velmora" and returns the answer. Once
// messages are silenced it shows nothing and answers Ok, or No to a question.
MessageAnswer showMessage(const QString& text, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok,
                          MessageAnswer defaultAnswer = MessageAnswer::Yes);

// The program is ending: no further message is shown.
void silenceMessages();
bool messagesSilenced();

// The message box of a message, as the program shows it: a window of its
// own over the active window, in the application's colours, so that no
// window's style sheet or colour choice reaches it. Owned by the caller.
QWidget* makeMessageBox(const Message& message);

// Tests that run the program itself set VELMORA_TEST_MESSAGES: every
// message is then written to standard output, one line each ("Velmora
// message: " followed by the text with its line breaks as "\n"), and
// answered Ok, or No to a question, without a box. Does nothing when the
// variable is not set.
void useTestMessengerIfAsked();

}  // namespace velmora::shell
