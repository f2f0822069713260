#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

namespace velmora::test {

// Makes a file read-only for this process while it lives, or until
// undo(): by its permissions, or, where those do not bind (the super-user),
// by the file system's immutable flag. made() tells whether it worked.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : m_path(path), m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (!writable()) {
            m_made = true;
            return;
        }
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0) {
            m_immutable = true;
            m_made = !writable();
        }
    }
    ~ReadOnlyFile() { undo(); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool made() const { return m_made; }
    void undo()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        m_immutable = false;
        QFile::setPermissions(m_path, m_permissions);
        m_made = false;
    }
    bool writable() const
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadWrite);
    }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_made = false;
    bool m_immutable = false;
};

}  // namespace velmora::test
