#pragma once

#include <QList>

#include "shell/FileChooser.h"

namespace velmora::test {

// Answers the program's file dialogs from a script and keeps every request.
// Installs itself while it lives.
class ScriptedFileChooser : public shell::FileChooser {
public:
    ScriptedFileChooser() { shell::setFileChooser(this); }
    ~ScriptedFileChooser() override { shell::setFileChooser(nullptr); }

    // Paths to answer with, in order; a request with none left is cancelled.
    QList<QString> answers;
    QList<shell::FileRequest> asked;

    QString choose(const shell::FileRequest& r, QWidget*) override
    {
        asked << r;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

}  // namespace velmora::test
