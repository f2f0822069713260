#include "domain/StatisticsRules.h"

namespace velmora::domain {

namespace {

bool isDigits(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

QStringList StatisticsRules::figureEntries(int last, int first)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

int StatisticsRules::count(const QString& entry)
{
    const QString t = entry.trimmed();
    return isDigits(t) ? t.toInt() : 0;
}

QString StatisticsRules::dropEntry(const QString& tag, const QStringList& entries)
{
    if (entries.isEmpty() || !isDigits(tag))
        return {};
    if (entries.contains(tag))
        return tag;
    // A number beyond the list sets its last entry; one below its first (a
    // list that does not start at "00") is refused.
    const QString& last = entries.last();
    if (isDigits(last) && tag.toInt() > last.toInt())
        return last;
    return {};
}

StatisticsCheck StatisticsRules::figureCheck(const QString& message, const QString& column)
{
    return StatisticsCheck::refused(column, message);
}

QString StatisticsRules::figureListName(int figure)
{
    return QStringLiteral("cboStats(%1)").arg(figure);
}

}  // namespace velmora::domain
