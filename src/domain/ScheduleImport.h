#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/ScheduleTable.h"
#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::domain {

// Games put on the schedule of one league from a CSV file, each checked as
// the Schedule screen checks a game typed by hand and stored as the screen
// stores it (the team's row and, against a team of the league, the
// opponent's row). A plain class: the command-line tool uses it without
// any window.
//
// The file is read as CsvRecords reads it (comma, semicolon or tab found
// from the header line; UTF-8, UTF-16 with its byte order mark, or
// Windows-1252). Its first line names its columns, in any order and letter
// case (empty columns at its end are left out):
//   Date            1997-06-15, 1997-Jun-15, or the user's short date form
//                   (6/15/1997 or 6/15/97 in the United States)
//   Time            07:30 PM, 7:30 pm, 7 PM, 19:30, or the user's short
//                   time form
//   Team            a team of the league
//   Opponent        a team of the league, or any other name (one row only)
//   Field           a field of the league
//   HomeOrVisitors  H, V, Home or Visitors: the team's side
//   RunsFor         optional: the team's runs, 0 to 50 (empty: not played)
//   RunsAgainst     optional: the opponent's runs, 0 to 50
// A column of any other name refuses the whole file.
//
// A game listed from both teams' sides (a row whose team, opponent, side
// and runs are an earlier row's seen from the other side, at the same date,
// time and field) is one game: the second row is its other side, stored
// with the first, not a clash.
class ScheduleImport {
public:
    // A row that passed every check, ready to store.
    struct Row {
        int line = 0;
        store::ScheduleTable::NewGame game;
    };
    // A row that failed a check: the file's line and why.
    struct Refusal {
        int line = 0;
        QString reason;
    };
    // A row that lists an accepted row's game from the other team's side.
    struct Mirror {
        int line = 0;
        int gameLine = 0;  // the line of the row stored for the game
    };
    struct Check {
        // Set when the file as a whole cannot be read (no header, an
        // unknown or missing column, a quoting or text fault); no row is
        // then given.
        QString error;
        QList<Row> accepted;
        QList<Mirror> mirrored;
        QList<Refusal> refused;
        // Progress said stop: the rows are not all checked.
        bool cancelled = false;
        bool ok() const { return error.isEmpty() && !cancelled; }
    };

    // Told before each row is checked or stored (done rows of total) and
    // once at the end (total of total); returning false cancels.
    using Progress = std::function<bool(int done, int total)>;

    // The column names, as the header line writes them.
    static const QStringList& requiredColumns();
    static const QStringList& optionalColumns();

    // Checks every row of the file's text for the league, in the file's
    // order. A row is refused for, in this order: a field count unlike the
    // header's (fields beyond it that are empty are left out); a blank Team;
    // the Schedule screen's required, length and year checks (messages as
    // the screen shows them, after the column's name); a date, time or side
    // it cannot read; a day the month does not have; a team or field that is
    // not the league's; the team as its own opponent; an opponent name the
    // screen would not take; runs that are not 0 to 50; an earlier row's
    // game from the other side that differs in its field, side or runs; the
    // team, the opponent or the field already busy at that date and time, in
    // the stored games (the screen's own checks) or in a row accepted
    // earlier in the file. Dates and times are read in the forms above, the
    // user's being those of `locale`. Reads only.
    static Check check(const store::Database& db, const QString& league, const QByteArray& csv,
                       const Progress& progress = {}, const QLocale& locale = QLocale::system());
    // The same for a file; a file that cannot be read is Check::error.
    static Check checkFile(const store::Database& db, const QString& league, const QString& path,
                           const Progress& progress = {}, const QLocale& locale = QLocale::system());
    struct Outcome {
        store::StoreResult result;  // success when every row was stored
        bool cancelled = false;
        int stored = 0;             // games stored: all rows, or none
        int failedLine = 0;         // the row whose write failed, when one did
        bool ok() const { return result.ok(); }
    };
    // Stores every row in one unit of work: all of them or, when a write
    // fails, a row's time has been taken since the check, or progress
    // cancels, none. The checks of a row's time run again against what is
    // stored by then, earlier rows of the import included.
    static Outcome store(store::Database& db, const QList<Row>& rows, const Progress& progress = {});

    // "1 game imported." / "12 games imported."
    static QString doneMessage(int games);
};

}  // namespace velmora::domain
