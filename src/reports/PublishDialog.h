#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::reports {

// Reports, "Publish Web Pages..." (frmPublish): the league's web pages
// written into a folder. The user picks a league that has games and a
// folder (typed, or chosen with "Browse..." through the program's file
// chooser); "Publish" writes the site with its progress and a Cancel
// button, and says where the pages are, why they could not be written, or
// that the folder was left as it was. The folder last published into is
// remembered and offered again.
class PublishDialog : public QDialog {
    Q_OBJECT
public:
    explicit PublishDialog(QWidget* parent = nullptr);

    // Makes the window over the current screen, shows it and returns it; it
    // deletes itself when closed and the screen becomes active again.
    static PublishDialog* open(QWidget* over);

    // The date the pages are as of: today unless set.
    void setToday(const QDate& date) { m_today = date; }
    bool choose(const QString& league);
    void setFolder(const QString& folder);

private:
    void browse();
    void publish();
    void refresh();

    QComboBox* m_league = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_publish = nullptr;
    QPushButton* m_cancel = nullptr;
    QDate m_today;
};

}  // namespace velmora::reports
