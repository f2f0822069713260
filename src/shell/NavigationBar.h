#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace velmora::shell {

// The bar on the left of every data-entry screen: nine pictures with their
// captions, yellow on a blue band; a disabled entry shows grey. Only the
// pictures react to a click.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    static QString caption(int index);

    QToolButton* image(int index) const { return m_images[index]; }
    QLabel* label(int index) const { return m_labels[index]; }
    // Image and label of one index are enabled together.
    void setEntryEnabled(int index, bool enabled);
    bool isEntryEnabled(int index) const;

signals:
    void entryClicked(int index);

private:
    QToolButton* m_images[9] = {};
    QLabel* m_labels[9] = {};
};

}  // namespace velmora::shell
