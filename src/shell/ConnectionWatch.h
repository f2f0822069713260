#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace velmora::store {
class Database;
}

class QThread;

namespace velmora::shell {

// Watches the program's connection to a league's server. When a statement
// finds the server gone, the windows' captions say so, and the watch asks
// the server, in the background and with growing pauses, whether it answers
// again; once it does, a new connection takes the lost one's place, the
// user is told, and the windows go on (a screen shows its list again, and a
// record whose save was cut off as the server holds it). Nothing happens on
// a file, which is never lost.
class ConnectionWatch : public QObject {
    Q_OBJECT
public:
    explicit ConnectionWatch(store::Database& db, QObject* parent = nullptr);
    ~ConnectionWatch() override;

    // The pauses between the background questions: from the first, doubled
    // each time, to the longest (the program: 1 s to 30 s; tests: short).
    void setPauses(int firstMs, int longestMs);
    // Whether the server is known to be unreachable now.
    bool serverUnreachable() const { return m_down; }

signals:
    void unreachable();
    void reachable();

private:
    void onLost();
    void onBack();
    void ask();
    void answered(bool answers);
    void showCaptions();

    store::Database& m_db;
    QTimer m_timer;
    QPointer<QThread> m_asking;
    bool m_down = false;
    int m_firstPauseMs = 1000;
    int m_longestPauseMs = 30000;
    int m_pauseMs = 1000;
};

}  // namespace velmora::shell
