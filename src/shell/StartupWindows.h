#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace velmora::shell {

// frmSplash: the maker's white window with its picture and "Presents",
// shown for three seconds; then the title window.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    QTimer* timer() const { return m_timer; }

private:
    void onTimer();
    QTimer* m_timer;
};

// frmTitle: the black title window. Four seconds after it is loaded it opens
// the database and hands over to the League screen.
class TitleWindow : public QWidget {
    Q_OBJECT
public:
    explicit TitleWindow(QWidget* parent = nullptr);
    QTimer* timer() const { return m_timer; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void onTimer();
    QTimer* m_timer;
    QLabel* m_image;
};

// Starts the program: shows the splash window. A failed read or deletion
// on the file from then on shows "Data base error" with the engine's message
// and ends the program (endProgram with 1).
void startProgram();

// Ends the program with the exit code once control is back in the event
// loop; from then on no message is shown, so failures met while the program
// unwinds stay silent. The first code asked for is the one the program ends
// with.
void endProgram(int exitCode);
// Whether endProgram was called.
bool programIsEnding();

// Tears down, in order, what the program holds once its event loop has
// returned: every window, the record sets, then the connection. Returns the
// exit code: the one endProgram asked for, or eventLoopCode.
int finishProgram(int eventLoopCode);

// How long the splash and title windows stay, in milliseconds.
int splashInterval();
int titleInterval();

}  // namespace velmora::shell
