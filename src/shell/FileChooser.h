#pragma once

#include <QString>

class QWidget;

namespace velmora::shell {

// What the program asks for when the user is to pick a file.
struct FileRequest {
    enum class Purpose { Open, Save, Folder };
    Purpose purpose = Purpose::Open;
    QString title;      // the dialog's caption
    QString suggested;  // a file name or path offered first (Save), the folder to start in (Folder)
    QString filter;     // e.g. "CSV files (*.csv);;All files (*)"
    // The filter chosen first (empty: the first one), and on return the
    // one the user chose.
    QString selectedFilter;
    // Added by the dialog to a name typed without an extension ("csv").
    QString defaultSuffix;
};

// Every file the user picks goes through one chooser, so that tests can
// answer with a path instead of a person.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path picked, or empty when the user cancelled; the filter the
    // user chose goes into request.selectedFilter.
    virtual QString choose(FileRequest& request, QWidget* parent) = 0;
};

// The chooser in use: the desktop's file dialog unless a test has put its own.
FileChooser& fileChooser();
// Puts a chooser in place (not owned); nullptr restores the file dialog.
void setFileChooser(FileChooser* chooser);

// Asks for a file to read; empty when the user cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter);
// Asks for a file to write, offering `suggested`; empty when the user
// cancelled. The dialog itself asks before an existing file is replaced.
// With selectedFilter, the filter offered first and, on return, the one
// chosen; a name typed without an extension gets defaultSuffix, if any.
QString chooseFileToSave(QWidget* parent, const QString& title, const QString& suggested,
                         const QString& filter, QString* selectedFilter = nullptr,
                         const QString& defaultSuffix = QString());
// Asks for a folder, starting in `start`; empty when the user cancelled.
QString chooseFolder(QWidget* parent, const QString& title, const QString& start);

}  // namespace velmora::shell
