/*
 * Builds the shared required and length messages, and the CheckResult factories that pair each
 * with the name of the box to focus.
 */
#include "shell/CheckResult.h"

namespace velmora::shell {

QString requiredMessage()
{
    return QStringLiteral("Information required for this field ....");
}

QString lengthMessage(int length)
{
    return QStringLiteral("Information required for this field must\nbe %1 characters long...").arg(length);
}

CheckResult CheckResult::required(const QString& control)
{
    return {requiredMessage(), control};
}

CheckResult CheckResult::length(const QString& control, int length)
{
    return {lengthMessage(length), control};
}

}  // namespace velmora::shell
