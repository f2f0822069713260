#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace velmora::store {
class Database;
struct Change;
}  // namespace velmora::store

namespace velmora::shell {

// Lets a window follow what other programs connected to the same league
// store or delete (a server tells each change; a file tells nothing). The
// changes of a moment are taken together: the window refreshes once, a
// short while after the last of them, keeping the user's choices and
// typing; and when one of them touched the record the user is editing, the
// window is asked to check it and mark it before he saves.
class ChangeFollower : public QObject {
    Q_OBJECT
public:
    explicit ChangeFollower(store::Database& db, QObject* parent = nullptr);

    // Refreshes what the window shows.
    std::function<void()> refresh;
    // The table (lower case) and row id of the record being edited; row id 0
    // when none is.
    std::function<std::pair<QString, qint64>()> editedRecord;
    // Called when a change touched the record being edited.
    std::function<void()> recordTouched;

    // How long the window waits after a change for more of them.
    void setDelay(int ms) { m_timer.setInterval(ms); }

private:
    void onChange(const store::Change& change);
    void act();

    QTimer m_timer;
    bool m_recordTouched = false;
};

}  // namespace velmora::shell
