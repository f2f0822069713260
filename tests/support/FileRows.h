#pragma once

#include <QString>
#include <QStringList>

namespace velmora::test {

// Everything a database file holds, as text: its version, then every row of
// every table of the program's schema in the order of its key, one line a
// row. Two files that hold the same give the same lines, however their
// pages are laid out (a copy made with VACUUM INTO is not the same bytes).
// Empty, and the running test failed, when the file cannot be read.
QStringList fileRows(const QString& path);

}  // namespace velmora::test
