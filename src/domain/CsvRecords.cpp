/*
 * Turns a file's bytes into CSV records in two passes. decodeText picks the encoding from a byte
 * order mark, or by trying UTF-8 and then Windows-1252, and yields one QString. findSeparator
 * reads the first line of that text, and parse walks the text field by field with that separator.
 * Every fault stops the work at once with a message that names a line of the file. For decoding
 * faults lineOfByte counts that line in the raw bytes; for quoting faults parse counts it itself.
 */
#include "domain/CsvRecords.h"

#include <QStringDecoder>

namespace velmora::domain {

namespace {

// The line of the file on which a byte offset lies (line feeds before it
// plus one); for UTF-16 the line feeds are counted in code units.
int lineOfByte(const QByteArray& bytes, qsizetype offset, int unit = 1, bool bigEndian = false)
{
    int line = 1;
    for (qsizetype i = 0; i + unit <= offset && i + unit <= bytes.size(); i += unit) {
        // For UTF-16 a unit is a line feed only when its low byte is 0x0A and its high byte is 0.
        // In big-endian order the low byte is the second of the pair; in little-endian order it is
        // the first.
        const uchar low = uchar(bytes[i + (unit == 2 && bigEndian ? 1 : 0)]);
        const uchar high = unit == 2 ? uchar(bytes[i + (bigEndian ? 0 : 1)]) : 0;
        if (low == '\n' && high == 0)
            ++line;
    }
    return line;
}

// The characters Windows-1252 has at 0x80 to 0x9F (0 where it has none);
// the other bytes are those of Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool decodeWindows1252(const QByteArray& bytes, QString& text, QString& error)
{
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        // Only bytes 0x80 to 0x9F go through the table. Every other byte becomes the Latin-1
        // character of the same number, so the text holds one QChar per byte.
        if (b >= 0x80 && b < 0xA0) {
            // A zero entry is a byte with no Windows-1252 character; the message gives its line
            // and its value as two upper-case hex digits.
            if (kCp1252High[b - 0x80] == 0) {
                error = QStringLiteral("Line %1: the byte 0x%2 is a character neither of UTF-8 nor of "
                                       "Windows-1252 text.")
                            .arg(lineOfByte(bytes, i))
                            .arg(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
                return false;
            }
            text += QChar(kCp1252High[b - 0x80]);
        } else {
            text += QChar(char16_t(b));
        }
    }
    return true;
}

bool decodeUtf16(const QByteArray& bytes, bool bigEndian, QString& text, QString& error)
{
    // The byte order mark's two bytes are not part of the text.
    const qsizetype n = bytes.size();
    text.reserve((n - 2) / 2);
    // Starts at 2 to skip the byte order mark and reads whole pairs only; a trailing odd byte is
    // left for the check after the loop.
    for (qsizetype i = 2; i + 1 < n; i += 2) {
        const char16_t unit = bigEndian ? char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]))
                                        : char16_t((uchar(bytes[i + 1]) << 8) | uchar(bytes[i]));
        const QChar c(unit);
        // A high surrogate must be followed at once by a low one. The pair is then appended as two
        // QChars, the low one on the next pass.
        if (c.isHighSurrogate()) {
            const bool paired = i + 3 < n
                                && QChar(bigEndian ? char16_t((uchar(bytes[i + 2]) << 8) | uchar(bytes[i + 3]))
                                                   : char16_t((uchar(bytes[i + 3]) << 8) | uchar(bytes[i + 2])))
                                       .isLowSurrogate();
            if (!paired) {
                error = QStringLiteral("Line %1: the file is not UTF-16 text (a lone surrogate).")
                            .arg(lineOfByte(bytes.mid(2), i - 2, 2, bigEndian));
                return false;
            }
        } else if (c.isLowSurrogate() && (text.isEmpty() || !text.back().isHighSurrogate())) {
            error = QStringLiteral("Line %1: the file is not UTF-16 text (a lone surrogate).")
                        .arg(lineOfByte(bytes.mid(2), i - 2, 2, bigEndian));
            return false;
        }
        text += c;
    }
    // An odd byte count means the last character is cut short; the line given counts every line
    // feed in the text.
    if (n % 2 != 0) {
        error = QStringLiteral("Line %1: the file is not UTF-16 text (it ends within a character).")
                    .arg(lineOfByte(bytes.mid(2), n - 2, 2, bigEndian));
        return false;
    }
    return true;
}

