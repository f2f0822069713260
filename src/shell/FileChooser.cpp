/*
 * Routes every open, save and folder request through one FileChooser: the desktop dialogs by
 * default, or one installed with setFileChooser. Each chooseX helper builds a FileRequest with its
 * purpose and passes it by reference, so a chooser can write back the selected filter, which
 * chooseFileToSave copies out to its caller.
 */
#include "shell/FileChooser.h"

#include <QFileDialog>

namespace velmora::shell {

namespace {

class DialogChooser : public FileChooser {
public:
    // Open and Folder use the static QFileDialog helpers. A save request gets a dialog built by
    // hand, so that a default suffix and a starting filter can be set on it.
    QString choose(FileRequest& r, QWidget* parent) override
    {
        if (r.purpose == FileRequest::Purpose::Folder)
            return QFileDialog::getExistingDirectory(parent, r.title, r.suggested);
        if (r.purpose == FileRequest::Purpose::Open)
            return QFileDialog::getOpenFileName(parent, r.title, r.suggested, r.filter,
                                                &r.selectedFilter);
        if (r.purpose == FileRequest::Purpose::Folder)
            return QFileDialog::getExistingDirectory(parent, r.title, r.suggested);
        QFileDialog dialog(parent, r.title, r.suggested, r.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!r.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(r.defaultSuffix);
        if (!r.selectedFilter.isEmpty())
            dialog.selectNameFilter(r.selectedFilter);
        // On Cancel, or with nothing selected, the result is empty and r.selectedFilter keeps the
        // value it came in with.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        r.selectedFilter = dialog.selectedNameFilter();
        return dialog.selectedFiles().first();
    }
};

// Not owned: whoever calls setFileChooser keeps the chooser alive until it is replaced or cleared
// with nullptr.
FileChooser* g_chooser = nullptr;

}  // namespace

FileChooser& fileChooser()
{
    static DialogChooser dialog;
    return g_chooser ? *g_chooser : dialog;
}

void setFileChooser(FileChooser* chooser)
{
    g_chooser = chooser;
}

QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& filter)
{
    FileRequest r{FileRequest::Purpose::Open, title, QString(), filter, QString(), QString()};
    return fileChooser().choose(r, parent);
}

QString chooseFileToSave(QWidget* parent, const QString& title, const QString& suggested,
                         const QString& filter, QString* selectedFilter,
                         const QString& defaultSuffix)
{
    // The caller's filter is copied in when a pointer is given and copied back after the choice,
    // also after a cancel, when it comes back as it went in.
    FileRequest r{FileRequest::Purpose::Save, title, suggested, filter,
                  selectedFilter ? *selectedFilter : QString(), defaultSuffix};
    const QString path = fileChooser().choose(r, parent);
    if (selectedFilter)
        *selectedFilter = r.selectedFilter;
    return path;
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    FileRequest r{FileRequest::Purpose::Folder, title, start, QString(), QString(), QString()};
    return fileChooser().choose(r, parent);
}

}  // namespace velmora::shell
