/*
 * Builds the Schedule screen's fixed lists as two-digit texts, the day list of a month, the check
 * of a new game entry and its fixed messages. The lists are made once, on first call, and shared
 * by reference; check stops at the first rule that fails, so its order decides which message the
 * user sees.
 */
#include "domain/ScheduleRules.h"

#include <QDate>

#include "store/GameText.h"

namespace velmora::domain {

namespace {

// Zero-padded numbers from first to last inclusive: (0, 3) gives "00", "01", "02", "03"; empty
// when first exceeds last.
QStringList twoDigits(int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}


}  // namespace

const QStringList& ScheduleRules::hours()
{
    // Built on the first call only; later calls return this same list.
    static const QStringList list = twoDigits(1, 12);
    return list;
}

const QStringList& ScheduleRules::minutes()
{
    static const QStringList list = twoDigits(0, 59);
    return list;
}

const QStringList& ScheduleRules::halvesOfDay()
{
    static const QStringList list{QStringLiteral("AM"), QStringLiteral("PM")};
    return list;
}

const QStringList& ScheduleRules::sides()
{
    static const QStringList list{QStringLiteral("Home"), QStringLiteral("Visitors")};
    return list;
}

QStringList ScheduleRules::daysOfMonth(const QString& month, const QString& yearText)
{
    // 0 means the text names no month, so no days are offered.
    const int m = store::GameText::monthNumber(month);
    if (m == 0)
        return {};
    bool numeric = false;
    const int year = yearText.trimmed().toInt(&numeric);
    // Any year without a 29 February serves while the year is not a number.
    const int y = numeric && year > 0 ? year : 1997;
    // Example: "Feb" with "1996" gives "01" to "29"; with "1900", "" or "abc" (read as 1997) it
    // gives "01" to "28".
    return twoDigits(1, QDate(y, m, 1).daysInMonth());
}

ScheduleRules::Check ScheduleRules::check(const Entry& e)
{
    // Blanks are checked in a fixed order, so an entry missing both opponent and year reports
    // Opponent.
    if (blank(e.opponent))
        return CheckResult::required(QStringLiteral("Opponent"));
    if (blank(e.field))
        return CheckResult::required(QStringLiteral("Field"));
    if (blank(e.year))
        return CheckResult::required(QStringLiteral("Year"));
    if (blank(e.month))
        return CheckResult::required(QStringLiteral("Month"));
    if (blank(e.day))
        return CheckResult::required(QStringLiteral("Day"));
    if (blank(e.hour))
        return CheckResult::required(QStringLiteral("Hour"));
    if (blank(e.minute))
        return CheckResult::required(QStringLiteral("Minute"));
    if (blank(e.ampm))
        return CheckResult::required(QStringLiteral("AmPm"));
    if (blank(e.homeVisitors))
        return CheckResult::required(QStringLiteral("HomeVisitors"));
    const QString year = e.year.trimmed();
    // Length is taken after trimming, so " 1997 " passes while "97" fails here before any range
    // check.
    if (year.size() != 4)
        return CheckResult::length(QStringLiteral("Year"), 4);
    // A year that is not a number cannot lie within the range either.
    bool numeric = false;
    const int y = year.toInt(&numeric);
    if (!numeric || y < kFirstYear || y > kLastYear)
        return CheckResult::range(QStringLiteral("Year"), yearRangeMessage());
    return {};
}

QString ScheduleRules::yearRangeMessage()
{
    return QStringLiteral("Game year must be between\nthe years 1850 and 2050 ....");
}

QString ScheduleRules::conflictMessage(store::ScheduleTable::Conflict conflict)
{
    using Conflict = store::ScheduleTable::Conflict;
    switch (conflict) {
    // None has no message and falls through to the empty return.
    case Conflict::None: break;
    case Conflict::Team:
        return QStringLiteral("Team has previously scheduled game for this time.\nCannot ADD to data base.");
    case Conflict::Opponent:
        return QStringLiteral("Opponent has previously scheduled game for this time.\nCannot ADD to data base.");
    case Conflict::Field:
        return QStringLiteral("Field has previously scheduled game for this time.\nCannot ADD to data base.");
    }
    return {};
}

}  // namespace velmora::domain
