#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::domain {

// The records of a comma-separated text file as RFC 4180 writes them, and
// as spreadsheets write them: fields separated by commas, semicolons or
// tabs (the separator is the one the first line holds most of, outside
// quotes; a comma when it holds none), records by CRLF or LF (a lone CR
// too); a field in double quotes may hold separators, line breaks and
// doubled quotes ("" for one "). The text is UTF-8 (with or without a byte
// order mark), UTF-16 with its byte order mark, or, where it is not UTF-8,
// Windows-1252. Lines that hold nothing, or only separators, are skipped.
// Fields are given as written, quotes removed, blanks kept.
class CsvRecords {
public:
    struct Record {
        int line = 0;  // the line of the file the record starts on, from 1
        QStringList fields;
    };
    enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

    // Reads the whole text. On a fault (UTF-16 text cut short or with a lone
    // surrogate, a byte Windows-1252 has no character for, NUL bytes of
    // UTF-16 text without its byte order mark, a quoted field without its
    // closing quote, text after a closing quote) error() says what and on
    // which line, and the records read before it are kept.
    static CsvRecords parse(const QByteArray& bytes);

    const QList<Record>& records() const { return m_records; }
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    QChar separator() const { return m_separator; }
    Encoding encoding() const { return m_encoding; }

    // The separator's name in a message: "a comma", "a semicolon", "a tab".
    static QString separatorName(QChar separator);

private:
    QList<Record> m_records;
    QString m_error;
    QChar m_separator = QLatin1Char(',');
    Encoding m_encoding = Encoding::Utf8;
};

}  // namespace velmora::domain
