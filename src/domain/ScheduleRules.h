#pragma once

#include <QString>
#include <QStringList>

#include "domain/CheckResult.h"
#include "store/ScheduleTable.h"

namespace velmora::domain {

// The Schedule screen's rules that need no window: the entries of its
// fixed lists, the days offered for a month, and the checks of a new game
// with the order in which they are made.
class ScheduleRules {
public:
    // A check's outcome: its kind, the column of the game it is about
    // ("Opponent", "Year", ...) and its message.
    using Check = CheckResult;

    // The texts of the boxes and lists of a new game, as typed or chosen.
    struct Entry {
        QString opponent;
        QString field;
        QString year;
        QString month;
        QString day;
        QString hour;
        QString minute;
        QString ampm;
        QString homeVisitors;
    };

    static constexpr int kFirstYear = 1850;
    static constexpr int kLastYear = 2050;
    // Runs of a game are "00" to "50".
    static constexpr int kMostRuns = 50;

    // "01" .. "12", "00" .. "59", "AM" and "PM", "Home" and "Visitors".
    static const QStringList& hours();
    static const QStringList& minutes();
    static const QStringList& halvesOfDay();
    static const QStringList& sides();

    // The day entries of a month: "01" up to "28", "29", "30" or "31". A
    // game's date is a real calendar date (it is stored as one and games
    // are sorted and printed by it), so February has 29 days in the leap
    // years of the calendar: 1996 and 2000, but not 1900. While the year is
    // empty or no number, February offers 28 days. Empty for a text that is
    // not a month name.
    static QStringList daysOfMonth(const QString& month, const QString& yearText);

    // The first check the entry fails, in the screen's order; ok() when it
    // passes them all. A blank is a text that is empty after trimming.
    static Check check(const Entry& entry);

    // "Game year must be between" and the range, shown for YearRange.
    static QString yearRangeMessage();
    // The message of a new game whose time is taken ("Team has previously
    // scheduled game for this time." ...); empty for Conflict::None.
    static QString conflictMessage(store::ScheduleTable::Conflict conflict);
};

}  // namespace velmora::domain
