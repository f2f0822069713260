#include "shell/ChoiceList.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace velmora::shell {

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent)
{
    // The size follows the entries and the font; a list filled later (the
    // days of a month) has room for two figures from the start.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(2);
}

QSize ChoiceList::withRoom(QSize size) const
{
    size.rwidth() += 2 * fontMetrics().horizontalAdvance(QLatin1Char('0'));
    return size;
}

QSize ChoiceList::sizeHint() const
{
    return withRoom(QComboBox::sizeHint());
}

QSize ChoiceList::minimumSizeHint() const
{
    return withRoom(QComboBox::minimumSizeHint());
}

void ChoiceList::setNumberTyping(bool on)
{
    if (on == m_numberTyping)
        return;
    m_numberTyping = on;
    m_typeAhead.reset();
    // Keys typed into the open list reach its view, not the list.
    if (on)
        view()->installEventFilter(this);
    else
        view()->removeEventFilter(this);
}

QStringList ChoiceList::entries() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

bool ChoiceList::numberKey(const QKeyEvent* e, int* row)
{
    // Only a digit typed as it is (a keypad digit too); with Ctrl or Alt the
    // key is a command, not a figure.
    if (!m_numberTyping || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        || !NumberTypeAhead::isDigit(e->text())) {
        return false;
    }
    const QString entry = m_typeAhead.digitTyped(e->text().at(0), entries());
    *row = entry.isEmpty() ? -1 : findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return true;
}

void ChoiceList::keyPressEvent(QKeyEvent* e)
{
    int row = -1;
    if (!numberKey(e, &row)) {
        // Any other key (an arrow, a letter; not Shift or Ctrl held down on
        // their own) ends a number being typed, and does what it did.
        const int key = e->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            m_typeAhead.reset();
        QComboBox::keyPressEvent(e);
        return;
    }
    e->accept();
    if (row < 0 || row == currentIndex())
        return;
    // As the list's own type-ahead does: chosen, and said so.
    setCurrentIndex(row);
    emit activated(row);
}

void ChoiceList::focusOutEvent(QFocusEvent* e)
{
    // A number is typed into one list: the next list starts afresh.
    m_typeAhead.reset();
    QComboBox::focusOutEvent(e);
}

bool ChoiceList::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == view() && e->type() == QEvent::KeyPress) {
        int row = -1;
        if (numberKey(static_cast<QKeyEvent*>(e), &row)) {
            if (row >= 0)
                view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

}  // namespace velmora::shell
