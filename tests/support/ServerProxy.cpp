/*
 * Relays TCP connections from a loopback port to the database server's local socket, on a worker
 * object that lives on a thread of its own. ServerProxy creates the worker and moves it to that
 * thread. Each control call runs the worker's method there and blocks until it returns, so the
 * worker's list and flags are only touched on that thread; the one exception is m_lost, an atomic
 * that the caller's thread reads directly. Each accepted client gets a paired local socket, and
 * the pair's index in m_pairs routes both sockets' signals.
 */
#include "support/ServerProxy.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace velmora::test {

// Lives on the proxy's thread.
class ProxyWorker : public QObject {
public:
    // The socket path is only stored; nothing connects until a client arrives.
    explicit ProxyWorker(const QString& socketPath) : m_socketPath(socketPath) {}

    // Port 0 lets the system pick a free port, which is returned so the constructor can record it;
    // if listening fails, serverPort() gives 0.
    int listen()
    {
        m_server = new QTcpServer(this);
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        m_server->listen(QHostAddress::LocalHost, 0);
        return m_server->serverPort();
    }

    // The refusing flag is set before the drops, so connections arriving afterwards are aborted in
    // accept().
    void cut()
    {
        m_refusing = true;
        // Entries stay (empty): the sockets' signals name them by index.
        for (int i = 0; i < m_pairs.size(); ++i)
            drop(i);
    }

    void restore() { m_refusing = false; }
    void setDelay(int ms) { m_delayMs = ms; }
    // Arms a single COMMIT: the first matching chunk from any client disarms it, and m_lost is
    // reset so answerLost() reports only this commit.
    void loseAnswerToCommit()
    {
        m_armed = true;
        m_lost = false;
    }
    // Atomic because answerLost() reads it from the test's thread without going through the
    // worker's thread.
    std::atomic<bool> m_lost{false};

private:
    // QPointer turns null when its socket is deleted, so handlers that run after a drop find null
    // and return.
    struct Pair {
        QPointer<QTcpSocket> client;
        QPointer<QLocalSocket> server;
        bool dropping = false;  // the COMMIT went through: its answer is dropped
    };

    // Drains every pending connection, since one newConnection signal may stand for several.
    void accept()
    {
        while (QTcpSocket* client = m_server->nextPendingConnection()) {
            if (m_refusing) {
                client->abort();
                client->deleteLater();
                continue;
            }
            auto* server = new QLocalSocket(this);
            client->setParent(this);
            // The index is captured by the handlers and entries are never removed, so it keeps
            // naming the same pair.
            const int index = int(m_pairs.size());
            m_pairs.append({client, server, false});
            QObject::connect(client, &QTcpSocket::readyRead, this, [this, index] { fromClient(index); });
            QObject::connect(server, &QLocalSocket::readyRead, this, [this, index] { fromServer(index); });
            QObject::connect(client, &QTcpSocket::disconnected, this, [this, index] { drop(index); });
            QObject::connect(server, &QLocalSocket::disconnected, this, [this, index] { drop(index); });
            server->connectToServer(m_socketPath);
            // Blocks the worker's thread for up to five seconds; if the server's socket cannot be
            // reached, the pair is dropped and the client sees its connection closed.
            if (!server->waitForConnected(5000))
                drop(index);
        }
    }

    void fromClient(int index)
    {
        if (index >= m_pairs.size() || !m_pairs[index].client || !m_pairs[index].server)
            return;
        Pair& p = m_pairs[index];
        const QByteArray data = p.client->readAll();
        // A simple query "COMMIT": type 'Q', length 4 + 7, the text and its 0.
        static const QByteArray commit = QByteArray("Q\0\0\0\x0b" "COMMIT\0", 12);
        // Only a chunk that holds these exact bytes marks the pair; the mark then waits for the
        // server's next reply on that pair.
        if (m_armed && data.contains(commit)) {
            m_armed = false;
            p.dropping = true;
        }
        // The client's data, COMMIT included, still reaches the server; only the answer is
        // withheld.
        send(index, data, true);
    }

