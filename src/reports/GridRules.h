#pragma once

#include <QString>
#include <QStringList>

namespace velmora::reports {

class ReportGrid;

// Which grid-height rule a report follows: the three-selector statistics
// reports start their grid lower on the window and so cap it sooner.
enum class HeightRule {
    Standard,        // up to 30 rows: rows * 192 + 192 twips, else 5800
    ThreeSelectors,  // up to 26 rows: rows * 192 + 192 twips, else 5000
};

// The grid's height in twips after a fill of the given number of rows.
int gridHeightTwips(int rows, HeightRule rule);

// Twips (1/1440 inch) to pixels at a device's dots per inch, rounded.
int twipsToPixels(int twips, qreal dotsPerInch);

// Cuts a notes text into the pieces of about 55 characters that a report
// shows one per row. length is the stored length of the text; a piece is cut
// at the first space once it is longer than 55 characters (so it is at least
// 56 long and ends with that space) or at the end of the text. A text
// without such a space comes out as one piece. Line breaks are ordinary
// characters here.
QStringList notePieces(int length, const QString& text);

// How each piece of a notes text becomes a grid row.
enum class NoteStyle {
    ValueColumn,     // " " TAB piece: under the "     Notes" label
    TeamSchedule,    // a "   " row first, then " " + piece
    TeamRecord,      // " " + piece
    StatisticsLine,  // "       " + piece, then a "  " row after the last piece
};

// Appends the notes text to the grid, one row per piece, in the report's
// style. Nothing is appended for a length of 0.
void addNoteLines(ReportGrid& grid, int length, const QString& text, NoteStyle style);

}  // namespace velmora::reports
