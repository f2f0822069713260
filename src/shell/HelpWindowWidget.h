#pragma once

#include "shell/HelpTexts.h"
#include "shell/OverScreenWindow.h"

class QListWidget;
class QPushButton;

namespace velmora::shell {

// One help window: a borderless window with the help text in its lists, the
// picture of its subject, and "Close Help" as the only way out. While it is
// open the screen beneath (over) is disabled; closing it, by whatever way,
// hands control back to that screen.
class HelpWindowWidget : public OverScreenWindow {
    Q_OBJECT
public:
    explicit HelpWindowWidget(const HelpText& text, QWidget* over = nullptr);

    QListWidget* list1() const { return m_list1; }
    QListWidget* list2() const { return m_list2; }
    QPushButton* closeButton() const { return m_close; }

private:
    QListWidget* makeList(const QString& objectName, const QString& subject,
                          const QStringList& lines);
    QWidget* makePicture(HelpPicture picture);

    QListWidget* m_list1 = nullptr;
    QListWidget* m_list2 = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace velmora::shell
