#include "shell/FileChooser.h"

#include <QFileDialog>

namespace velmora::shell {

namespace {

class DialogChooser : public FileChooser {
public:
    QString choose(const FileRequest& r, QWidget* parent) override
    {
        if (r.purpose == FileRequest::Purpose::Save)
            return QFileDialog::getSaveFileName(parent, r.title, r.suggested, r.filter);
        return QFileDialog::getOpenFileName(parent, r.title, r.suggested, r.filter);
    }
};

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
    return fileChooser().choose({FileRequest::Purpose::Open, title, QString(), filter}, parent);
}

QString chooseFileToSave(QWidget* parent, const QString& title, const QString& suggested,
                         const QString& filter)
{
    return fileChooser().choose({FileRequest::Purpose::Save, title, suggested, filter}, parent);
}

}  // namespace velmora::shell
