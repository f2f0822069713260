/*
 * Builds the vertical bar of nine picture buttons, each with a caption under it, styled yellow on
 * dark blue. A click on a picture emits entryClicked with its index. setEntryEnabled and
 * isEntryEnabled treat each picture and label as one entry.
 */
#include "shell/NavigationBar.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/Pictures.h"

namespace velmora::shell {

QString NavigationBar::caption(int index)
{
    static const char* const captions[] = {"Leagues",   "Teams",   "Fields",
                                           "Rosters",   "Schedules", "Results",
                                           "Batting",   "Pitching", "Fielding"};
    // Captions follow the ScreenIndex order. An index outside 0 to 8 gives an empty string.
    return index >= 0 && index < 9 ? QString::fromLatin1(captions[index]) : QString();
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NavigationBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#NavigationBar { background-color: rgb(0, 0, 160); }"
        "QLabel { color: rgb(255, 255, 0); font-weight: bold; }"
        "QLabel:disabled { color: rgb(128, 128, 128); }"
        "QToolButton { border: none; background: transparent; }"
        "QToolButton:focus { border: 1px dotted yellow; }"));
    // Nine entries fit the height of an 800 x 600 screen with the menu bar
    // and a window frame; a taller screen spreads them out.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(0);
    for (int i = 0; i < 9; ++i) {
        auto* img = new QToolButton(this);
        // Object names carry the entry index, as in imgImage1(3).
        img->setObjectName(QStringLiteral("imgImage1(%1)").arg(i));
        img->setIcon(QIcon(navigationPicture(i)));
        img->setIconSize(QSize(32, 32));
        img->setAccessibleName(caption(i));
        img->setToolTip(caption(i));
        img->setCursor(Qt::PointingHandCursor);
        auto* lbl = new QLabel(caption(i), this);
        lbl->setObjectName(QStringLiteral("lblLabel1(%1)").arg(i));
        lbl->setAlignment(Qt::AlignHCenter);
        lbl->setAccessibleName(caption(i));
        // A stretch before each entry plus one after the last gives ten equal stretches, so spare
        // height is shared evenly.
        layout->addStretch(1);
        layout->addWidget(img, 0, Qt::AlignHCenter);
        layout->addWidget(lbl, 0, Qt::AlignHCenter);
        m_images[i] = img;
        m_labels[i] = lbl;
        // i is captured by value, so each button reports its own index.
        connect(img, &QToolButton::clicked, this, [this, i] { emit entryClicked(i); });
    }
    layout->addStretch(1);
}

void NavigationBar::setEntryEnabled(int index, bool enabled)
{
    // No bounds check is made, so index must be 0 to 8.
    m_images[index]->setEnabled(enabled);
    m_labels[index]->setEnabled(enabled);
}

bool NavigationBar::isEntryEnabled(int index) const
{
    // An entry counts as enabled only when both its picture and its label are enabled.
    return m_images[index]->isEnabled() && m_labels[index]->isEnabled();
}

}  // namespace velmora::shell
