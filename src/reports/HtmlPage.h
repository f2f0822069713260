#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::reports {

// Text for HTML: & < > " and ' as character references, so that any name
// shows as typed and never as markup, in text and in attribute values.
QString htmlEscaped(const QString& text);

// A cell of a table on a web page: its text (escaped when written), a
// link where it has one (a relative address), and whether it holds a
// figure (right-aligned).
struct HtmlCell {
    HtmlCell() = default;
    HtmlCell(const QString& text, const QString& href = QString(), bool number = false)
        : text(text), href(href), number(number)
    {
    }

    QString text;
    QString href;
    bool number = false;
};

// A table with a caption and column headings; the cells of rowHeader are
// the rows' headings (th scope="row"). Figures stand right-aligned. A
// footer row (totals) is written into tfoot.
struct HtmlTable {
    QString caption;
    QStringList headings;
    QList<bool> numeric;  // per column; missing entries are text
    int rowHeader = 0;    // -1: no row headings
    QList<QList<HtmlCell>> rows;
    QList<HtmlCell> footer;
    // The class of the table: "wide" tables scroll sideways on a phone.
    bool wide = false;
};

// One page of the league's site: a valid HTML5 document with the site's
// style sheet, a header naming the league with the site's navigation, the
// page's main content and a footer. Every text given is escaped; only
// raw() takes markup, for the picture elements the site builds itself.
class HtmlPage {
public:
    // The navigation entries, the current one marked for screen readers.
    enum class Section { Home, Standings, Schedule, Teams, Leaders, None };

    HtmlPage(const QString& league, const QString& title, Section current);

    void heading1(const QString& text);
    void heading2(const QString& text, const QString& id = QString());
    void paragraph(const QString& text);
    // A paragraph of a text and a link, as "text <a>link</a>".
    void paragraphWithLink(const QString& text, const QString& linkText, const QString& href);
    // A list of links.
    void linkList(const QList<QPair<QString, QString>>& textAndHref);
    void table(const HtmlTable& table);
    // A chart: the wide picture, and the narrow one on a phone; alt is the
    // chart in words.
    void chart(const QString& widePath, const QString& narrowPath, const QString& alt);
    // A chart of one picture, as wide as a phone.
    void picture(const QString& path, const QString& alt);
    void raw(const QString& markup);

    // The whole document, with the footer's text (escaped).
    QByteArray finish(const QString& footer) const;

private:
    QString m_league;
    QString m_title;
    Section m_current;
    QString m_body;
};

// The site's style sheet: readable on a narrow phone screen (tables
// scroll sideways inside their box), and on paper (no navigation, black
// text, rows kept whole).
QByteArray siteStyleSheet();

}  // namespace velmora::reports
