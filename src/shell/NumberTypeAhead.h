#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace velmora::shell {

// Typing a number into a list of two-digit numbers ("00" .. "15"). A digit
// on its own means that number: "4" asks for "04". A second digit typed
// within the type-ahead interval completes a two-digit number: "1" then "2"
// asks for "12" (so "0" then "4" still asks for "04", as it always did).
// When the two digits name no entry, the second digit starts afresh on its
// own; after two digits, or once the interval has passed, the next digit
// starts afresh as well.
//
// The interval is the application's keyboard input interval unless one is
// set; the clock (milliseconds, only differences count) can be replaced, so
// that a caller can tell "within" from "after" without waiting.
class NumberTypeAhead {
public:
    using Clock = std::function<qint64()>;

    NumberTypeAhead();

    // The entry of `entries` a typed digit asks for; empty when it asks for
    // none (the list holds neither the two-digit number nor the digit on its
    // own). `digit` is '0' .. '9'; anything else asks for nothing and starts
    // the next digit afresh.
    QString digitTyped(QChar digit, const QStringList& entries);
    // The next digit starts afresh.
    void reset();

    // Milliseconds; negative: QApplication::keyboardInputInterval(), read at
    // every digit.
    void setInterval(int ms) { m_interval = ms; }
    int interval() const;
    void setClock(Clock clock);

    // Whether a key's text is one digit.
    static bool isDigit(const QString& keyText);

private:
    Clock m_clock;
    int m_interval = -1;
    QString m_pending;  // the first digit of a number being typed
    qint64 m_typedAt = 0;
};

}  // namespace velmora::shell
