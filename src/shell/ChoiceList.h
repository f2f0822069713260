#pragma once

#include <QComboBox>

#include "shell/NumberTypeAhead.h"

namespace velmora::shell {

// A drop-down list of fixed entries (innings, figures, months, days,
// positions): as wide as its widest entry with the room of a figure on
// either side, in whatever font the user has chosen, so that no entry is
// ever shown cut.
//
// A list of two-digit figures can take numbers typed as numbers (see
// NumberTypeAhead): "4" chooses "04", "1" then "2" chooses "12". A number
// typed into the closed list chooses its entry as a choice from the list
// would (the activated signal); typed into the open list, it moves the
// list's highlight there, for Enter to take.
class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setNumberTyping(bool on);
    bool numberTyping() const { return m_numberTyping; }
    // The typing rule's interval and clock, for callers that must not wait.
    NumberTypeAhead& typeAhead() { return m_typeAhead; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QSize withRoom(QSize size) const;
    // The entry a digit key asks for (-1: none); true when the key was a
    // digit the list takes as a number.
    bool numberKey(const QKeyEvent* e, int* row);
    QStringList entries() const;

    bool m_numberTyping = false;
    NumberTypeAhead m_typeAhead;
};

}  // namespace velmora::shell
