#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "store/PublicRecords.h"
#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::reports {

// Games as an iCalendar file (RFC 5545) that calendar programs import:
// one event per game with the two teams, the field as its place, home or
// visitors, and the score in its description once the game is played.
// Every event's UID is made from the league, the game's date and time and
// the two teams, so a calendar that imports the file again updates its
// events instead of adding them twice.
struct CalendarOptions {
    QString league;
    // The league's time zone; an invalid zone gives floating times (the
    // local time wherever the calendar is).
    QTimeZone zone;
    // DTSTAMP of every event: when the file was made. Now, unless set.
    QDateTime stamp;
    // How long a game is taken to last: the league's innings at 20 minutes
    // each (9 innings, 3 hours).
    int leagueInnings = 9;
};

// The schedule of one team (its own rows of the league's games), or with an
// empty team the league's whole schedule with each game once. The rows are
// those of store::PublicRecords::games, in their order.
QByteArray calendarText(const QList<store::PublicRecords::Game>& rows, const QString& team,
                        const CalendarOptions& options);

// The UID of a game: the same for both rows of the game and whichever
// team's file it is in.
QString gameUid(const QString& league, const QDate& date, const QTime& time, const QString& team,
                const QString& opponent);

// A text value escaped for iCalendar: backslash, semicolon and comma
// behind a backslash, each line break as "\n".
QString calendarEscaped(const QString& text);

// One content line folded as RFC 5545 asks: no line longer than 75 octets
// (without its CRLF), continued on the next line after a blank, never
// inside a UTF-8 character. Ends with CRLF.
QByteArray foldedLine(const QString& line);

// Writes a team's calendar (or, with an empty team, the league's) of the
// stored schedule into the file at path, whole or not at all. On failure
// returns false with the reason in *error and leaves the file as it was.
bool writeCalendarFile(const store::Database& db, const QString& league, const QString& team,
                       const QTimeZone& zone, const QString& path, QString* error = nullptr);

}  // namespace velmora::reports
