#pragma once

#include <QDate>
#include <QString>

namespace velmora::domain {

// The program's long date form, "dddd,MMMMdd,yyyy" with English day and
// month names whatever the machine's locale: Sunday,June15,1997.
QString longDate(const QDate& date);
// The short form "dd-MMM-yy": 15-Jun-97.
QString shortDate(const QDate& date);
// English three-letter month "Jan".."Dec" to 1..12; 0 when not a month.
int monthNumber(const QString& month);
QString monthText(int month);

}  // namespace velmora::domain
