#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora::test {

// Reads back what the published pages hold, for checks: the tables with
// their caption, headings and cells as text (tags dropped, character
// references resolved), the addresses the page links to and the ids it
// gives. Made for the site's own regular markup, not for any HTML.
struct HtmlTableText {
    QString caption;
    QStringList headings;
    QList<QStringList> rows;  // the body's rows
    QStringList footer;       // the tfoot row, if any
};

QString htmlUnescaped(const QString& text);
// The text of a piece of markup: tags dropped, references resolved,
// blanks collapsed.
QString htmlText(const QString& markup);
QList<HtmlTableText> htmlTables(const QString& html);
// The table with this caption; an empty one (no headings) when none has it.
HtmlTableText htmlTable(const QString& html, const QString& caption);
// Every href, src and srcset value, resolved.
QStringList htmlLinks(const QString& html);
QSet<QString> htmlIds(const QString& html);

// Reads a file of the site as UTF-8 text; empty when it cannot be read.
QString readText(const QString& path);

}  // namespace velmora::test