    // Passes data on, at once or after the line's delay (in order: every
    // piece waits as long).
    void send(int index, const QByteArray& data, bool toServer)
    {
        // Captures the index rather than a Pair reference because a delayed write may run after
        // the list has grown; the socket pointers are checked again at write time, since the pair
        // may have been dropped meanwhile.
        auto write = [this, index, data, toServer] {
            if (index >= m_pairs.size())
                return;
            Pair& p = m_pairs[index];
            if (toServer && p.server) {
                p.server->write(data);
                p.server->flush();
            } else if (!toServer && p.client) {
                p.client->write(data);
                p.client->flush();
            }
        };
        if (m_delayMs > 0)
            QTimer::singleShot(m_delayMs, Qt::PreciseTimer, this, write);
        else
            write();
    }

    void fromServer(int index)
    {
        if (index >= m_pairs.size() || !m_pairs[index].client || !m_pairs[index].server)
            return;
        Pair& p = m_pairs[index];
        const QByteArray data = p.server->readAll();
        if (p.dropping) {
            // The server has answered the COMMIT: it is stored. The answer
            // goes nowhere, and the line with it.
            m_lost = true;
            drop(index);
            return;
        }
        send(index, data, false);
    }

    void drop(int index)
    {
        if (index >= m_pairs.size())
            return;
        // Taken out first: aborting a socket tells of its end at once, which
        // comes back here.
        QTcpSocket* client = m_pairs[index].client;
        QLocalSocket* server = m_pairs[index].server;
        m_pairs[index].client = nullptr;
        m_pairs[index].server = nullptr;
        // abort() closes at once and discards buffered data; deleteLater defers the deletion
        // because this may be running inside one of the socket's own signals.
        if (client) {
            client->abort();
            client->deleteLater();
        }
        if (server) {
            server->abort();
            server->deleteLater();
        }
    }

    QString m_socketPath;
    QTcpServer* m_server = nullptr;
    QList<Pair> m_pairs;
    bool m_refusing = false;
    bool m_armed = false;
    int m_delayMs = 0;
};

// The worker is moved to the thread before the thread starts, so the server and sockets it creates
// belong to that thread.
ServerProxy::ServerProxy(const QString& socketFolder) : m_thread(std::make_unique<QThread>())
{
    m_worker = new ProxyWorker(socketFolder + QStringLiteral("/.s.PGSQL.5432"));
    m_worker->moveToThread(m_thread.get());
    // The worker deletes itself once the thread's loop has ended; the proxy never deletes it
    // directly.
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    // Blocks until listen() has run on the worker's thread, so port() is set when the constructor
    // returns; the thread has to be started first or this call would never return.
    QMetaObject::invokeMethod(m_worker, [this] { m_port = m_worker->listen(); },
                              Qt::BlockingQueuedConnection);
}

ServerProxy::~ServerProxy()
{
    // Connections are dropped while the loop still runs; then the loop stops, and the finished
    // signal deletes the worker.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->cut(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString ServerProxy::url(const QString& database, const QString& user) const
{
    QUrl u;
    u.setScheme(QStringLiteral("postgresql"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_port);
    u.setUserName(user);
    u.setPath(QLatin1Char('/') + database);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("sslmode"), QStringLiteral("disable"));
    q.addQueryItem(QStringLiteral("gssencmode"), QStringLiteral("disable"));
    u.setQuery(q);
    return u.toString();
}

void ServerProxy::setDelay(int ms)
{
    QMetaObject::invokeMethod(m_worker, [this, ms] { m_worker->setDelay(ms); },
                              Qt::BlockingQueuedConnection);
}

void ServerProxy::cut()
{
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->cut(); }, Qt::BlockingQueuedConnection);
}

void ServerProxy::restore()
{
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->restore(); }, Qt::BlockingQueuedConnection);
}

void ServerProxy::loseAnswerToCommit()
{
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->loseAnswerToCommit(); },
                              Qt::BlockingQueuedConnection);
}

bool ServerProxy::answerLost() const
{
    // Read without going through the worker's thread, which is why the flag is atomic.
    return m_worker->m_lost.load();
}

}  // namespace velmora::test
