/*
 * Formats and reads dates and month abbreviations with a fixed English (United States) locale,
 * built once, so day and month names never follow the machine's language.
 */
#include "domain/DateFormats.h"

#include <QLocale>

namespace velmora::domain {

namespace {
const QLocale& english()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

QString longDate(const QDate& date)
{
    return english().toString(date, QStringLiteral("dddd,MMMMdd,yyyy"));
}

QString shortDate(const QDate& date)
{
    return english().toString(date, QStringLiteral("dd-MMM-yy"));
}

int monthNumber(const QString& month)
{
    // The match ignores case, so "JUN" and "jun" both give 6.
    for (int i = 0; i < 12; ++i)
        if (month.compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString monthText(int month)
{
    // Any value outside 1 to 12, such as 0 from a failed monthNumber, gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : QString();
}

}  // namespace velmora::domain
