#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::screens {

// The records of a comma-separated text file as RFC 4180 writes them:
// fields separated by commas, records by CRLF or LF (a lone CR too); a field
// in double quotes may hold commas, line breaks and doubled quotes ("" for
// one "). The text is UTF-8, with or without a byte order mark. Lines that
// hold nothing are skipped. Fields are given as written, quotes removed,
// blanks kept.
class CsvRecords {
public:
    struct Record {
        int line = 0;  // the line of the file the record starts on, from 1
        QStringList fields;
    };

    // Reads the whole text. On a fault (bytes that are not UTF-8, a quoted
    // field without its closing quote, text after a closing quote) error()
    // says what and where, and the records read before it are kept.
    static CsvRecords parse(const QByteArray& bytes);

    const QList<Record>& records() const { return m_records; }
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    QList<Record> m_records;
    QString m_error;
};

}  // namespace velmora::screens
