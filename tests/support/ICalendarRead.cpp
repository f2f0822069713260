/*
 * Parses iCalendar bytes in three passes and records each deviation as a message instead of
 * stopping. First the bytes are cut at LF into physical lines, which are checked for CRLF, length
 * and stray CR. These are then decoded and unfolded into logical lines. Each logical line is split
 * by parseLine and placed on a stack of open components that BEGIN and END push and pop. Finished
 * top-level components become calendars, which requireProperties then checks recursively;
 * CalendarStore keeps the events of imported reads keyed by UID.
 */
#include "support/ICalendarRead.h"

namespace velmora::test {

namespace {

// Splits "NAME;P1=V1;P2=\"V;2\":value" at the first colon outside quotes.
bool parseLine(const QString& line, CalendarProperty& out)
{
    // Quotes are tracked so that a colon inside a quoted parameter value does not end the name
    // part.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted) {
            colon = i;
            break;
        }
    }
    // A line with no colon, or with the colon first (an empty name), is not a content line.
    if (colon <= 0)
        return false;
    const QStringList head = line.left(colon).split(QLatin1Char(';'));
    // Names and parameter names are upper-cased so that lookups by "UID" or "DTSTART" match
    // whatever case the file used. Values keep their case and escapes.
    out.name = head.first().toUpper();
    out.value = line.mid(colon + 1);
    for (qsizetype i = 1; i < head.size(); ++i) {
        const qsizetype eq = head.at(i).indexOf(QLatin1Char('='));
        // A parameter without "=", or with nothing before it, rejects the whole line.
        if (eq <= 0)
            return false;
        out.parameters.insert(head.at(i).left(eq).toUpper(), head.at(i).mid(eq + 1));
    }
    return !out.name.isEmpty();
}

// Checks a component and, recursively, all its children, and adds "NAME without PROP" for each
// missing required property. Components of any other name need nothing.
void requireProperties(const CalendarComponent& c, QStringList& errors)
{
    QStringList required;
    if (c.name == QLatin1String("VCALENDAR"))
        required = {"VERSION", "PRODID"};
    else if (c.name == QLatin1String("VEVENT"))
        required = {"UID", "DTSTAMP", "DTSTART"};
    else if (c.name == QLatin1String("VTIMEZONE"))
        required = {"TZID"};
    else if (c.name == QLatin1String("STANDARD") || c.name == QLatin1String("DAYLIGHT"))
        required = {"DTSTART", "TZOFFSETFROM", "TZOFFSETTO"};
    for (const QString& r : required)
        if (!c.property(r))
            errors << QStringLiteral("%1 without %2").arg(c.name, r);
    for (const CalendarComponent& child : c.children)
        requireProperties(child, errors);
}

}  // namespace

// A linear search for the first match. The name must be upper case, because parseLine stores names
// that way.
const CalendarProperty* CalendarComponent::property(const QString& name) const
{
    for (const CalendarProperty& p : properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

QString CalendarComponent::value(const QString& name) const
{
    const CalendarProperty* p = property(name);
    return p ? p->value : QString();
}

QString CalendarComponent::text(const QString& name) const
{
    return calendarUnescaped(value(name));
}

// Only the first calendar's direct VEVENT children are returned; events in later calendars or
// nested deeper are left out.
QList<CalendarComponent> CalendarRead::events() const
{
    QList<CalendarComponent> out;
    if (calendars.isEmpty())
        return out;
    for (const CalendarComponent& c : calendars.first().children)
        if (c.name == QLatin1String("VEVENT"))
            out.append(c);
    return out;
}

// A backslash followed by n or N becomes a newline, and a backslash before any other character
// yields that character, so "\," gives ",". A backslash at the very end is kept.
QString calendarUnescaped(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            out += n == QLatin1Char('n') || n == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : n;
        } else {
            out += c;
        }
    }
    return out;
}

