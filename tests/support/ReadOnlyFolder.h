#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

namespace velmora::test {

// Makes a folder one in which no file can be made, for this process, while
// it lives: by its permissions, or, where those do not bind (the
// super-user), by the file system's immutable flag. made() tells whether it
// worked.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(path), m_permissions(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ExeGroup);
        if (!writable()) {
            m_made = true;
            return;
        }
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0) {
            m_immutable = true;
            m_made = !writable();
        }
    }
    ~ReadOnlyFolder() { undo(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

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
        QTemporaryFile probe(QDir(m_path).filePath(QStringLiteral("probe-XXXXXX")));
        return probe.open();
    }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_made = false;
    bool m_immutable = false;
};

}  // namespace velmora::test
