#pragma once

#include <QString>
#include <memory>

class QThread;

namespace velmora::test {

class ProxyWorker;

// A stand-in for the network between the program and the test server: a
// TCP port on this computer whose connections are passed on to the server's
// socket, on a thread of its own, so that the tests can cut the line while
// the program waits inside a statement:
// - cut() drops every connection and refuses new ones (the server is not
//   reachable; the server itself runs on, for the other tests);
// - restore() accepts connections again;
// - loseAnswerToCommit() lets the next COMMIT reach the server, waits for
//   the server's answer, and drops the connection instead of passing it on:
//   the work is stored and the program cannot know it.
class ServerProxy {
public:
    // socketFolder: the folder of the server's socket (the test server's
    // host, as its administrator's URL names it).
    explicit ServerProxy(const QString& socketFolder);
    ~ServerProxy();
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    int port() const { return m_port; }
    // A URL of database `database` through the proxy, as `user`.
    QString url(const QString& database, const QString& user) const;

    // Holds every piece of data this long on its way, each way: a line to a
    // server elsewhere (for benchmarks of round trips).
    void setDelay(int ms);
    void cut();
    void restore();
    void loseAnswerToCommit();
    // Whether the COMMIT asked for above has been let through and its
    // answer dropped.
    bool answerLost() const;

private:
    std::unique_ptr<QThread> m_thread;
    ProxyWorker* m_worker = nullptr;
    int m_port = 0;
};

}  // namespace velmora::test
