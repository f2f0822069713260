#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::test {

// Reads CSV text strictly as RFC 4180 writes it, for checks of what the
// program exports: UTF-8, every record ended by CR LF, a field either
// plain (no comma, quote, CR or LF) or quoted with its quotes doubled.
// Anything else (a bare CR or LF outside quotes, a quote inside a plain
// field, text after a closing quote, a missing last CR LF, a byte order
// mark) is an error: the rows read so far are returned and *error says
// where it went wrong.
QList<QStringList> parseCsv(const QByteArray& text, QString* error);

}  // namespace velmora::test
