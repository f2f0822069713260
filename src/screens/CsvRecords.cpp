/*
 * Turns the bytes of a comma-separated file into records. It strips a UTF-8 byte order mark,
 * decodes the rest, then walks the text with one index, reading fields until a record ends at CR,
 * LF, CRLF or the end of the text. A line counter follows every line break, inside quotes too, so
 * each record and each message names a line of the file. The first fault ends the walk.
 */
#include "screens/CsvRecords.h"

#include <QStringDecoder>

namespace velmora::screens {

CsvRecords CsvRecords::parse(const QByteArray& bytes)
{
    CsvRecords out;
    QByteArray data = bytes;
    // The mark is removed before decoding, so it never becomes part of the first field.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Stateless: the whole text is decoded in one call, so a sequence cut off at the end of the
    // bytes counts as an error instead of being held for a later call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(data);
    if (decode.hasError()) {
        out.m_error = QStringLiteral("The file is not UTF-8 text.");
        return out;
    }

    int line = 1;
    int i = 0;
    const int n = int(text.size());
    // Each pass reads one record; empty text gives no records and no error.
    while (i < n) {
        Record record;
        record.line = line;
        bool anyQuoted = false;
        for (;;) {
            // One field, starting at i.
            QString field;
            if (i < n && text[i] == QLatin1Char('"')) {
                anyQuoted = true;
                // The opening line is kept for the message, since line moves on past any breaks
                // inside the field.
                const int opened = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = text[i];
                    if (c == QLatin1Char('"')) {
                        // A doubled quote adds one quote and skips both: "a""b" reads as a"b.
                        if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                            field += c;
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // A line break inside quotes belongs to the field; CRLF
                    // counts as one line.
                    if (c == QLatin1Char('\n')
                        || (c == QLatin1Char('\r') && !(i + 1 < n && text[i + 1] == QLatin1Char('\n'))))
                        ++line;
                    field += c;
                    ++i;
                }
                if (!closed) {
                    out.m_error = QStringLiteral("Line %1: a quoted field has no closing quote.").arg(opened);
                    return out;
                }
                // At the end of the text nothing follows the quote, so "a" as the last field
                // passes.
                if (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r')
                    && text[i] != QLatin1Char('\n')) {
                    out.m_error = QStringLiteral("Line %1: a quoted field must be followed by a comma or "
                                                 "the end of the line.")
                                      .arg(line);
                    return out;
                }
            } else {
                while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r')
                       && text[i] != QLatin1Char('\n'))
                    field += text[i++];
            }
            record.fields << field;
            // A trailing comma yields one more, empty field: a, reads as the fields a and an empty
            // one.
            if (i < n && text[i] == QLatin1Char(',')) {
                ++i;
                continue;
            }
            break;
        }
        // The end of the record: CRLF, LF, CR or the end of the text.
        if (i < n && text[i] == QLatin1Char('\r')) {
            ++i;
            if (i < n && text[i] == QLatin1Char('\n'))
                ++i;
        } else if (i < n && text[i] == QLatin1Char('\n')) {
            ++i;
        }
        // Counts the record's own line break; at the end of the text the count is no longer used.
        ++line;
        // A line of only spaces is one blank field and is skipped, but a line holding just "" is
        // kept as one empty field, and ,, is kept as three.
        const bool empty = !anyQuoted && record.fields.size() == 1 && record.fields.first().trimmed().isEmpty();
        if (!empty)
            out.m_records << record;
    }
    return out;
}

}  // namespace velmora::screens
