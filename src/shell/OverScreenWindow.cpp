/*
 * Opens a window with no parent over a screen and keeps that screen disabled while the window is
 * up. Both showOverScreen forms work out a top-left point in the working area of the screen's
 * display and hand it to showAt, which ties the window to the screen's top-level window and then
 * disables the screen. An accepted close runs returnToScreen, which m_returned limits to one run.
 * When the screen is destroyed, m_over is cleared and the window closes.
 */
#include "shell/OverScreenWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "shell/ModCommon.h"

namespace velmora::shell {

OverScreenWindow::OverScreenWindow(QWidget* over, Qt::WindowFlags flags)
    : QWidget(nullptr, Qt::Window | flags), m_over(over)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (over)
        connect(over, &QObject::destroyed, this, [this] {
            // Cleared before close() so that returnToScreen, run from the close, finds no screen
            // to enable.
            m_over = nullptr;
            close();
        });
}

QRect OverScreenWindow::workingArea() const
{
    QScreen* display = m_over ? m_over->screen() : QGuiApplication::primaryScreen();
    return display ? display->availableGeometry() : QRect();
}

void OverScreenWindow::showOverScreen()
{
    const QRect area = workingArea();
    // An area of QRect(0,0,1920,1040) has centre (959,519), and a 400x300 window has
    // rect().center() (199,149), so the window goes to (760,370).
    showAt(area.center() - rect().center());
}

void OverScreenWindow::showOverScreen(const QPoint& offset)
{
    const QRect area = workingArea();
    QPoint at = area.topLeft() + offset;
    if (!area.isEmpty()) {
        // A window larger than the area keeps its top-left corner inside it.
        at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - width())));
        at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - height())));
    }
    showAt(at);
}

void OverScreenWindow::showAt(const QPoint& topLeft)
{
    move(topLeft);
    if (m_over && m_over->window()->windowHandle()) {
        // winId() forces the native window to exist, so windowHandle() is non-null for
        // setTransientParent.
        winId();
        windowHandle()->setTransientParent(m_over->window()->windowHandle());
    }
    show();
    if (m_over)
        m_over->setEnabled(false);
}

void OverScreenWindow::returnToScreen()
{
    if (m_returned)
        return;
    m_returned = true;
    QWidget* over = m_over;
    if (!over)
        return;
    // Enabled here as well, since the screen beneath need not be a
    // data-entry screen (the title window, before the first screen).
    over->setEnabled(true);
    if (over == modCommon::CurrentForm())
        modCommon::returnToCurrentForm();
}

void OverScreenWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        returnToScreen();
}

}  // namespace velmora::shell
