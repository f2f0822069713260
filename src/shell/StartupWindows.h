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

// Starts the program: shows the splash window.
void startProgram();

}  // namespace velmora::shell
