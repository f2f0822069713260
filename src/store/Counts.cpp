#include "store/Counts.h"

#include <QString>

namespace velmora::store {

qint32 countValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // A stored count is a short text of digits ("07"): read it here,
        // as toInt() would, without the general parse.
        if (text.size() > 0 && text.size() <= 9) {
            qint32 n = 0;
            bool digits = true;
            for (const QChar c : text) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                    digits = false;
                    break;
                }
                n = n * 10 + (c.unicode() - '0');
            }
            if (digits)
                return n;
        }
        bool ok = false;
        const qint32 n = text.trimmed().toInt(&ok);
        return ok ? n : 0;
    }
    return value.toInt();
}

InningsPitched InningsPitched::fromOuts(qint64 outs)
{
    // Outs are never negative in a sound file; a negative sum still splits
    // so that whole * 3 + thirds gives it back.
    qint64 whole = outs / 3;
    qint64 thirds = outs % 3;
    if (thirds < 0) {
        thirds += 3;
        --whole;
    }
    return {whole, thirds};
}

InningsPitched InningsPitched::carried(qint64 wholeInnings, qint64 thirds)
{
    return fromOuts(3 * wholeInnings + thirds);
}

}  // namespace velmora::store
