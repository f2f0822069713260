#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace velmora::store {

// The text that names a game in the Game column of tbSchedule, tbBatting,
// tbPitching and tbFielding: the game's date and time at fixed positions,
// then the name of the row's opponent, as in
//   1997-Jun-15,07:30 PM,Tigers
// Characters 1 to 4 are the year, 6 to 8 the month "Jan" .. "Dec", 10 and 11
// the day, 13 and 14 the hour "01" .. "12", 16 and 17 the minute, 19 and 20
// "AM" or "PM"; the first 21 characters (up to the second comma) are the
// date-and-time prefix that the two rows of one game share.
class GameText {
public:
    static constexpr int kPrefixLength = 21;

    GameText() = default;
    // A game text as stored. Any text is taken; isValid() tells whether it
    // has the layout above.
    explicit GameText(const QString& text) : m_text(text) {}

    // Built from the texts of the date and time lists and the opponent's
    // name, each as chosen (year four digits, month "Jan" .. "Dec", day,
    // hour and minute two digits, "AM" or "PM").
    static GameText fromParts(const QString& year, const QString& month, const QString& day,
                              const QString& hour, const QString& minute, const QString& ampm,
                              const QString& opponent);

    const QString& text() const { return m_text; }
    bool operator==(const GameText& other) const { return m_text == other.m_text; }

    // Whether the prefix has the fixed layout and names a real date and a
    // time of day (the opponent may be any text, also an empty one).
    bool isValid() const;

    // The first 21 characters: date, time and the second comma.
    QString prefix() const { return m_text.left(kPrefixLength); }
    // Characters 13 to 20, the time as reports show it: "07:30 PM".
    QString timeText() const { return m_text.mid(12, 8); }
    // Everything behind the prefix: the row's opponent.
    QString opponent() const { return m_text.mid(kPrefixLength); }

    QString year() const { return m_text.mid(0, 4); }
    QString month() const { return m_text.mid(5, 3); }
    QString day() const { return m_text.mid(9, 2); }
    QString hour() const { return m_text.mid(12, 2); }
    QString minute() const { return m_text.mid(15, 2); }
    QString ampm() const { return m_text.mid(18, 2); }

    // The same game seen with another opponent: the prefix kept, the name
    // behind it replaced. Renaming a team rewrites its opponents' rows so;
    // the mirror row of a game is the game text with the team's own name.
    GameText withOpponent(const QString& opponent) const;

    // The game's calendar date, from the four-digit year; invalid when the
    // text is not a game text.
    QDate date() const;
    // The game's time of day (12 AM is midnight, 12 PM noon); invalid when
    // the text is not a game text.
    QTime time() const;
    // The values the Date and Time columns hold: "yyyy-MM-dd" and
    // "HH:mm:ss"; empty when the text is not a game text.
    QString dateValue() const;
    QString timeValue() const;

    // "Jan" .. "Dec" to 1 .. 12; 0 for any other text.
    static int monthNumber(const QString& month);

private:
    QString m_text;
};

}  // namespace velmora::store
