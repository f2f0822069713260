/*
 * Holds the Roster screen's rules that need no window: it builds the player name from its three
 * parts, lists the birth days for a month name and year text, and checks an entry box by box.
 * check stops at the first test that fails and returns it as a CheckResult naming the column,
 * adding the telephone's part when one of its three boxes is wrong. daysOfMonth asks
 * isLeapBirthYear only for February.
 */
#include "domain/RosterRules.h"

namespace velmora::domain {

namespace {
// The column that holds the telephone's three parts.
const QString kTelephone = QStringLiteral("Telephone");

bool blank(const QString& s)
{
    // A text of spaces only counts as blank, so " " fails a required check.
    return s.trimmed().isEmpty();
}

}  // namespace

QString RosterRules::composePlayerName(const QString& lastName, const QString& firstName,
                                       const QString& initial)
{
    return lastName + QStringLiteral(", ") + firstName + QLatin1Char(' ') + initial;
}

const QStringList& RosterRules::monthNames()
{
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return months;
}

const QStringList& RosterRules::mainPositions()
{
    static const QStringList positions{
        "Pitcher",     "Catcher",      "1st Base",    "2nd Base",          "3rd Base",
        "Shortstop",   "Left Field",   "Left Center", "Center Field",      "Right Center",
        "Right Field", "Rover",        "Designated Hitter", "Manager",     "Coach",
        "Other"};
    return positions;
}

bool RosterRules::isLeapBirthYear(const QString& yearText)
{
    bool numeric = false;
    const int year = yearText.trimmed().toInt(&numeric);
    // A failed toInt gives 0, which divides by four, so numeric must be tested too; "2100" passes
    // as a leap year.
    return numeric && year % 4 == 0;
}

QStringList RosterRules::daysOfMonth(const QString& month, const QString& yearText)
{
    static const QStringList thirtyOne{"Jan", "Mar", "May", "Jul", "Aug", "Oct", "Dec"};
    static const QStringList thirty{"Apr", "Jun", "Sep", "Nov"};
    // last stays 0 for any text that is not one of the exact month names (the lookup is
    // case-sensitive, so "feb" fails), and the loop then adds no day.
    int last = 0;
    if (thirtyOne.contains(month))
        last = 31;
    else if (thirty.contains(month))
        last = 30;
    else if (month == QLatin1String("Feb"))
        last = isLeapBirthYear(yearText) ? 29 : 28;
    QStringList days;
    for (int d = 1; d <= last; ++d)
        days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    return days;
}

QString RosterRules::birthYearRangeMessage()
{
    return QStringLiteral("Birth year must be between\nthe years 1850 and 2050 ....");
}

RosterRules::Check RosterRules::check(const Entry& e)
{
    if (blank(e.firstName))
        return CheckResult::required(QStringLiteral("FirstName"));
    if (blank(e.lastName))
        return CheckResult::required(QStringLiteral("LastName"));
    // A month is required only once a year is typed, and a day only once a month is chosen, so a
    // wholly blank birth date passes.
    if (blank(e.birthMonth) && !blank(e.birthYear))
        return CheckResult::required(QStringLiteral("BirthMonth"));
    if (blank(e.birthDay) && !blank(e.birthMonth))
        return CheckResult::required(QStringLiteral("BirthDay"));
    if (blank(e.mainPos))
        return CheckResult::required(QStringLiteral("MainPos"));
    // The emptiness test is on the untrimmed text: a zip of spaces is not empty, trims to size 0
    // and fails the length of 5.
    if (!e.zipCode.isEmpty() && e.zipCode.trimmed().size() != 5)
        return CheckResult::length(QStringLiteral("ZipCode"), 5);
    // A telephone is all three parts or nothing.
    if (!e.areaCode.isEmpty() || !e.prefix.isEmpty() || !e.extension.isEmpty()) {
        if (e.areaCode.trimmed().size() != 3)
            return CheckResult::length(kTelephone, 3).ofPart(QStringLiteral("AreaCode"));
        if (e.prefix.trimmed().size() != 3)
            return CheckResult::length(kTelephone, 3).ofPart(QStringLiteral("Prefix"));
        if (e.extension.trimmed().size() != 4)
            return CheckResult::length(kTelephone, 4).ofPart(QStringLiteral("Extension"));
    }
    const QString year = e.birthYear.trimmed();
    // "97" fails the length of 4 before the range is looked at; "1849" has four characters and
    // fails the range.
    if (!year.isEmpty() && year.size() != 4)
        return CheckResult::length(QStringLiteral("BirthYear"), 4);
    if (!year.isEmpty()) {
        // A year that is not a number cannot lie within the range either.
        bool numeric = false;
        const int y = year.toInt(&numeric);
        // Both ends are included: 1850 and 2050 pass.
        if (!numeric || y < kFirstBirthYear || y > kLastBirthYear)
            return CheckResult::range(QStringLiteral("BirthYear"), birthYearRangeMessage());
    }
    // An empty result stands for an entry that passes every check.
    return {};
}

}  // namespace velmora::domain
