#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QString>

namespace velmora::test {

// Makes a file read-only for this process while it lives, or until
// undo(): by its permissions, or, where those do not bind (the super-user),
// by the file system's immutable flag. made() tells whether it worked. A
// folder made read-only so is one in which no file can be made.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path)
        : m_path(path), m_permissions(QFile::permissions(path)), m_folder(QFileInfo(path).isDir())
    {
        const QFileDevice::Permissions read = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QFile::setPermissions(path, m_folder ? read | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                   | QFileDevice::ExeOther
                                             : read);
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
        if (m_folder) {
            QTemporaryFile probe(QDir(m_path).filePath(QStringLiteral("probe-XXXXXX")));
            return probe.open();
        }
        QFile f(m_path);
        return f.open(QIODevice::ReadWrite);
    }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_folder;
    bool m_made = false;
    bool m_immutable = false;
};

}  // namespace velmora::test
