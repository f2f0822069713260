#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include "store/Database.h"

namespace velmora::test {

// A fresh database file in a temporary folder, made with the program's
// schema and opened on its own connection.
class TestDatabase {
public:
    explicit TestDatabase(const QString& connectionName = QStringLiteral("test"));
    QString path() const { return m_path; }
    store::Database& db() { return m_db; }
    // Runs a statement directly (fixtures); fails the calling test on error.
    bool exec(const QString& sql, const QVariantList& binds = {});
    int count(const QString& sql, const QVariantList& binds = {});
    QString text(const QString& sql, const QVariantList& binds = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    store::Database m_db;
};

}  // namespace velmora::test
