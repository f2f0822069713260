#pragma once

#include <QString>

namespace velmora::domain {

// What a check of a record's entry found: its kind, the column of the
// record it is about (with the part of a column entered in several boxes,
// such as the telephone's "AreaCode", "Prefix" and "Extension") and the
// message the user is shown (information icon). The entry passed when the
// kind is Passed. Rules that need no window return it; a screen shows the
// message and puts the focus on the box it declared for the column, an
// import names the column of its file.
struct CheckResult {
    enum class Kind {
        Passed,
        Required,  // the column is empty and must not be
        Length,    // the column must hold a given number of characters
        Range,     // a number outside the range its column allows
        Refused,   // any other rule of the record
    };
    Kind kind = Kind::Passed;
    QString column;
    QString part;
    QString message;

    bool ok() const { return kind == Kind::Passed; }

    static CheckResult passed() { return {}; }
    // "Information required for this field ...."
    static CheckResult required(const QString& column);
    // The column must hold `length` characters.
    static CheckResult length(const QString& column, int length);
    static CheckResult range(const QString& column, const QString& message);
    static CheckResult refused(const QString& column, const QString& message);
    // The same check about a part of its column.
    CheckResult ofPart(const QString& partName) const
    {
        CheckResult r = *this;
        r.part = partName;
        return r;
    }
};

// The texts of the shared required and length messages.
QString requiredMessage();
QString lengthMessage(int length);

}  // namespace velmora::domain
