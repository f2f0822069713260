#pragma once

#include <QVariant>
#include <QtGlobal>

namespace velmora::store {

// Stored counts and innings pitched, as every reader of the statistics
// tables takes them. None of these functions fails.

// A stored count ("07", 7, true) as a whole number; 0 for a null value, an
// empty text and text that is not a number.
qint32 countValue(const QVariant& value);

// Innings pitched as whole innings and the thirds (outs) beyond them. Sums
// of innings and thirds carry every three thirds into a whole inning.
struct InningsPitched {
    qint64 whole = 0;
    qint64 thirds = 0;  // 0, 1 or 2 once carried

    // Three outs to the inning: 28 outs are 9 innings and 1 third.
    static InningsPitched fromOuts(qint64 outs);
    // Whole innings and thirds summed apart (5 and 2 thirds plus 3 and 2
    // thirds are 8 and 4 thirds), carried: 9 and 1 third.
    static InningsPitched carried(qint64 wholeInnings, qint64 thirds);
    qint64 outs() const { return 3 * whole + thirds; }
    bool operator==(const InningsPitched&) const = default;
};

}  // namespace velmora::store
