/*
 * Builds one page of the league's site as a string. Each content method escapes its texts with
 * htmlEscaped and appends a fragment to m_body, so the calls' order is the order on the page.
 * raw() is the only method that appends markup unescaped. Tables are written through appendRow and
 * appendCell, which pick th or td and the num or text class per cell. finish() wraps the body in
 * the document head, the header with its navigation, main and the footer, and returns UTF-8.
 * siteStyleSheet supplies the CSS for the classes written here.
 */
#include "reports/HtmlPage.h"

namespace velmora::reports {

namespace {

// One navigation link; finish() marks the entry whose section equals the page's m_current with
// aria-current, so Section::None marks no entry.
struct NavEntry {
    HtmlPage::Section section;
    const char* text;
    const char* href;
};
// The order of this array is the order of the links in every page's navigation.
const NavEntry kNavigation[] = {
    {HtmlPage::Section::Home, "Home", "index.html"},
    {HtmlPage::Section::Standings, "Standings", "standings.html"},
    {HtmlPage::Section::Schedule, "Schedule and results", "schedule.html"},
    {HtmlPage::Section::Teams, "Teams", "teams.html"},
    {HtmlPage::Section::Leaders, "Leaders", "leaders.html"},
};

// A cell without an href is escaped text only; with one, both the address and the text are escaped
// inside an anchor.
void appendCell(QString& out, const HtmlCell& c)
{
    if (c.href.isEmpty()) {
        out += htmlEscaped(c.text);
        return;
    }
    out += QLatin1String("<a href=\"");
    out += htmlEscaped(c.href);
    out += QLatin1String("\">");
    out += htmlEscaped(c.text);
    out += QLatin1String("</a>");
}

// A row of a table; a page of a season game by game has thousands, so it
// is built by appending pieces.
void appendRow(QString& out, const QList<HtmlCell>& cells, const HtmlTable& t)
{
    out += QLatin1String("<tr>");
    for (int i = 0; i < cells.size(); ++i) {
        const HtmlCell& c = cells.at(i);
        // A cell is a figure if it says so or its column does; numeric.value(i, false) makes
        // columns past the end of the list text.
        const bool number = c.number || t.numeric.value(i, false);
        // With rowHeader at -1 no index matches, so every cell becomes td.
        const bool heading = i == t.rowHeader;
        // Example: in a wide table a cell "Smith" in a text column gets td class="text", while a
        // figure gets no class because the figures style right-aligns every td; in a narrow table
        // only figures are marked, with class="num".
        out += heading ? QLatin1String("<th scope=\"row\"") : QLatin1String("<td");
        // In a table of figures the figures are the rule: only its few
        // text cells say so.
        if (t.wide ? !number && !heading : number)
            out += t.wide ? QLatin1String(" class=\"text\"") : QLatin1String(" class=\"num\"");
        out += QLatin1Char('>');
        appendCell(out, c);
        out += heading ? QLatin1String("</th>") : QLatin1String("</td>");
    }
    // Each row ends with a newline, which table() chops off again for the footer row.
    out += QLatin1String("</tr>\n");
}

}  // namespace

// A first pass looks for any character to replace and returns the text itself if there is none, so
// no new string is built. Otherwise a second pass builds the result, e.g. "A&B" becomes "A&amp;B",
// a tab stays and U+0001 becomes a space.
QString htmlEscaped(const QString& text)
{
    // Most texts (figures, plain names) need nothing.
    bool plain = true;
    // This test must match the cases the switch below changes, or a text that needs replacing
    // would be returned as it is.
    for (const QChar c : text)
        if (c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('"')
            || c == QLatin1Char('\'') || (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t'))) {
            plain = false;
            break;
        }
    if (plain)
        return text;
    QString out;
    // The extra 16 leave room for a few references before the string has to grow.
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        // Both quote characters are replaced, so the result can also stand inside a double-quoted
        // attribute such as href or alt.
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            // Control characters have no place in a page.
            if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

// The body starts empty; nothing is written until finish().
HtmlPage::HtmlPage(const QString& league, const QString& title, Section current)
    : m_league(league), m_title(title), m_current(current)
{
}

void HtmlPage::heading1(const QString& text)
{
    m_body += QStringLiteral("<h1>%1</h1>\n").arg(htmlEscaped(text));
}

void HtmlPage::heading2(const QString& text, const QString& id)
{
    // An empty id writes a plain h2; otherwise the id is escaped as an attribute value.
    if (id.isEmpty())
        m_body += QStringLiteral("<h2>%1</h2>\n").arg(htmlEscaped(text));
    else
        m_body += QStringLiteral("<h2 id=\"%1\">%2</h2>\n").arg(htmlEscaped(id), htmlEscaped(text));
}

void HtmlPage::paragraph(const QString& text)
{
    m_body += QStringLiteral("<p>%1</p>\n").arg(htmlEscaped(text));
}

void HtmlPage::paragraphWithLink(const QString& text, const QString& linkText, const QString& href)
{
    // The text is placed directly before the anchor, so any space between them must be part of
    // text.
    m_body += QStringLiteral("<p>%1<a href=\"%2\">%3</a></p>\n")
                  .arg(htmlEscaped(text), htmlEscaped(href), htmlEscaped(linkText));
}

void HtmlPage::linkList(const QList<QPair<QString, QString>>& textAndHref)
{
    // An empty list writes nothing rather than an empty ul. Seven or more entries get the contents
    // class, six or fewer do not.
    if (textAndHref.isEmpty())
        return;
    // A long list (the categories of the leaders) takes columns where there
    // is room.
    m_body += textAndHref.size() > 6 ? QStringLiteral("<ul class=\"links contents\">\n")
                                     : QStringLiteral("<ul class=\"links\">\n");
    for (const auto& [text, href] : textAndHref)
        m_body += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                      .arg(htmlEscaped(href), htmlEscaped(text));
    m_body += QStringLiteral("</ul>\n");
}

void HtmlPage::table(const HtmlTable& t)
{
    // The table is built in a local string and appended to the body in one step.
    QString out;
    // A wide table scrolls inside its own box on a narrow screen; the box
    // takes the keyboard's focus so that it can be scrolled without a mouse.
    if (t.wide)
        out += QStringLiteral("<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-label=\"%1\">\n")
                   .arg(htmlEscaped(t.caption));
    out += t.wide ? QStringLiteral("<table class=\"figures\">\n") : QStringLiteral("<table>\n");
    out += QStringLiteral("<caption>%1</caption>\n").arg(htmlEscaped(t.caption));
    out += QStringLiteral("<thead><tr>");
    for (int i = 0; i < t.headings.size(); ++i) {
        // Heading cells of numeric columns get class num in every table, wide or not.
        const QString cls = t.numeric.value(i, false) ? QStringLiteral(" class=\"num\"") : QString();
        out += QStringLiteral("<th scope=\"col\"%1>%2</th>").arg(cls, htmlEscaped(t.headings.at(i)));
    }
    out += QStringLiteral("</tr></thead>\n");
    out += QStringLiteral("<tbody>\n");
    // Each row's cells are matched to columns by index only, so a short row simply has fewer
    // cells.
    for (const QList<HtmlCell>& row : t.rows)
        appendRow(out, row, t);
    out += QStringLiteral("</tbody>\n");
    if (!t.footer.isEmpty()) {
        out += QLatin1String("<tfoot>");
        appendRow(out, t.footer, t);
        // Removes appendRow's newline so that </tfoot> follows </tr> directly.
        out.chop(1);
        out += QLatin1String("</tfoot>\n");
    }
    out += QStringLiteral("</table>\n");
    if (t.wide)
        out += QStringLiteral("</div>\n");
    m_body += out;
}

void HtmlPage::chart(const QString& widePath, const QString& narrowPath, const QString& alt)
{
    // The narrow picture is chosen at widths of 600px or less, the same breakpoint as the style
    // sheet's phone rules; the wide one is the img that is used otherwise.
    m_body += QStringLiteral("<figure class=\"chart\">\n<picture>\n"
                             "<source media=\"(max-width: 600px)\" srcset=\"%1\">\n"
                             "<img src=\"%2\" alt=\"%3\">\n</picture>\n</figure>\n")
                  .arg(htmlEscaped(narrowPath), htmlEscaped(widePath), htmlEscaped(alt));
}

void HtmlPage::picture(const QString& path, const QString& alt)
{
    m_body += QStringLiteral("<figure class=\"chart small\">\n<img src=\"%1\" alt=\"%2\">\n</figure>\n")
                  .arg(htmlEscaped(path), htmlEscaped(alt));
}

void HtmlPage::raw(const QString& markup)
{
    // Appended exactly as given: nothing here escapes or checks it.
    m_body += markup;
}

// const, so it can be called more than once; the extra 2048 reserved characters cover the fixed
// head, header and footer.
QByteArray HtmlPage::finish(const QString& footer) const
{
    QString out;
    out.reserve(m_body.size() + 2048);
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                          "<meta name=\"generator\" content=\"Velmora\">\n");
    out += QStringLiteral("<title>%1 - %2</title>\n").arg(htmlEscaped(m_title), htmlEscaped(m_league));
    out += QStringLiteral("<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n"
                          "<a class=\"skip\" href=\"#main\">Skip to the content</a>\n<header>\n");
    out += QStringLiteral("<p class=\"league\"><a href=\"index.html\">%1</a></p>\n")
               .arg(htmlEscaped(m_league));
    out += QStringLiteral("<nav aria-label=\"Site\">\n<ul>\n");
    // The navigation's texts and addresses are fixed literals and are written unescaped.
    for (const NavEntry& e : kNavigation) {
        const QString current =
            e.section == m_current ? QStringLiteral(" aria-current=\"page\"") : QString();
        out += QStringLiteral("<li><a href=\"%1\"%2>%3</a></li>\n")
                   .arg(QLatin1String(e.href), current, QLatin1String(e.text));
    }
    out += QStringLiteral("</ul>\n</nav>\n</header>\n<main id=\"main\">\n");
    out += m_body;
    out += QStringLiteral("</main>\n<footer>\n<p>%1</p>\n</footer>\n</body>\n</html>\n")
               .arg(htmlEscaped(footer));
    // UTF-8 matches the charset declared in the head.
    return out.toUtf8();
}

QByteArray siteStyleSheet()
{
    // The pages link this sheet as style.css beside them; its classes num, text, figures, scroll,
    // links, contents, chart and small are the ones this file writes.
    return QByteArrayLiteral(R"css(/* The league's pages: plain, readable on a phone and on paper. */
*, *::before, *::after { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0;
  font-family: system-ui, -apple-system, "Segoe UI", Roboto, Arial, sans-serif;
  font-size: 1rem;
  line-height: 1.45;
  color: #1a1a1a;
  background: #ffffff;
}
a { color: #0b4f8a; }
a:visited { color: #5a2d82; }
a:focus, .scroll:focus { outline: 3px solid #b35c00; outline-offset: 2px; }
.skip { position: absolute; left: -10000px; top: 0; }
.skip:focus { left: 0.5rem; top: 0.5rem; background: #ffffff; padding: 0.5rem; z-index: 1; }
header { background: #12355b; color: #ffffff; padding: 0.75rem 1rem 0.5rem; }
header a, header a:visited { color: #ffffff; }
.league { margin: 0 0 0.4rem; font-size: 1.35rem; font-weight: bold; }
.league a { text-decoration: none; }
nav ul { list-style: none; margin: 0; padding: 0; display: flex; flex-wrap: wrap; gap: 0.25rem 1.1rem; }
nav a { display: inline-block; padding: 0.3rem 0; }
nav a[aria-current="page"] { font-weight: bold; text-decoration-thickness: 3px; }
main { padding: 0.5rem 1rem 1.5rem; max-width: 78rem; }
h1 { font-size: 1.6rem; margin: 0.8rem 0 0.6rem; }
h2 { font-size: 1.25rem; margin: 1.6rem 0 0.5rem; }
table { border-collapse: collapse; margin: 0.5rem 0 1.25rem; }
caption { text-align: left; font-weight: bold; padding: 0.3rem 0; }
th, td { padding: 0.3rem 0.6rem; border-bottom: 1px solid #c8c8c8; text-align: left; vertical-align: top; }
thead th { border-bottom: 2px solid #4a4a4a; white-space: nowrap; }
tbody tr:nth-child(even) { background: #f2f5f8; }
tfoot th, tfoot td { border-top: 2px solid #4a4a4a; font-weight: bold; }
table.figures tbody th { white-space: nowrap; }
.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
.scroll { overflow-x: auto; max-width: 100%; margin: 0.5rem 0 1.25rem; }
.scroll table { margin: 0; }
table.figures th, table.figures td { padding: 0.25rem 0.45rem; font-size: 0.92rem; }
table.figures td { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.figures td.text { text-align: left; white-space: normal; }
.chart { margin: 1rem 0 1.5rem; }
.chart img { display: block; width: 100%; max-width: 60rem; height: auto; border: 1px solid #c8c8c8; }
.chart.small img { max-width: 28rem; }
ul.links { padding-left: 1.2rem; }
ul.links li { margin: 0.25rem 0; }
ul.contents { columns: 13rem auto; column-gap: 2rem; }
ul.contents li { break-inside: avoid; }
footer { border-top: 1px solid #c8c8c8; padding: 0.5rem 1rem; color: #3d3d3d; font-size: 0.9rem; }
@media (max-width: 600px) {
  main { padding: 0.25rem 0.6rem 1rem; }
  h1 { font-size: 1.35rem; }
  th, td { padding: 0.3rem 0.4rem; }
  table { width: 100%; }
  .scroll table { width: auto; }
}
@media print {
  body { font-size: 10pt; color: #000000; }
  header { background: none; color: #000000; padding: 0; }
  header a, header a:visited, a, a:visited { color: #000000; text-decoration: none; }
  nav, .skip { display: none; }
  main { padding: 0; max-width: none; }
  .scroll { overflow: visible; }
  table.figures th, table.figures td { font-size: 8pt; padding: 1pt 3pt; }
  tbody tr:nth-child(even) { background: none; }
  thead { display: table-header-group; }
  tr, .chart { break-inside: avoid; page-break-inside: avoid; }
  h2 { break-after: avoid; page-break-after: avoid; }
  /* A chart's note stays with it, and with its heading. */
  p:has(+ .chart) { break-after: avoid; page-break-after: avoid; }
  .chart img { max-width: 100%; border: none; }
}
)css");
}

}  // namespace velmora::reports
