#pragma once

#include <QString>

namespace velmora::reports {

// Where a printed report goes: lines of text placed at character columns
// of the printer font, page by page. The first page begins by itself.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // Ends the page and begins the next one.
    virtual void newPage() = 0;
    // Places text on the current line at print column `column` (the
    // column-th character column of Arial bold 8, as with a tabulator).
    virtual void printText(int column, const QString& text, qreal size, bool bold) = 0;
    // Ends the current line, empty or not.
    virtual void newLine() = 0;
    // Ends the document and hands it to the printer.
    virtual void endDoc() = 0;
    // True once the printer has failed; the print stops where it is.
    virtual bool failed() const { return false; }
};

}  // namespace velmora::reports
