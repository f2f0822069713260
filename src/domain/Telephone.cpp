/*
 * Splits a stored telephone into three boxes by fixed character positions and joins them back by
 * plain concatenation.
 */
#include "domain/Telephone.h"

namespace velmora::domain {

TelephoneParts splitTelephone(const QString& stored)
{
    return {stored.mid(0, 3), stored.mid(3, 3), stored.right(4)};
}

QString joinTelephone(const QString& areaCode, const QString& prefix, const QString& extension)
{
    return areaCode + prefix + extension;
}

}  // namespace velmora::domain
