#include "shell/StartupWindows.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "shell/BackupOptions.h"
#include "shell/ConnectionWatch.h"
#include "shell/DataLocation.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/Pictures.h"

namespace velmora::shell {

namespace {

constexpr Qt::WindowFlags kStartFlags = Qt::Window | Qt::FramelessWindowHint | Qt::Tool;

int g_endCode = -1;  // the exit code endProgram asked for; -1 while the program runs

// Tests of the start-up may shorten both windows' times through
// VELMORA_TEST_STARTUP_MS; unset, the program keeps its own.
int startupInterval(int normalMs)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELMORA_TEST_STARTUP_MS", &ok);
    return ok && ms >= 0 ? ms : normalMs;
}

}  // namespace

int splashInterval()
{
    return startupInterval(3000);
}

int titleInterval()
{
    return startupInterval(4000);
}

void endProgram(int exitCode)
{
    if (g_endCode < 0)
        g_endCode = exitCode;
    silenceMessages();
    // Every event loop that runs ends now; one that has not started yet
    // (the program's own, before start-up) ends as soon as it starts.
    QCoreApplication::exit(g_endCode);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(g_endCode); }, Qt::QueuedConnection);
}

bool programIsEnding()
{
    return g_endCode >= 0;
}

int finishProgram(int eventLoopCode)
{
    // Windows first: a screen may hold record sets and names itself as the
    // current form. A window with a parent goes with its parent.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    modCommon::CurrentForm() = nullptr;
    modCommon::PreviousForm() = nullptr;
    modCommon::rsWork().close();
    modCommon::rsRecord().close();
    modCommon::rsExtra().close();
    modCommon::dbLeague().release();
    store::Database::setQueryFailureHandler({});
    return g_endCode >= 0 ? g_endCode : eventLoopCode;
}

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, kStartFlags)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(480, 320);

    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(splashPicture(QSize(440, 230)));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAccessibleName(QStringLiteral("Velmora Software"));
    auto* presents = new QLabel(QStringLiteral("Presents"), this);
    presents->setObjectName(QStringLiteral("Label1"));
    presents->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSize(18);
    f.setItalic(true);
    presents->setFont(f);
    presents->setStyleSheet(QStringLiteral("color: rgb(20, 40, 120);"));
    layout->addWidget(picture, 1);
    layout->addWidget(presents);
    // The splash takes no input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(splashInterval());
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SplashWindow::onTimer);
    m_timer->start();
}

void SplashWindow::onTimer()
{
    auto* title = new TitleWindow;
    close();
    modCommon::showFillingScreen(title);
}

TitleWindow::TitleWindow(QWidget* parent) : QWidget(parent, kStartFlags)
{
    setObjectName(QStringLiteral("frmTitle"));
    setWindowTitle(QStringLiteral("Velmora"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setAccessibleName(QStringLiteral("Velmora"));
    layout->addWidget(m_image);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(titleInterval());
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TitleWindow::onTimer);
    m_timer->start();
}

bool TitleWindow::event(QEvent* e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
        modCommon::FontChoice() = 1;
        modCommon::ColorChoice() = 0;
        if (!modCommon::CurrentForm())
            modCommon::CurrentForm() = this;
    }
    return QWidget::event(e);
}

void TitleWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (width() > 0 && height() > 0)
        m_image->setPixmap(titlePicture(size()));
}

void TitleWindow::onTimer()
{
    const store::StoreResult opened = modCommon::OpenDatabaseFileOrCopy();
    if (!opened.ok()) {
        // A damaged file was told already, with the offer of its copy.
        if (!opened.damaged())
            showMessage(QStringLiteral("The data base %1 cannot be opened:\n%2\n\nVelmora will end now.")
                            .arg(modCommon::databaseShown(), opened.message),
                        MessageIcon::Stop);
        endProgram(1);
        close();
        return;
    }
    modCommon::GoToScreen(0);
    if (modCommon::CurrentForm() == this) {
        // No screen could be shown: nothing more to do.
        endProgram(1);
        close();
        return;
    }
    afterStartup();
}

void startProgram()
{
    // A league's server that cannot be reached is waited for: the watch
    // connects anew once it answers, and the windows go on.
    auto* watch = new ConnectionWatch(modCommon::dbLeague(), qApp);
    // A failed read or deletion on a file that was sound at start-up ends
    // the program with the engine's message. A read that found the server
    // gone does not: the user is told once, and the program goes on.
    auto told = std::make_shared<bool>(false);  // of the outage going on
    QObject::connect(watch, &ConnectionWatch::reachable, watch, [told] { *told = false; });
    store::Database::setQueryFailureHandler([told](const QString& message) {
        if (programIsEnding())
            return;  // the user has been told once
        if (modCommon::dbLeague().lost()) {
            if (*told)
                return;
            *told = true;
            showMessage(QStringLiteral("The server of %1 cannot be reached:\n%2\n\nVelmora "
                                       "connects again by itself as soon as the server answers; "
                                       "what you entered stays on the screen.")
                            .arg(modCommon::dbLeague().location().display(), message),
                        MessageIcon::Stop);
            return;
        }
        showMessage(QStringLiteral("Data base error:\n%1\n\nVelmora will end now.").arg(message),
                    MessageIcon::Stop);
        endProgram(1);
    });
    // The first save of each day copies the league's file first.
    startDailyCopies(modCommon::dbLeague());
    useTestMessengerIfAsked();
    auto* splash = new SplashWindow;
    splash->show();
}

}  // namespace velmora::shell
