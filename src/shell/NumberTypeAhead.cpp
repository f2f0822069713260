/*
 * Turns typed digits into list entries, using a pending first digit and the clock time it was
 * typed.
 */
#include "shell/NumberTypeAhead.h"

#include <QApplication>
#include <QElapsedTimer>

namespace velmora::shell {

NumberTypeAhead::NumberTypeAhead()
{
    setClock({});
}

void NumberTypeAhead::setClock(Clock clock)
{
    if (clock) {
        m_clock = std::move(clock);
        return;
    }
    // The default clock is one static timer, started on its first call and shared by every
    // instance. Only differences between readings are used.
    m_clock = [] {
        static QElapsedTimer started;
        if (!started.isValid())
            started.start();
        return started.elapsed();
    };
}

int NumberTypeAhead::interval() const
{
    return m_interval >= 0 ? m_interval : QApplication::keyboardInputInterval();
}

bool NumberTypeAhead::isDigit(const QString& keyText)
{
    return keyText.size() == 1 && keyText.at(0) >= QLatin1Char('0') && keyText.at(0) <= QLatin1Char('9');
}

void NumberTypeAhead::reset()
{
    m_pending.clear();
}

QString NumberTypeAhead::digitTyped(QChar digit, const QStringList& entries)
{
    if (!isDigit(QString(digit))) {
        reset();
        return {};
    }
    const qint64 now = m_clock();
    // Example with an interval of 400: "1" at 0 and "2" at 300 give "12" if listed. Otherwise the
    // "2" falls through and asks for "02".
    if (!m_pending.isEmpty() && now - m_typedAt <= interval()) {
        const QString pair = m_pending + digit;
        // Clearing the pending digit means a third digit never joins the pair.
        m_pending.clear();
        if (entries.contains(pair))
            return pair;
    }
    // A number begins: the digit on its own.
    m_pending = QString(digit);
    m_typedAt = now;
    const QString single = QLatin1Char('0') + digit;
    return entries.contains(single) ? single : QString();
}

}  // namespace velmora::shell
