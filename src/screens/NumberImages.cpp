/*
 * Lets the numbered ball images be dragged onto figure combo boxes. A NumberImage starts a copy
 * drag once the left button has moved the start-drag distance; the drag carries its two-digit tag
 * under a private MIME type. A FigureDropRule, installed as an event filter on a combo box, asks
 * StatisticsRules::dropEntry which entry the tag maps to and accepts the drag only when there is
 * one. On the drop it selects that entry and emits activated.
 */
#include "screens/NumberImages.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "domain/StatisticsRules.h"
#include "shell/Pictures.h"

using namespace velmora::domain;

namespace velmora::screens {

const QString NumberImage::kMimeType = QStringLiteral("application/x-velmora-number-tag");

namespace {
constexpr int kDiameter = 28;
}

NumberImage::NumberImage(int number, QWidget* parent)
    : QLabel(parent), m_tag(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')))
{
    setObjectName(QStringLiteral("imgNUM(%1)").arg(number));
    setPixmap(shell::numberedBallPicture(number, kDiameter));
    // The label is two pixels larger than the picture, leaving one pixel of margin on each side.
    setFixedSize(kDiameter + 2, kDiameter + 2);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(QStringLiteral("Number %1").arg(number));
    setAccessibleDescription(QStringLiteral("Drag onto a figure to set it to %1").arg(m_tag));
    setToolTip(QStringLiteral("Drag onto a figure to set it to %1").arg(m_tag));
}

QMimeData* NumberImage::dragData() const
{
    auto* data = new QMimeData;
    // The tag only, not as text: a text box would take it as typing.
    data->setData(kMimeType, m_tag.toLatin1());
    return data;
}

QString NumberImage::tagOf(const QMimeData* data)
{
    // A null pointer or data without this MIME type gives an empty tag, which the drop rule treats
    // as a refusal.
    if (!data || !data->hasFormat(kMimeType))
        return {};
    return QString::fromLatin1(data->data(kMimeType));
}

void NumberImage::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        // The press point is kept so the drag distance can be measured from it.
        m_pressedAt = e->position().toPoint();
    }
    QLabel::mousePressEvent(e);
}

void NumberImage::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pressed || !(e->buttons() & Qt::LeftButton)
        || (e->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
        QLabel::mouseMoveEvent(e);
        return;
    }
    // The flag is cleared before exec, which blocks until the drag ends, so one press starts at
    // most one drag.
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData());
    drag->setPixmap(pixmap());
    drag->setHotSpot(QPoint(kDiameter / 2, kDiameter / 2));
    drag->exec(Qt::CopyAction);
}

// The rule is parented to the list, so it is deleted together with the list.
FigureDropRule::FigureDropRule(QComboBox* list) : QObject(list), m_list(list) {}

FigureDropRule* FigureDropRule::attach(QComboBox* list)
{
    auto* rule = new FigureDropRule(list);
    list->setAcceptDrops(true);
    list->installEventFilter(rule);
    return rule;
}

QString FigureDropRule::entryFor(const QMimeData* data) const
{
    const QString tag = NumberImage::tagOf(data);
    // A disabled list refuses every drag, even one carrying a valid tag.
    if (tag.isEmpty() || !m_list->isEnabled())
        return {};
    QStringList entries;
    for (int i = 0; i < m_list->count(); ++i)
        entries << m_list->itemText(i);
    return StatisticsRules::dropEntry(tag, entries);
}

bool FigureDropRule::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_list)
        return false;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(e);
        if (entryFor(d->mimeData()).isEmpty()) {
            d->ignore();
        } else {
            d->setDropAction(Qt::CopyAction);
            d->accept();
        }
        // Drag events on the list are consumed here whether they are accepted or not, so the combo
        // box's own drag handling never sees them.
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        const QString entry = entryFor(d->mimeData());
        if (entry.isEmpty()) {
            d->ignore();
            return true;
        }
        d->setDropAction(Qt::CopyAction);
        d->accept();
        // The entry is found by exact, case-sensitive text. Emitting activated with its index
        // sends the same signal a user's choice would.
        const int i = m_list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_list->setCurrentIndex(i);
        emit m_list->activated(i);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace velmora::screens
