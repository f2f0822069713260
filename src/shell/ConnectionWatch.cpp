#include "shell/ConnectionWatch.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <memory>

#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "store/Database.h"

namespace velmora::shell {

ConnectionWatch::ConnectionWatch(store::Database& db, QObject* parent) : QObject(parent), m_db(db)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ConnectionWatch::ask);
    // Queued: the loss is found in the middle of a statement, perhaps of a
    // save; what the watch does waits until that has ended.
    connect(&db.events(), &store::DatabaseEvents::connectionLost, this, &ConnectionWatch::onLost,
            Qt::QueuedConnection);
    connect(&db.events(), &store::DatabaseEvents::connectionBack, this, &ConnectionWatch::onBack,
            Qt::QueuedConnection);
}

ConnectionWatch::~ConnectionWatch()
{
    // A question still out is waited for: it ends within its time limit.
    if (m_asking)
        m_asking->wait();
}

void ConnectionWatch::setPauses(int firstMs, int longestMs)
{
    m_firstPauseMs = qMax(0, firstMs);
    m_longestPauseMs = qMax(m_firstPauseMs, longestMs);
    m_pauseMs = m_firstPauseMs;
}

void ConnectionWatch::onLost()
{
    if (m_down || !m_db.lost())
        return;
    m_down = true;
    m_pauseMs = m_firstPauseMs;
    showCaptions();
    emit unreachable();
    m_timer.start(m_pauseMs);
}

void ConnectionWatch::ask()
{
    if (!m_down || m_asking)
        return;
    if (!m_db.lost()) {
        onBack();  // a save or a window connected anew in the meantime
        return;
    }
    // The question may take seconds when the network drops what is sent:
    // it is asked on a thread of its own, and the windows go on meanwhile.
    auto answer = std::make_shared<std::atomic<bool>>(false);
    const store::Location where = m_db.location();
    QThread* thread = QThread::create([answer, where] {
        *answer = store::Database::serverAnswers(where);
    });
    m_asking = thread;
    connect(thread, &QThread::finished, this, [this, thread, answer] {
        thread->deleteLater();
        answered(*answer);
    });
    thread->start();
}

void ConnectionWatch::answered(bool answers)
{
    if (!m_down)
        return;
    if (answers && m_db.reconnect().ok())
        return;  // onBack follows
    m_pauseMs = qMin(m_longestPauseMs, qMax(1, m_pauseMs * 2));
    m_timer.start(m_pauseMs);
}

void ConnectionWatch::onBack()
{
    if (!m_down)
        return;
    m_down = false;
    m_timer.stop();
    showCaptions();
    showMessage(QStringLiteral("The server of %1 can be reached again. Velmora goes on with it.")
                    .arg(m_db.location().display()),
                MessageIcon::Information);
    emit reachable();
}

void ConnectionWatch::showCaptions()
{
    const QString caption = modCommon::windowCaption();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle().startsWith(QLatin1String("Velmora")))
            w->setWindowTitle(caption);
}

}  // namespace velmora::shell
