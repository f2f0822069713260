/*
 * Holds the roster entry rules without any widget state: the player name used as a key, the month
 * and position lists, the day list for a month and year, and the check of an entry. check looks at
 * the fields one at a time and returns the first problem it finds, so the order of its tests
 * decides which field the user is sent to.
 */
#include "screens/RosterRules.h"

namespace velmora::screens {

namespace {

// The length is only given for Length problems; Required and BirthYearRange keep 0.
RosterRules::Check fail(RosterRules::Problem problem, RosterRules::Field field, int length = 0)
{
    return {problem, field, length};
}

bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

}  // namespace

QString RosterRules::composePlayerName(const QString& lastName, const QString& firstName,
                                       const QString& initial)
{
    // "Lee", "Ann", "" gives "Lee, Ann ", with a trailing space when there is no initial.
    return lastName + QStringLiteral(", ") + firstName + QLatin1Char(' ') + initial;
}

const QStringList& RosterRules::monthNames()
{
    // Built once; the returned reference stays valid for the whole run.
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
    // Only divisibility by four is tested, so 1900 counts as a leap year. Text that is not a
    // number gives false.
    return numeric && year % 4 == 0;
}

QStringList RosterRules::daysOfMonth(const QString& month, const QString& yearText)
{
    static const QStringList thirtyOne{"Jan", "Mar", "May", "Jul", "Aug", "Oct", "Dec"};
    static const QStringList thirty{"Apr", "Jun", "Sep", "Nov"};
    int last = 0;
    // An empty or unknown month leaves last at 0, which gives an empty day list.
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

RosterRules::Check RosterRules::check(const Entry& e)
{
    if (blank(e.firstName))
        return fail(Problem::Required, Field::FirstName);
    if (blank(e.lastName))
        return fail(Problem::Required, Field::LastName);
    // A month is required only when a year is given, and a day only when a month is.
    if (blank(e.birthMonth) && !blank(e.birthYear))
        return fail(Problem::Required, Field::BirthMonth);
    if (blank(e.birthDay) && !blank(e.birthMonth))
        return fail(Problem::Required, Field::BirthDay);
    if (blank(e.mainPos))
        return fail(Problem::Required, Field::MainPos);
    // Untrimmed emptiness decides whether a zip is present, so "     " counts as one, trims to
    // size 0 and fails with 5.
    if (!e.zipCode.isEmpty() && e.zipCode.trimmed().size() != 5)
        return fail(Problem::Length, Field::ZipCode, 5);
    // A telephone is all three parts or nothing.
    if (!e.areaCode.isEmpty() || !e.prefix.isEmpty() || !e.extension.isEmpty()) {
        // Any non-empty part requires all three parts, with exact trimmed lengths of 3, 3 and 4.
        if (e.areaCode.trimmed().size() != 3)
            return fail(Problem::Length, Field::AreaCode, 3);
        if (e.prefix.trimmed().size() != 3)
            return fail(Problem::Length, Field::Prefix, 3);
        if (e.extension.trimmed().size() != 4)
            return fail(Problem::Length, Field::Extension, 4);
    }
    const QString year = e.birthYear.trimmed();
    if (!year.isEmpty() && year.size() != 4)
        return fail(Problem::Length, Field::BirthYear, 4);
    // The length test comes first, so a range failure is only reported for four-character years.
    if (!year.isEmpty()) {
        // A year that is not a number cannot lie within the range either.
        bool numeric = false;
        const int y = year.toInt(&numeric);
        if (!numeric || y < kFirstBirthYear || y > kLastBirthYear)
            return fail(Problem::BirthYearRange, Field::BirthYear);
    }
    // A default Check counts as passing.
    return {};
}

}  // namespace velmora::screens
