/*
 * Parses and builds the fixed-position game text declared in the header. fromParts joins the parts
 * with separators at the positions isValid checks. date and time read the header's substring
 * accessors, turning digit runs into numbers with digitsValue and the month abbreviation with
 * monthNumber. dateValue and timeValue format those results, and are empty where parsing fails.
 */
#include "store/GameText.h"

namespace velmora::store {

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The number of a text of exactly `digits` decimal digits; -1 otherwise.
int digitsValue(const QString& text, int digits)
{
    // The exact length rules out signs, spaces and short fields, so "7" given for a two-digit day
    // yields -1 rather than 7.
    if (text.size() != digits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

}  // namespace

GameText GameText::fromParts(const QString& year, const QString& month, const QString& day,
                             const QString& hour, const QString& minute, const QString& ampm,
                             const QString& opponent)
{
    return GameText(year + QLatin1Char('-') + month + QLatin1Char('-') + day + QLatin1Char(',')
                    + hour + QLatin1Char(':') + minute + QLatin1Char(' ') + ampm
                    + QLatin1Char(',') + opponent);
}

int GameText::monthNumber(const QString& month)
{
    for (int i = 0; i < 12; ++i)
        if (month == QLatin1String(kMonths[i]))
            return i + 1;
    return 0;
}

bool GameText::isValid() const
{
    if (m_text.size() < kPrefixLength)
        return false;
    const auto at = [this](int position, char c) { return m_text.at(position - 1) == QLatin1Char(c); };
    // Positions are counted from 1, as in the header's layout: at(5, '-') checks index 4.
    if (!at(5, '-') || !at(9, '-') || !at(12, ',') || !at(15, ':') || !at(18, ' ') || !at(21, ','))
        return false;
    if (ampm() != QLatin1String("AM") && ampm() != QLatin1String("PM"))
        return false;
    // date and time repeat the digit and range checks, and QDate rejects days that do not exist,
    // such as Feb 30.
    return date().isValid() && time().isValid();
}

GameText GameText::withOpponent(const QString& opponent) const
{
    // left() takes what there is of a shorter text, so a text shorter than 21 characters keeps its
    // whole length before the new opponent.
    return GameText(prefix() + opponent);
}

QDate GameText::date() const
{
    if (m_text.size() < kPrefixLength)
        return {};
    const int y = digitsValue(year(), 4);
    const int m = monthNumber(month());
    const int d = digitsValue(day(), 2);
    if (y < 0 || m == 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

QTime GameText::time() const
{
    if (m_text.size() < kPrefixLength)
        return {};
    const int h = digitsValue(hour(), 2);
    const int m = digitsValue(minute(), 2);
    const QString half = ampm();
    if (h < 1 || h > 12 || m < 0 || m > 59
        || (half != QLatin1String("AM") && half != QLatin1String("PM")))
        return {};
    // h % 12 maps 12 to 0, so 12 AM gives 0 and 12 PM gives 12, while 07 PM gives 7 + 12 = 19.
    const int h24 = (h % 12) + (half == QLatin1String("PM") ? 12 : 0);
    return QTime(h24, m);
}

QString GameText::dateValue() const
{
    const QDate d = date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString GameText::timeValue() const
{
    const QTime t = time();
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

}  // namespace velmora::store
