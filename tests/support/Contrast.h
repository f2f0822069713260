#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace velmora::test {

// Relative luminance of a colour, as the accessibility guidelines define it.
inline double luminance(const QColor& c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Contrast ratio of two colours, 1 to 21.
inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextColours {
    QColor background;  // the commonest colour of the area
    QColor text;        // the colour of the area that stands out most from it
    double ratio = 1;
};

// The colours of the text in an area of a picture: the background is the
// colour most pixels have, the text the one farthest from it in contrast
// (the cores of the letters, where antialiasing does not blend).
inline TextColours textColours(const QImage& picture, const QRect& area)
{
    TextColours out;
    const QRect r = area & picture.rect();
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            out.background = QColor::fromRgb(it.key());
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double c = contrast(out.background, QColor::fromRgb(it.key()));
        if (c > out.ratio) {
            out.ratio = c;
            out.text = QColor::fromRgb(it.key());
        }
    }
    return out;
}

// The contrast of a label's text as the window shows it.
inline TextColours labelColours(QWidget* window, QLabel* label)
{
    const QImage shot = window->grab().toImage();
    const QRect area(label->mapTo(window, QPoint(0, 0)), label->size());
    return textColours(shot, area);
}

}  // namespace velmora::test
