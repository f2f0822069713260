/*
 * Applies per-control key rules through an event filter. KeyRule::attach installs the filter on
 * the control, and also on a combo box's line edit or a plain-text box. Each key press runs the
 * optional beforeKey callback, then a branch by Kind: notes refuse Tab and line breaks, names
 * refuse three characters, plain boxes move on with Enter, and digit boxes follow DigitKeyFilter.
 * An accepted digit is resent to the box under m_forwarding, so the filter lets it through before
 * the focus moves.
 */
#include "shell/KeyFilters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velmora::shell {

namespace {
bool isEnter(int key)
{
    // Counts both the main Return key and the keypad Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Moves the focus from a box that keeps Tab for itself to the next (or the
// previous) control that takes focus by Tab, as Ctrl+Tab does in Qt's text
// boxes.
void leaveBox(QWidget* box, bool forward)
{
    // Walks the focus chain from the box and stops if the chain runs out or comes back to the box.
    // It skips widgets that are disabled, hidden, in another window or that hand focus to a proxy.
    QWidget* w = box;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == box)
            return;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
            && w->window() == box->window() && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
}  // namespace

DigitKeyOutcome DigitKeyFilter(int key, const QString& keyText, int currentLength, int length)
{
    DigitKeyOutcome out;
    // Backspace leaves both flags false, so it reaches the box and the focus stays.
    if (key == Qt::Key_Backspace)
        return out;
    if (isEnter(key)) {
        out.swallow = true;
        out.moveFocus = true;
        return out;
    }
    // Only a single character from 0 to 9 counts as a digit: "5" passes, while "a" or an empty
    // text is swallowed.
    const bool digit = keyText.size() == 1 && keyText.at(0) >= '0' && keyText.at(0) <= '9';
    out.swallow = !digit;
    // Set for any key but Backspace and Enter, including a swallowed non-digit. With length 4 and
    // 3 characters already typed, the focus moves on.
    out.moveFocus = currentLength == length - 1;
    return out;
}

bool isNameBoxRefused(const QString& keyText)
{
    return keyText == "~" || keyText == "-" || keyText == "'";
}

bool isNotesBoxRefused(int key, const QString& keyText)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || isEnter(key) || keyText == "\n"
           || keyText == "\r" || keyText == "\t";
}

// Parented to the control, so the rule is deleted along with it.
KeyRule::KeyRule(QWidget* control, Kind kind, QWidget* next, int length)
    : QObject(control), m_control(control), m_kind(kind), m_next(next), m_length(length)
{
}

KeyRule* KeyRule::attach(QWidget* control, Kind kind, QWidget* next, int length)
{
    auto* rule = new KeyRule(control, kind, next, length);
    control->installEventFilter(rule);
    // An editable combo box receives keys in its line edit, so the filter watches that too.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(rule);
    if (auto* notes = qobject_cast<QPlainTextEdit*>(control)) {
        // With tabChangesFocus false, Tab arrives as a key press, which handle refuses or turns
        // into leaveBox.
        notes->setTabChangesFocus(false);
        notes->installEventFilter(rule);
    }
    return rule;
}

bool KeyRule::eventFilter(QObject* watched, QEvent* event)
{
    // While handle resends a digit, this filter sees the same event again; m_forwarding lets it
    // through to the box.
    if (event->type() != QEvent::KeyPress || m_forwarding)
        return false;
    return handle(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
}

bool KeyRule::handle(QWidget* target, QKeyEvent* e)
{
    // Runs before any decision, so even refused keys trigger it.
    if (beforeKey)
        beforeKey();
    const int key = e->key();
    auto moveOn = [this] {
        if (m_next)
            m_next->setFocus(Qt::OtherFocusReason);
    };

    switch (m_kind) {
    case Kind::Notes:
        // Ctrl+Tab moves forward; Backtab or Shift moves back. Returning true keeps the key out of
        // the box.
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier)) {
            leaveBox(m_control, key == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
            return true;
        }
        return isNotesBoxRefused(key, e->text());
    case Kind::Name:
        if (isNameBoxRefused(e->text()))
            return true;
        // Name boxes also get Plain's Enter handling.
        [[fallthrough]];
    case Kind::Plain:
        // Without m_next, Enter falls through to false and reaches the control.
        if (isEnter(key)) {
            if (m_next) {
                moveOn();
                return true;
            }
        }
        return false;
    case Kind::Digit: {
        auto* edit = qobject_cast<QLineEdit*>(m_control);
        // The current text length, or 0 when the control is not a line edit.
        const int len = edit ? int(edit->text().size()) : 0;
        const DigitKeyOutcome out = DigitKeyFilter(key, e->text(), len, m_length);
        if (key == Qt::Key_Backspace)
            return false;
        // Only keys that type a character count; cursor, modifier and
        // control keys (Tab, Delete, Escape) pass untouched.
        if (!isEnter(key) && (e->text().isEmpty() || !e->text().at(0).isPrint()))
            return false;
        if (!out.swallow) {
            // Let the box take the digit first, then move on.
            m_forwarding = true;
            // The same event goes straight to the box, so the digit is typed before moveOn. The
            // true return below stops the original delivery, so the digit is not typed twice.
            QCoreApplication::sendEvent(target, e);
            m_forwarding = false;
        }
        if (out.moveFocus)
            moveOn();
        return true;
    }
    }
    return false;
}

}  // namespace velmora::shell
