/*
 * Turns the site's generated HTML back into plain values for test checks, with regular expressions
 * instead of a parser. htmlUnescaped resolves character references, and htmlText strips tags and
 * then calls it. htmlTables walks table, section, row and cell matches and passes every caption
 * and cell through htmlText; htmlTable picks one of its tables by caption. htmlLinks and htmlIds
 * pull attribute values, and readText loads a page as UTF-8.
 */
#include "support/HtmlRead.h"

#include <QFile>
#include <QRegularExpression>

namespace velmora::test {

QString htmlUnescaped(const QString& text)
{
    QString out = text;
    // Numeric references are resolved first, one match at a time, and each search starts just
    // after the text put in. An empty first group means decimal and "x" means hexadecimal, so
    // "&#x41;" is read in base 16 as 0x41 and gives "A".
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = numeric.match(out, from)).hasMatch()) {
        bool ok = false;
        const uint code = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        // A number that does not parse leaves ch empty, so the reference is deleted. A code above
        // U+FFFF becomes a surrogate pair, and its ch.size() of 2 moves the search past both
        // halves.
        const QString ch = ok ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1) : QString();
        out.replace(m.capturedStart(), m.capturedLength(), ch);
        from = m.capturedStart() + ch.size();
    }
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&nbsp;"), QString(QChar(0xa0)));
    // &amp; is resolved last so that an escaped entity such as "&amp;lt;" ends as the text "&lt;"
    // and is not turned into "<".
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

QString htmlText(const QString& markup)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = markup;
    // Each tag becomes a blank, not nothing, so the text of neighbouring elements stays apart:
    // "<td>a</td><td>b</td>" gives " a  b ", and after simplified() it is "a b".
    text.replace(tags, QStringLiteral(" "));
    return htmlUnescaped(text).simplified();
}

QList<HtmlTableText> htmlTables(const QString& html)
{
    // Non-greedy patterns with DotMatchesEverythingOption let a table, section, row or cell span
    // lines and stop at the first closing tag. The \1 back-reference makes a section or cell end
    // with its own tag name.
    static const QRegularExpression table(QStringLiteral("<table[^>]*>(.*?)</table>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression caption(QStringLiteral("<caption>(.*?)</caption>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression section(QStringLiteral("<(thead|tbody|tfoot)>(.*?)</\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<(th|td)[^>]*>(.*?)</\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QList<HtmlTableText> out;
    for (auto t = table.globalMatch(html); t.hasNext();) {
        const QString body = t.next().captured(1);
        HtmlTableText read;
        // A table without a caption gets an empty caption, because htmlText of an empty capture is
        // empty.
        read.caption = htmlText(caption.match(body).captured(1));
        // Only rows inside thead, tbody or tfoot are read; a row placed straight in the table is
        // skipped.
        for (auto s = section.globalMatch(body); s.hasNext();) {
            const QRegularExpressionMatch sm = s.next();
            for (auto r = row.globalMatch(sm.captured(2)); r.hasNext();) {
                QStringList cells;
                for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
                    cells.append(htmlText(c.next().captured(2)));
                // Each thead row replaces the headings and each tfoot row replaces the footer, so
                // the last row of each is kept; tbody rows add up in order.
                if (sm.captured(1) == QLatin1String("thead"))
                    read.headings = cells;
                else if (sm.captured(1) == QLatin1String("tfoot"))
                    read.footer = cells;
                else
                    read.rows.append(cells);
            }
        }
        out.append(read);
    }
    return out;
}

HtmlTableText htmlTable(const QString& html, const QString& caption)
{
    // The first table whose simplified caption text equals the argument exactly is returned.
    for (const HtmlTableText& t : htmlTables(html))
        if (t.caption == caption)
            return t;
    return {};
}

QStringList htmlLinks(const QString& html)
{
    // Only double-quoted values that follow whitespace are found. A srcset value is returned
    // whole, with all its candidates.
    static const QRegularExpression link(QStringLiteral("\\s(href|src|srcset)=\"([^\"]*)\""));
    QStringList out;
    for (auto m = link.globalMatch(html); m.hasNext();)
        out.append(htmlUnescaped(m.next().captured(2)));
    return out;
}

QSet<QString> htmlIds(const QString& html)
{
    // The ids go into a set, so a repeated id appears once.
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]*)\""));
    QSet<QString> out;
    for (auto m = id.globalMatch(html); m.hasNext();)
        out.insert(htmlUnescaped(m.next().captured(1)));
    return out;
}

QString readText(const QString& path)
{
    QFile f(path);
    // An unreadable file and an empty one both give an empty string.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace velmora::test
