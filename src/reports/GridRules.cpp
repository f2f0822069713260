#include "reports/GridRules.h"

#include <QtMath>

#include "reports/ReportGrid.h"

namespace velmora::reports {

int gridHeightTwips(int rows, HeightRule rule)
{
    const int limit = rule == HeightRule::ThreeSelectors ? 26 : 30;
    const int cap = rule == HeightRule::ThreeSelectors ? 5000 : 5800;
    return rows <= limit ? rows * 192 + 192 : cap;
}

int twipsToPixels(int twips, qreal dotsPerInch)
{
    return qRound(twips * dotsPerInch / 1440.0);
}

QStringList notePieces(int length, const QString& text)
{
    QStringList pieces;
    length = qMin(length, int(text.size()));
    // Positions count from 1 as the cutting rule is told; counter is the
    // length of the piece up to and including position i.
    int start = 1;
    int counter = 1;
    for (int i = 1; i <= length; ++i) {
        if (i == length || (text.at(i - 1) == QLatin1Char(' ') && counter > 55)) {
            pieces.append(text.mid(start - 1, i - start + 1));
            start = i + 1;
            counter = 0;
        }
        ++counter;
    }
    return pieces;
}

// Pieces go in as whole cells: a tab typed into the notes must not move
// the rest of the piece into another column.
void addNoteLines(ReportGrid& grid, int length, const QString& text, NoteStyle style)
{
    const QStringList pieces = notePieces(length, text);
    if (pieces.isEmpty())
        return;
    switch (style) {
    case NoteStyle::ValueColumn:
        for (const QString& p : pieces)
            grid.addRow({QStringLiteral(" "), p});
        break;
    case NoteStyle::TeamSchedule:
        grid.addRow({QStringLiteral("   ")});
        for (const QString& p : pieces)
            grid.addRow({QLatin1Char(' ') + p});
        break;
    case NoteStyle::TeamRecord:
        for (const QString& p : pieces)
            grid.addRow({QLatin1Char(' ') + p});
        break;
    case NoteStyle::StatisticsLine:
        for (const QString& p : pieces)
            grid.addRow({QStringLiteral("       ") + p});
        grid.addRow({QStringLiteral("  ")});
        break;
    }
}

}  // namespace velmora::reports
