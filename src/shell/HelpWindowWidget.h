#pragma once

#include <QWidget>

#include "shell/HelpTexts.h"

class QListWidget;
class QPushButton;

namespace velmora::shell {

// One help window: a borderless window with the help text in its lists, the
// picture of its subject, and "Close Help" as the only way out. While it is
// open the current data-entry screen is disabled by openHelpWindow; closing
// it, by whatever way, hands control back to that screen.
class HelpWindowWidget : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindowWidget(const HelpText& text, QWidget* parent = nullptr);

    QListWidget* list1() const { return m_list1; }
    QListWidget* list2() const { return m_list2; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* makeList(const QString& objectName, const QString& subject,
                          const QStringList& lines);
    QWidget* makePicture(HelpPicture picture);
    void returnToScreen();

    QListWidget* m_list1 = nullptr;
    QListWidget* m_list2 = nullptr;
    QPushButton* m_close = nullptr;
    bool m_returned = false;
};

}  // namespace velmora::shell
