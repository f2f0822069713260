/*
 * Parses CSV bytes with one running index. Each field is read either quoted, where a doubled quote
 * becomes one, or plain. The byte after the field then decides what happens: a comma continues the
 * record, CR LF ends it, and anything else is an error. A row is appended only when its CR LF is
 * seen, so on failure the returned list holds exactly the complete records before the fault. Empty
 * input gives no rows and no error.
 */
#include "support/CsvParse.h"

namespace velmora::test {

QList<QStringList> parseCsv(const QByteArray& text, QString* error)
{
    QList<QStringList> rows;
    // Hands back the rows finished so far, so every error path returns what was complete up to
    // that byte.
    auto fail = [&](qsizetype at, const char* why) {
        if (error)
            *error = QStringLiteral("byte %1: %2").arg(at).arg(QString::fromLatin1(why));
        return rows;
    };
    if (error)
        error->clear();
    if (text.startsWith("\xEF\xBB\xBF"))
        return fail(0, "byte order mark");
    QStringList row;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        QByteArray field;
        if (text.at(i) == '"') {
            ++i;
            for (;;) {
                // End of input inside quotes, e.g. the text "ab with no closing quote fails at
                // byte 3.
                if (i >= n)
                    return fail(i, "quoted field not closed");
                if (text.at(i) == '"') {
                    if (i + 1 < n && text.at(i + 1) == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
        } else {
            while (i < n && text.at(i) != ',' && text.at(i) != '\r' && text.at(i) != '\n') {
                if (text.at(i) == '"')
                    return fail(i, "quote inside a plain field");
                field += text.at(i++);
            }
        }
        row.append(QString::fromUtf8(field));
        if (i < n && text.at(i) == ',') {
            ++i;
            // A comma as the very last byte leaves an unended record: "a," fails at byte 2.
            if (i == n)
                return fail(i, "record not ended by CR LF");
            continue;
        }
        if (i + 1 < n && text.at(i) == '\r' && text.at(i + 1) == '\n') {
            i += 2;
            rows.append(row);
            row.clear();
            continue;
        }
        // Reached on bare CR or LF, on text after a closing quote ("a"b fails at byte 3), or at
        // the end without CR LF.
        return fail(i, i >= n ? "record not ended by CR LF" : "bare CR or LF, or text after a quote");
    }
    return rows;
}

}  // namespace velmora::test
