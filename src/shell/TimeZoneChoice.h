#pragma once

#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

class QWidget;

namespace velmora::shell {

// The time zone of the games in the calendars the program writes (Export
// Calendar... and the published web pages), chosen with Options, Time
// Zone... and remembered in the program's settings like the Data Base...
// choice. Without a choice the calendars hold floating times: the league's
// local time wherever the calendar is.

// The zone's IANA name ("America/Chicago"); empty for floating times.
QString rememberedTimeZone();
// Remembers a zone by its name; an empty name (or one the system does not
// know) goes back to floating times.
void rememberTimeZone(const QString& zoneId);
// The remembered zone; invalid for floating times.
QTimeZone calendarTimeZone();

// The Time Zone... dialog (frmTimeZone): floating times, or a zone from
// the list of the system's zones. Returns the zone's name (empty for
// floating times), or nothing when the user cancelled. Tests put an asker
// in place of the dialog.
using TimeZoneAsker = std::function<std::optional<QString>(const QString& current)>;
void setTimeZoneAsker(TimeZoneAsker asker);  // empty: the dialog
std::optional<QString> chooseTimeZone(QWidget* parent, const QString& current);

}  // namespace velmora::shell
