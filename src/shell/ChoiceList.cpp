#include "shell/ChoiceList.h"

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

}  // namespace velmora::shell
