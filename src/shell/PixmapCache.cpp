#include "shell/PixmapCache.h"

#include <QPixmapCache>

namespace velmora::shell {

void turnOffPixmapCache()
{
    // A limit of nothing: every picture is refused, and with it its name.
    QPixmapCache::setCacheLimit(0);
}

}  // namespace velmora::shell
