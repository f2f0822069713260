#pragma once

#include <QPixmap>
#include <QSize>

namespace velmora::shell {

// The program's own pictures, drawn when needed.
QPixmap navigationPicture(int index);   // one per navigation entry
QPixmap splashPicture(const QSize& size);
QPixmap titlePicture(const QSize& size);
QPixmap baseballPicture(int diameter);

}  // namespace velmora::shell
