/*
 * Builds the display texts the reports share from stored fields as they come: the "as of" line,
 * player names, telephones, address lines and birthdays. Every function returns a text for any
 * input, falling back to blanks or to the raw parts instead of failing.
 */
#include "reports/ReportFormats.h"

#include <QStringBuilder>

#include "domain/DateFormats.h"

namespace velmora::reports {

QString asOfText(const QDate& today)
{
    return QStringLiteral("as of ") + domain::longDate(today);
}

// The formats below run for every record of a report: each builds its text
// in one piece from views of the stored texts.

QString rosterName(const QString& firstName, const QString& initial, const QString& lastName)
{
    // Each part is trimmed as a view, and the % chain builds the result in a single allocation.
    return QStringView(firstName).trimmed() % QLatin1Char(' ') % QStringView(initial).trimmed()
           % QLatin1Char(' ') % QStringView(lastName).trimmed();
}

QString telephoneText(const QString& stored)
{
    const QStringView s(stored);
    if (s.trimmed().isEmpty())
        return {};
    // For "5551234567" the pieces are "555", "123" and "4567", giving "(555) 123 - 4567". With
    // fewer than 10 characters the pieces shrink or overlap.
    return QLatin1Char('(') % s.left(3) % QLatin1String(") ") % s.mid(3, 3) % QLatin1String(" - ")
           % s.right(4);
}

namespace {
// A line made only of the separators of an empty city line.
QString blankIfOnlyComma(const QString& line)
{
    // An empty city and state give ", " (plus blanks when the zip is empty), which trims to ",".
    // That line is then shown as " ".
    return QStringView(line).trimmed() == QLatin1String(",") ? QStringLiteral(" ") : line;
}
}  // namespace

AddressLines addressLines(const QString& address1, const QString& address2, const QString& city,
                          const QString& state, const QString& zipCode, CityLine form)
{
    const QString cityLine =
        form == CityLine::WithZipCode
            ? QString(city % QLatin1String(", ") % state % QLatin1Char(' ') % zipCode)
            : QString(city % QLatin1String(", ") % state);

    AddressLines lines;
    lines.a = address1;
    // When the second address line is blank, the city line moves up to line B and line C is a
    // single blank.
    if (QStringView(address2).trimmed().isEmpty()) {
        lines.b = blankIfOnlyComma(cityLine);
        lines.c = QStringLiteral(" ");
    } else {
        lines.b = blankIfOnlyComma(address2);
        lines.c = blankIfOnlyComma(cityLine);
    }
    return lines;
}

QString birthdayText(const QString& day, const QString& month, const QString& year)
{
    if (month.trimmed().isEmpty())
        return QStringLiteral(" ");
    bool dayOk = false;
    bool yearOk = false;
    const int d = day.trimmed().toInt(&dayOk);
    const int y = year.trimmed().toInt(&yearOk);
    // A day or year that is not a number, or any day-month-year that QDate rejects, falls back to
    // the trimmed parts joined by dashes. For example "31", "Feb", "1960" gives "31-Feb-1960".
    const QDate date(y, domain::monthNumber(month.trimmed()), d);
    if (!dayOk || !yearOk || !date.isValid())
        return day.trimmed() + QLatin1Char('-') + month.trimmed() + QLatin1Char('-') + year.trimmed();
    return domain::longDate(date);
}

}  // namespace velmora::reports