CalendarRead readCalendar(const QByteArray& bytes)
{
    CalendarRead read;
    // Physical lines: each must end with CRLF and hold at most 75 octets.
    QList<QByteArray> physical;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Splitting at LF instead of CRLF lets a bare LF be reported while the line is still read.
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0) {
            read.errors << QStringLiteral("the last line does not end with CRLF");
            physical.append(bytes.mid(start));
            break;
        }
        // lf == start means an empty line with no CR before its LF. Line numbers are 1-based,
        // counted from the lines kept so far.
        if (lf == start || bytes.at(lf - 1) != '\r')
            read.errors << QStringLiteral("line %1 ends with a bare LF").arg(physical.size() + 1);
        // The length excludes the CR, so 75 octets of content followed by CRLF still pass.
        const QByteArray line = bytes.mid(start, lf - start - (lf > start && bytes.at(lf - 1) == '\r' ? 1 : 0));
        if (line.size() > 75)
            read.errors << QStringLiteral("line %1 is %2 octets long").arg(physical.size() + 1).arg(line.size());
        if (line.contains('\r'))
            read.errors << QStringLiteral("line %1 holds a bare CR").arg(physical.size() + 1);
        physical.append(line);
        start = lf + 1;
    }
    // Logical lines: a line beginning with a blank or a tab continues the
    // one before. Each physical line must be whole UTF-8 by itself.
    QStringList logical;
    for (const QByteArray& line : std::as_const(physical)) {
        // Each physical line gets a fresh stateless decoder, so a multi-byte character split
        // across a fold is reported and not joined up by the next line.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(line);
        if (utf8.hasError())
            read.errors << QStringLiteral("a line is cut inside a UTF-8 character: %1").arg(QString::fromLatin1(line.toHex()));
        // Only the single leading blank or tab is dropped from a continuation. A continuation with
        // no line before it starts a logical line of its own, and empty lines are skipped.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !logical.isEmpty())
            logical.last() += text.mid(1);
        else if (!line.isEmpty())
            logical.append(text);
    }
    QList<CalendarComponent> stack;
    for (const QString& line : std::as_const(logical)) {
        CalendarProperty p;
        if (!parseLine(line, p)) {
            read.errors << QStringLiteral("not a content line: %1").arg(line);
            continue;
        }
        // Component names are upper-cased on BEGIN and compared upper-cased on END, so
        // "begin:vevent" and "END:VEVENT" match.
        if (p.name == QLatin1String("BEGIN")) {
            stack.append(CalendarComponent{p.value.toUpper(), {}, {}});
        } else if (p.name == QLatin1String("END")) {
            // An END that does not match the innermost open component is reported and ignored, and
            // that component stays open.
            if (stack.isEmpty() || stack.last().name != p.value.toUpper()) {
                read.errors << QStringLiteral("END:%1 does not close the component begun").arg(p.value);
                continue;
            }
            const CalendarComponent done = stack.takeLast();
            // A component closed at top level becomes a calendar whatever its name; a nested one
            // is attached to its parent.
            if (stack.isEmpty())
                read.calendars.append(done);
            else
                stack.last().children.append(done);
        } else if (stack.isEmpty()) {
            read.errors << QStringLiteral("a property outside any component: %1").arg(p.name);
        } else {
            stack.last().properties.append(p);
        }
    }
    // Only the innermost unclosed component is named, even when several stay open.
    if (!stack.isEmpty())
        read.errors << QStringLiteral("%1 is not closed").arg(stack.last().name);
    // Empty input yields just this error.
    if (read.calendars.isEmpty())
        read.errors << QStringLiteral("no VCALENDAR");
    for (const CalendarComponent& c : std::as_const(read.calendars))
        requireProperties(c, read.errors);
    return read;
}

void CalendarStore::import(const CalendarRead& file)
{
    // Events without a UID all get the same key, because value() returns a null string for them,
    // so each one replaces the one before. Otherwise a repeated UID keeps the later event.
    for (const CalendarComponent& e : file.events())
        m_events.insert(e.value(QStringLiteral("UID")), e);
}

}  // namespace velmora::test
