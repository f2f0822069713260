/*
 * Gathers the league's change notices on a single-shot timer, so a burst of changes by other
 * programs gives one refresh 150 ms after the last. onChange notes whether the edited record was
 * hit and restarts the timer; act calls refresh, then recordTouched, and resets the note.
 */
#include "shell/ChangeFollower.h"

#include "store/Database.h"

namespace velmora::shell {

ChangeFollower::ChangeFollower(store::Database& db, QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(150);
    connect(&m_timer, &QTimer::timeout, this, &ChangeFollower::act);
    connect(&db.events(), &store::DatabaseEvents::changed, this, &ChangeFollower::onChange);
    db.listen();
}

void ChangeFollower::onChange(const store::Change& change)
{
    // What this program stored itself is on its windows already.
    if (!change.byOthers)
        return;
    if (editedRecord) {
        const auto [table, rowid] = editedRecord();
        // Row id 0 never matches; tables compare without case, so "Teams" matches "teams".
        if (rowid != 0 && rowid == change.rowid && table.compare(change.table, Qt::CaseInsensitive) == 0)
            m_recordTouched = true;
    }
    m_timer.start();
}

void ChangeFollower::act()
{
    if (refresh)
        refresh();
    if (m_recordTouched && recordTouched)
        recordTouched();
    m_recordTouched = false;
}

}  // namespace velmora::shell