// The text of the file's bytes, and how it was written.
bool decodeText(const QByteArray& bytes, QString& text, CsvRecords::Encoding& encoding, QString& error)
{
    using Encoding = CsvRecords::Encoding;
    // A UTF-16 byte order mark decides the encoding on its own; no other decoding is tried.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool bigEndian = bytes.startsWith("\xFE\xFF");
        encoding = bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
        return decodeUtf16(bytes, bigEndian, text, error);
    }
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray data = marked ? bytes.mid(3) : bytes;
    // Decodes all the data in one stateless call, so hasError() below tells whether any byte was
    // not UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8(data);
    encoding = Encoding::Utf8;
    if (!utf8.hasError()) {
        // Valid UTF-8 may still hold NUL bytes, which are taken as UTF-16 text that lacks its
        // mark. With a UTF-8 mark present this check is skipped and the NULs stay in the text.
        if (!marked && data.contains('\0')) {
            error = QStringLiteral("Line %1: the file holds NUL bytes: UTF-16 text must begin with its "
                                   "byte order mark.")
                        .arg(lineOfByte(data, data.indexOf('\0')));
            return false;
        }
        return true;
    }
    // Text that claims to be UTF-8 by its mark is not retried as Windows-1252; the error names the
    // line of the first bad byte.
    if (marked) {
        // The first byte that is no part of a UTF-8 character, for its line.
        qsizetype bad = 0;
        for (qsizetype i = 0; i < data.size();) {
            const uchar b = uchar(data[i]);
            // The lead byte gives the character's length: below 0x80 one byte, 110xxxxx two,
            // 1110xxxx three, 11110xxx four. Anything else gives 0 and ends the scan there, and
            // each following byte must be 10xxxxxx.
            const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
            bool whole = length > 0 && i + length <= data.size();
            for (int k = 1; whole && k < length; ++k)
                whole = (uchar(data[i + k]) >> 6) == 2;
            if (!whole) {
                bad = i;
                break;
            }
            i += length;
        }
        error = QStringLiteral("Line %1: the file begins as UTF-8 text but is not UTF-8.")
                    .arg(lineOfByte(data, bad));
        return false;
    }
    if (data.contains('\0')) {
        error = QStringLiteral("Line %1: the file holds NUL bytes: UTF-16 text must begin with its "
                               "byte order mark.")
                    .arg(lineOfByte(data, data.indexOf('\0')));
        return false;
    }
    // The failed UTF-8 attempt left text filled, so it is cleared before the Windows-1252 decoding
    // appends to it.
    text.clear();
    encoding = Encoding::Windows1252;
    return decodeWindows1252(data, text, error);
}

// The separator of the first line: the one of comma, semicolon and tab it
// holds most of outside quotes (a comma on a tie or with none).
QChar findSeparator(const QString& text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    // Each quote toggles the quoted state, so a doubled quote inside a field toggles twice and
    // changes nothing. Separators and line breaks inside quotes are not counted, and counting
    // stops at the first line break outside quotes.
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        else if (c == QLatin1Char(','))
            ++commas;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char('\t'))
            ++tabs;
    }
    // Ties go to semicolons over tabs and to commas over both. "a;b\tc" has one semicolon, one tab
    // and no comma, and gives a semicolon; "a,b;c" gives a comma.
    if (semicolons > commas && semicolons >= tabs)
        return QLatin1Char(';');
    if (tabs > commas && tabs > semicolons)
        return QLatin1Char('\t');
    return QLatin1Char(',');
}

}  // namespace

QString CsvRecords::separatorName(QChar separator)
{
    if (separator == QLatin1Char(';'))
        return QStringLiteral("a semicolon");
    if (separator == QLatin1Char('\t'))
        return QStringLiteral("a tab");
    // Any character other than a semicolon or a tab is named as a comma, the default separator.
    return QStringLiteral("a comma");
}

CsvRecords CsvRecords::parse(const QByteArray& bytes)
{
    CsvRecords out;
    QString text;
    // A decoding fault leaves no records and the default separator; the encoding is the one
    // decodeText tried last.
    if (!decodeText(bytes, text, out.m_encoding, out.m_error))
        return out;
    const QChar sep = findSeparator(text);
    out.m_separator = sep;

    // line is the file's line at position i. It advances at every record end and at every line
    // break inside quotes, so Record::line stays right after fields that span several lines.
    int line = 1;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        Record record;
        record.line = line;
        bool anyQuoted = false;
        // Reads fields until one is not followed by the separator. A separator at the end of a
        // line yields a last empty field, so "a," gives "a" and "".
        for (;;) {
            // One field, starting at i.
            QString field;
            if (i < n && text[i] == QLatin1Char('"')) {
                anyQuoted = true;
                const int opened = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = text[i];
                    if (c == QLatin1Char('"')) {
                        // A doubled quote stands for one quote: the quoted field "a""b" gives a"b.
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
                // The error names the line where the field opened, because the text ran to its end
                // without a closing quote. The record in progress is not added.
                if (!closed) {
                    out.m_error = QStringLiteral("Line %1: a quoted field has no closing quote.").arg(opened);
                    return out;
                }
                // After a closing quote only the separator, a line break or the end of the text
                // may follow, so "ab"c is refused rather than joined.
                if (i < n && text[i] != sep && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) {
                    out.m_error = QStringLiteral("Line %1: a quoted field must be followed by %2 or "
                                                 "the end of the line.")
                                      .arg(line)
                                      .arg(separatorName(sep));
                    return out;
                }
            } else {
                // An unquoted field runs up to the separator or a line break; quotes inside it are
                // kept as written.
                while (i < n && text[i] != sep && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
                    field += text[i++];
            }
            record.fields << field;
            if (i < n && text[i] == sep) {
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
        // Counted once for whichever break ended the record, CRLF included.
        ++line;
        // A line of nothing, or of separators only (a spreadsheet's empty
        // row), holds no record.
        bool empty = !anyQuoted;
        for (const QString& f : record.fields)
            empty = empty && f.trimmed().isEmpty();
        if (!empty)
            out.m_records << record;
    }
    return out;
}

}  // namespace velmora::domain
