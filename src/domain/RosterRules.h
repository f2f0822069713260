#pragma once

#include <QString>
#include <QStringList>

#include "domain/CheckResult.h"

namespace velmora::domain {

// The Roster screen's rules that need no window: the composed player name,
// the days offered for a birth month, and the checks of an entry with the
// order in which they are made.
class RosterRules {
public:
    // A check's outcome: its kind, the column of the player it is about
    // ("FirstName", ...; the telephone's part with it) and its message.
    using Check = CheckResult;

    // The texts of the boxes and lists the checks look at, as typed.
    struct Entry {
        QString firstName;
        QString lastName;
        QString birthYear;
        QString birthMonth;
        QString birthDay;
        QString mainPos;
        QString zipCode;
        QString areaCode;
        QString prefix;
        QString extension;
    };

    static constexpr int kFirstBirthYear = 1850;
    static constexpr int kLastBirthYear = 2050;

    // The Player column: "Last, First Initial", each part as typed. A player
    // without an initial keeps the blank before it, so "Lee, Ann " is how he
    // is stored and found.
    static QString composePlayerName(const QString& lastName, const QString& firstName,
                                     const QString& initial);

    // "Jan" .. "Dec".
    static const QStringList& monthNames();
    // The main positions in the order the list offers them.
    static const QStringList& mainPositions();

    // Whether the year box's text is a number divisible by four. An empty or
    // non-numeric text is not; there is no century exception, so 1900 is.
    // Shown for a birth year outside kFirstBirthYear .. kLastBirthYear.
    static QString birthYearRangeMessage();

    static bool isLeapBirthYear(const QString& yearText);
    // The day entries for a month: "01" up to "28", "29", "30" or "31";
    // empty for a text that is not a month name.
    static QStringList daysOfMonth(const QString& month, const QString& yearText);

    // The first check the entry fails, in the screen's order; ok() when it
    // passes them all. The initial is never required.
    static Check check(const Entry& entry);
};

}  // namespace velmora::domain
