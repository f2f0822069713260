#pragma once

#include <QString>

class QWidget;

namespace velmora::shell {

// What the program asks for when the user is to pick a file.
struct FileRequest {
    enum class Purpose { Open, Save };
    Purpose purpose = Purpose::Open;
    QString title;      // the dialog's caption
    QString suggested;  // a file name or path offered first (Save)
    QString filter;     // e.g. "CSV files (*.csv);;All files (*)"
};

// Every file the user picks goes through one chooser, so that tests can
// answer with a path instead of a person.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path picked, or empty when the user cancelled.
    virtual QString choose(const FileRequest& request, QWidget* parent) = 0;
};

// The chooser in use: the desktop's file dialog unless a test has put its own.
FileChooser& fileChooser();
// Puts a chooser in place (not owned); nullptr restores the file dialog.
void setFileChooser(FileChooser* chooser);

// Asks for a file to read; empty when the user cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter);
// Asks for a file to write, offering `suggested`; empty when the user
// cancelled. The dialog itself asks before an existing file is replaced.
QString chooseFileToSave(QWidget* parent, const QString& title, const QString& suggested,
                         const QString& filter);

}  // namespace velmora::shell
