#pragma once

#include <QList>

#include "shell/Messenger.h"

namespace velmora::test {

// Answers the program's questions from a script and keeps every message
// shown. Installs itself while it lives.
class ScriptedMessenger : public shell::Messenger {
public:
    ScriptedMessenger() { shell::setMessenger(this); }
    ~ScriptedMessenger() override { shell::setMessenger(nullptr); }

    // Answers for the next Yes/No questions, in order; a question with no
    // answer left is answered No.
    QList<shell::MessageAnswer> answers;
    QList<shell::Message> shown;

    shell::MessageAnswer ask(const shell::Message& m) override
    {
        shown << m;
        if (m.buttons == shell::MessageButtons::Ok)
            return shell::MessageAnswer::Ok;
        return answers.isEmpty() ? shell::MessageAnswer::No : answers.takeFirst();
    }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); }
};

}  // namespace velmora::test
