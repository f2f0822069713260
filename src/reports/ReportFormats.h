#pragma once

#include <QDate>
#include <QString>

namespace velmora::reports {

// Value formats the reports share. Each takes the stored texts as they are
// (untrimmed, possibly empty) and never fails.

// "as of " followed by the date in the program's long date form.
QString asOfText(const QDate& today);

// The name a report shows for a player: first name, initial and last name,
// each trimmed, joined by single blanks; without an initial the two blanks
// stay, so John Smith reads "John  Smith".
QString rosterName(const QString& firstName, const QString& initial, const QString& lastName);

// A stored telephone as "(555) 123 - 4567": the first three characters,
// characters four to six and the last four. Empty when the stored text is
// blank; a short text is cut and pieced the same way, without a check.
QString telephoneText(const QString& stored);

// The three address lines of a detail report. Line A is the first address
// line; lines B and C are the second address line and the city line, or the
// city line and " " when there is no second line. A city line without any
// of its parts shows " " instead of a lone comma.
struct AddressLines {
    QString a;
    QString b;
    QString c;
};
enum class CityLine { WithZipCode, WithoutZipCode };
AddressLines addressLines(const QString& address1, const QString& address2, const QString& city,
                          const QString& state, const QString& zipCode,
                          CityLine form = CityLine::WithZipCode);

// A player's birthday in the long date form, from the stored day, month
// text ("Mar") and four-digit year. " " when no month is stored. When the
// parts do not make a date (31-Feb, a missing day or year) the parts are
// shown as stored, "31-Feb-1960", so the user can see what to correct.
QString birthdayText(const QString& day, const QString& month, const QString& year);

}  // namespace velmora::reports
