#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace velmora::shell {

// What a digit box does with one key.
struct DigitKeyOutcome {
    bool swallow = false;    // the key does not reach the box
    bool moveFocus = false;  // the focus goes on to the next control
};

// The key rule of digit boxes: Backspace passes; Enter moves on; any other
// key that is not a digit is swallowed; and for every key but Backspace and
// Enter, a box already holding length - 1 characters hands the focus on (the
// accepted digit completes the box).
DigitKeyOutcome DigitKeyFilter(int key, const QString& keyText, int currentLength, int length);

// Keys the name boxes refuse: "~", "-" and the apostrophe. Only typing is
// refused: pasted text is kept as it is, and the store binds it safely.
bool isNameBoxRefused(const QString& keyText);
// Keys the notes box refuses: Tab, line feed and Enter. (Ctrl+Tab and
// Ctrl+Shift+Tab are not typed into it either: they move the focus on to the
// next or back to the previous control.)
bool isNotesBoxRefused(int key, const QString& keyText);

// Applies the program's key rules to one control.
class KeyRule : public QObject {
    Q_OBJECT
public:
    enum class Kind { Plain, Name, Digit, Notes };

    // next: where Enter (and a completed digit box) moves the focus; null
    // means Enter does nothing special.
    static KeyRule* attach(QWidget* control, Kind kind, QWidget* next, int length = 0);

    // Called for every key that reaches a control before the rule handles
    // it (the Roster screen's year box uses it).
    std::function<void()> beforeKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyRule(QWidget* control, Kind kind, QWidget* next, int length);
    bool handle(QWidget* target, QKeyEvent* e);

    QWidget* m_control;
    Kind m_kind;
    QWidget* m_next;
    int m_length;
    bool m_forwarding = false;
};

}  // namespace velmora::shell
