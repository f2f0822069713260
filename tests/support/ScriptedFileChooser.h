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
    // Filters the user picks, in order, for the requests that offer several
    // (none left: the one offered first stays).
    QList<QString> filters;
    QList<shell::FileRequest> asked;

    QString choose(shell::FileRequest& r, QWidget*) override
    {
        asked << r;
        if (r.selectedFilter.isEmpty())
            r.selectedFilter = r.filter.section(QStringLiteral(";;"), 0, 0);
        if (!filters.isEmpty())
            r.selectedFilter = filters.takeFirst();
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

}  // namespace velmora::test
