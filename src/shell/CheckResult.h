#pragma once

#include <QString>

namespace velmora::shell {

// What a check of a record's entry found: the message the user is shown
// (information icon) and the object name of the box or list that then takes
// the focus. The entry passed when there is no message. Rules that need no
// window return it; the screen shows it (DataEntryScreen::refuse).
struct CheckResult {
    QString message;
    QString control;

    bool ok() const { return message.isEmpty(); }

    static CheckResult passed() { return {}; }
    // "Information required for this field ...."
    static CheckResult required(const QString& control);
    // The box must hold `length` characters.
    static CheckResult length(const QString& control, int length);
    static CheckResult refused(const QString& control, const QString& message)
    {
        return {message, control};
    }
};

// The texts of the shared required and length messages.
QString requiredMessage();
QString lengthMessage(int length);

}  // namespace velmora::shell
