#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace velmora::test {

// A small reader of iCalendar files (RFC 5545) for the tests, as strict as
// a calendar program may be: every line ends with CRLF and is at most 75
// octets long, folded lines are joined, BEGIN and END match, and the
// properties a calendar and an event must have are there.
struct CalendarProperty {
    QString name;
    QMap<QString, QString> parameters;
    QString value;  // as written (escapes kept)
};

struct CalendarComponent {
    QString name;  // VCALENDAR, VEVENT, VTIMEZONE, STANDARD, ...
    QList<CalendarProperty> properties;
    QList<CalendarComponent> children;

    // The first property of that name; a null value when none.
    const CalendarProperty* property(const QString& name) const;
    QString value(const QString& name) const;
    // A text property's value with its escapes resolved.
    QString text(const QString& name) const;
};

struct CalendarRead {
    QList<CalendarComponent> calendars;
    QStringList errors;  // empty when the file is well-formed

    // The events of the first calendar.
    QList<CalendarComponent> events() const;
};

CalendarRead readCalendar(const QByteArray& bytes);
QString calendarUnescaped(const QString& value);

// What a calendar program keeps after importing files: events by UID, a
// later import of an event replacing the earlier one.
class CalendarStore {
public:
    void import(const CalendarRead& file);
    int size() const { return int(m_events.size()); }
    const QHash<QString, CalendarComponent>& events() const { return m_events; }

private:
    QHash<QString, CalendarComponent> m_events;
};

}  // namespace velmora::test
