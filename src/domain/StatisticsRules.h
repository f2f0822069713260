#pragma once

#include <QString>
#include <QStringList>

#include "domain/CheckResult.h"

namespace velmora::domain {

// The outcome of a statistics screen's checks: the first failed check's
// message (exact text, information icon) and the column of the figure whose
// list gets the focus; ok() when every check passed.
using StatisticsCheck = CheckResult;

// What the Batting, Pitching and Fielding screens share that needs no
// window: the two-digit counts their lists offer and hold, and the rule for
// a number image dropped on one of those lists.
class StatisticsRules {
public:
    // The entries of a figure list: "00" (or the first) up to the last, two
    // digits each.
    static QStringList figureEntries(int last, int first = 0);
    // The number a list entry stands for: "07" is 7. Any text that is not
    // made of digits (a list without a choice) counts 0.
    static int count(const QString& entry);
    // The entry a dropped number image sets on a list of these entries: the
    // image's tag ("00" to "09") when the list holds it, else the list's
    // last entry when the tag lies beyond it (a "07" dropped on the thirds
    // "00" to "02" sets "02"). Empty when the tag is no number or the list
    // takes no such value: the drop is refused.
    static QString dropEntry(const QString& tag, const QStringList& entries);
    // A failed check of the line, about the figure of that column.
    static StatisticsCheck figureCheck(const QString& message, const QString& column);
    // The object name of a screen's figure list of that index.
    static QString figureListName(int figure);
};

}  // namespace velmora::domain
