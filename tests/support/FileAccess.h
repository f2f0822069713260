#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmora::test {

// The file's bytes, hashed: equal for a file left byte for byte.
QByteArray fileHash(const QString& path);

// Everything a database file holds, as text: its version, then every row of
// every table of the program's schema in the order of its key, one line a
// row. Two files that hold the same give the same lines, however their
// pages are laid out (a copy made with VACUUM INTO is not the same bytes).
// Empty, and the running test failed, when the file cannot be read.
QStringList fileRows(const QString& path);

// A connection of the test's own to a database file, beside the program's
// (it waits 100 ms for a file another connection holds locked). A statement
// that fails fails the running test (see failFixture).
class FileConnection {
public:
    explicit FileConnection(const QString& path);
    ~FileConnection();
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;

    bool exec(const QString& sql);
    // The first value of the query's first row.
    QVariant value(const QString& sql);
    // The rows of a table.
    int count(const QString& table) { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // The names of a table's columns, in order.
    QStringList columns(const QString& table);
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

}  // namespace velmora::test
