#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::reports {

// Writes rows of fields as comma-separated values (RFC 4180): a field that
// holds a comma, a double quote, a carriage return or a line feed is put in
// double quotes, its quotes doubled; every line, the last one too, ends
// with CR LF; the text is UTF-8, without a byte order mark unless one is
// added first.
class CsvWriter {
public:
    // One field as it stands in a line.
    static QByteArray field(const QString& text);
    // One line of fields, with its CR LF.
    static QByteArray line(const QStringList& fields);

    // Begins the text with the UTF-8 byte order mark (before any row).
    void addByteOrderMark();
    void addRow(const QStringList& fields);
    // Every row added so far.
    const QByteArray& data() const { return m_data; }

    // Writes the rows into the file at path, replacing it whole: the rows
    // go into a file beside it that takes the file's place only once all of
    // it is written. On failure returns false, the file (if any) is as it
    // was, nothing else is left behind, and errorString() tells why.
    bool writeFile(const QString& path);
    QString errorString() const { return m_error; }

private:
    QByteArray m_data;
    QString m_error;
};

}  // namespace velmora::reports
