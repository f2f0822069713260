#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace velmora::shell {

// A window opened over a data-entry screen that keeps the screen from taking
// input while it is open: the help windows and the game review windows. The
// window has no parent (a disabled parent would disable it too); the window
// manager is told that it belongs over the screen. However the window is
// closed ("Close", the window manager, the program), the screen is enabled
// again and, when it is the current screen, becomes active and runs its
// activation routine. When the screen itself goes away the window closes.
class OverScreenWindow : public QWidget {
    Q_OBJECT
public:
    // over: the screen beneath; null when there is none yet (the title
    // window's help). The window deletes itself when closed.
    explicit OverScreenWindow(QWidget* over, Qt::WindowFlags flags = Qt::FramelessWindowHint);

    QWidget* screenBeneath() const { return m_over; }

    // Shows the window centred on the working area of the display the
    // screen is on, and disables the screen.
    void showOverScreen();
    // Shows the window with its top-left corner at offset from the top-left
    // corner of that working area, moved back inside the area where it would
    // stick out, and disables the screen.
    void showOverScreen(const QPoint& offset);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QRect workingArea() const;
    void showAt(const QPoint& topLeft);
    void returnToScreen();

    QPointer<QWidget> m_over;
    bool m_returned = false;
};

}  // namespace velmora::shell
