#pragma once

#include <QList>
#include <QString>

#include "reports/ReportPrinter.h"

namespace velmora::reports {

// Keeps every printed line instead of printing it, for checks of the page
// layout and for tests.
class CapturePrinter : public ReportPrinter {
public:
    struct Text {
        int column = 0;
        QString text;
        qreal size = 8;
        bool bold = false;
    };
    struct Line {
        int page = 1;
        QList<Text> texts;  // empty for an empty line

        // The text placed at a print column, or a null text when none.
        QString textAt(int column) const;
    };

    void newPage() override;
    void printText(int column, const QString& text, qreal size, bool bold) override;
    void newLine() override;
    void endDoc() override;

    const QList<Line>& lines() const { return m_lines; }
    // Lines of one page (pages count from 1).
    QList<Line> page(int number) const;
    int pageCount() const { return m_page; }
    int newPageCount() const { return m_newPages; }
    bool ended() const { return m_ended; }
    // Nothing at all reached the printer.
    bool isEmpty() const { return m_lines.isEmpty() && m_current.texts.isEmpty() && !m_ended; }
    void clear();

private:
    QList<Line> m_lines;
    Line m_current;
    int m_page = 1;
    int m_newPages = 0;
    bool m_ended = false;
};

}  // namespace velmora::reports
