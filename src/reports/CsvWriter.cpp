/*
 * Builds CSV text in memory, row by row, with the static field and line helpers, and then writes
 * it out whole through QSaveFile.
 */
#include "reports/CsvWriter.h"

#include <QSaveFile>

namespace velmora::reports {

QByteArray CsvWriter::field(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    bool quote = false;
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so scanning bytes finds only
    // real commas, quotes, CRs and LFs.
    for (char c : utf8)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    if (!quote)
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() + 8);
    out += '"';
    // Example: the text a"b becomes "a""b".
    for (char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

QByteArray CsvWriter::line(const QStringList& fields)
{
    // A line of one empty field would read as a blank line, which readers
    // skip: its field is quoted instead.
    if (fields.size() == 1 && fields.first().isEmpty())
        return QByteArrayLiteral("\"\"\r\n");
    QByteArray out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += field(fields.at(i));
    }
    out += "\r\n";
    return out;
}

void CsvWriter::addByteOrderMark()
{
    // The mark is checked for first, so a second call, or a call after rows were added, still
    // leaves a single mark at the start.
    if (!m_data.startsWith("\xEF\xBB\xBF"))
        m_data.prepend("\xEF\xBB\xBF");
}

void CsvWriter::addRow(const QStringList& fields)
{
    m_data += line(fields);
}

bool CsvWriter::writeFile(const QString& path)
{
    // The message is cleared first, so after a success errorString() is empty.
    m_error.clear();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    if (file.write(m_data) != m_data.size()) {
        m_error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace velmora::reports
