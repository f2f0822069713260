/*
 * Builds the CheckResult values a rule returns: each factory sets the kind, the column and the
 * message and leaves the part empty, which ofPart fills in later. The required and length texts
 * come from the two free functions, so every caller shows the same words.
 */
#include "domain/CheckResult.h"

namespace velmora::domain {

QString requiredMessage()
{
    return QStringLiteral("Information required for this field ....");
}

QString lengthMessage(int length)
{
    // The message has a line break before "be": lengthMessage(3) ends "must\nbe 3 characters
    // long...".
    return QStringLiteral("Information required for this field must\nbe %1 characters long...").arg(length);
}

CheckResult CheckResult::required(const QString& column)
{
    return {Kind::Required, column, QString(), requiredMessage()};
}

CheckResult CheckResult::length(const QString& column, int length)
{
    return {Kind::Length, column, QString(), lengthMessage(length)};
}

CheckResult CheckResult::range(const QString& column, const QString& message)
{
    return {Kind::Range, column, QString(), message};
}

CheckResult CheckResult::refused(const QString& column, const QString& message)
{
    return {Kind::Refused, column, QString(), message};
}

}  // namespace velmora::domain
