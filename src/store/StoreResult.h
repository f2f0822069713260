#pragma once

#include <QString>

namespace velmora::store {

// The outcome of a write or an open. The store never shows anything to the
// user; the caller decides which message a failure deserves.
struct StoreResult {
    enum class Kind {
        Ok,
        // The engine refused the row for a key, a column size or a
        // relationship: the user's input clashes with what is stored.
        Constraint,
        // A text longer than its column's defined size: refused by the store
        // before it reaches the engine. The message names the column, the
        // length given and the size.
        TooLong,
        // Anything else: disk full, read-only or locked file, I/O error,
        // missing table.
        Engine,
    };

    Kind kind = Kind::Ok;
    QString message;  // the engine's own error text, empty when Ok
    int engineCode = 0;  // the engine's primary result code, 0 when unknown

    bool ok() const { return kind == Kind::Ok; }
    explicit operator bool() const { return ok(); }
    // The engine's primary result codes the program tells apart.
    static constexpr int kBusyCode = 5;      // another connection holds the file
    static constexpr int kLockedCode = 6;    // a table is locked on this connection
    static constexpr int kReadOnlyCode = 8;  // the file or connection is read-only

    // The write failed because the connection or the file is read-only.
    bool readOnly() const { return engineCode == kReadOnlyCode; }
    // The file was locked by another program for longer than the engine waits.
    bool busy() const { return engineCode == kBusyCode || engineCode == kLockedCode; }

    static StoreResult success() { return {}; }
    static StoreResult constraint(const QString& m) { return {Kind::Constraint, m}; }
    static StoreResult engine(const QString& m) { return {Kind::Engine, m}; }
    static StoreResult tooLong(const QString& m) { return {Kind::TooLong, m}; }
};

}  // namespace velmora::store
