#pragma once

#include <QString>

namespace velmora::domain {

struct TelephoneParts {
    QString areaCode;
    QString prefix;
    QString extension;
};

// A stored telephone split back into its three boxes: characters 1 to 3,
// 4 to 6 and the last four. A part beyond the end of a short text is empty;
// the extension of a text shorter than four characters is the whole text.
TelephoneParts splitTelephone(const QString& stored);
// The three boxes joined, in order, without separators.
QString joinTelephone(const QString& areaCode, const QString& prefix, const QString& extension);

}  // namespace velmora::domain
