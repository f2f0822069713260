#include "screens/DateLists.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmora::screens {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys that type something (the ones that reach a box as a character);
// Tab only moves between controls.
bool typesSomething(const QKeyEvent* e)
{
    return !e->text().isEmpty() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab;
}

}  // namespace

DateLists::DateLists(QLineEdit* year, QComboBox* month, QComboBox* day, QWidget* afterDate, DaysRule days,
                     QObject* parent)
    : QObject(parent), m_year(year), m_month(month), m_day(day), m_afterDate(afterDate), m_days(std::move(days))
{
    m_year->installEventFilter(this);
    m_month->installEventFilter(this);
    connect(m_month, &QComboBox::activated, this, [this] { fillDays(); });
}

void DateLists::fillDays()
{
    // Filling a list chooses nothing, so it is never taken for an edit.
    m_day->setEnabled(true);
    m_day->clear();
    m_day->addItems(m_days(m_month->currentText(), m_year->text()));
    m_day->setCurrentIndex(-1);
}

bool DateLists::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (watched == m_year && typesSomething(key)) {
        // A new year calls for the month to be chosen again.
        m_month->setEnabled(true);
        m_month->setCurrentIndex(-1);
        return false;  // the digit rule filters the key itself
    }
    if (watched == m_month && !m_forwarding) {
        if (isEnter(key->key())) {
            (m_day->isEnabled() ? static_cast<QWidget*>(m_day) : m_afterDate)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (typesSomething(key)) {
            // A letter still picks its month; then, as for any other key,
            // the focus moves on.
            if (key->text().at(0).isLetter()) {
                m_forwarding = true;
                QCoreApplication::sendEvent(m_month, key);
                m_forwarding = false;
            }
            m_afterDate->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

}  // namespace velmora::screens
