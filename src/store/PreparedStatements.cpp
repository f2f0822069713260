#include "store/PreparedStatements.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlQuery>
#include <unordered_map>

#include "store/Database.h"

namespace velmora::store::preparedStatements {

namespace {

// More texts than the program has statements: a bound against a caller
// that builds texts with values in them.
constexpr size_t kMostHeldPerConnection = 512;

struct Out {
    QString connection;
    QString text;     // the statement's text; empty: not to be kept
    bool prepared = false;
};

struct Store {
    QMutex lock;
    // connection name -> text -> the idle query prepared for it
    std::unordered_map<QString, std::unordered_map<QString, std::unique_ptr<QSqlQuery>>> idle;
    QHash<const QSqlQuery*, Out> out;  // queries taken and not given back yet
    QSet<QString> gone;                // connections closed since
};

// Never destroyed: the queries it holds at the program's end would outlive
// the SQL drivers.
Store& store()
{
    static Store* s = new Store;
    return *s;
}

}  // namespace

std::unique_ptr<QSqlQuery> take(const Database& db, const QString& sql, bool withValues)
{
    const QSqlDatabase live = db.connection();
    const QString name = live.connectionName();
    const bool keepable = withValues || db.engine() == Engine::SQLite;
    const QString text = keepable ? sql : QString();
    Store& s = store();
    std::unique_ptr<QSqlQuery> q;
    bool prepared = false;
    {
        QMutexLocker hold(&s.lock);
        if (keepable) {
            auto c = s.idle.find(name);
            if (c != s.idle.end()) {
                auto it = c->second.find(text);
                if (it != c->second.end()) {
                    q = std::move(it->second);
                    c->second.erase(it);
                    prepared = true;
                }
            }
        }
        if (!q) {
            q = std::make_unique<QSqlQuery>(live);
            q->setForwardOnly(true);
        }
        s.out.insert(q.get(), Out{name, text, prepared});
    }
    return q;
}

void giveBack(std::unique_ptr<QSqlQuery> query, bool keep)
{
    if (!query)
        return;
    Store& s = store();
    QMutexLocker hold(&s.lock);
    const Out o = s.out.take(query.get());
    if (!keep || o.text.isEmpty() || o.connection.isEmpty() || s.gone.contains(o.connection))
        return;  // the query goes (on a server, its statement is deallocated)
    auto& held = s.idle[o.connection];
    if (held.size() >= kMostHeldPerConnection || held.count(o.text))
        return;
    // Rows not read are let go: the file keeps no read open, the server no
    // answer pending.
    query->finish();
    held.emplace(o.text, std::move(query));
}

bool isPreparedFor(const QSqlQuery& query, const QString& text)
{
    Store& s = store();
    QMutexLocker hold(&s.lock);
    auto it = s.out.constFind(&query);
    return it != s.out.constEnd() && it->prepared && it->text == text;
}

void forget(const QString& connectionName)
{
    if (connectionName.isEmpty())
        return;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> dropped;
    Store& s = store();
    {
        QMutexLocker hold(&s.lock);
        if (auto c = s.idle.find(connectionName); c != s.idle.end()) {
            dropped = std::move(c->second);
            s.idle.erase(c);
        }
        s.gone.insert(connectionName);
    }
    // Dropped outside the lock: each deallocates its statement.
}

int held(const Database& db)
{
    const QString name = db.connection().connectionName();
    Store& s = store();
    QMutexLocker hold(&s.lock);
    auto c = s.idle.find(name);
    return c == s.idle.end() ? 0 : int(c->second.size());
}

}  // namespace velmora::store::preparedStatements
