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
    // Codes of the program's own, beyond the file engine's range.
    static constexpr int kConflictCode = 1001;  // the server refused a save that clashed
                                                // with another user's at the same time
    static constexpr int kDeniedCode = 1002;    // the account may not write there
    static constexpr int kLostCode = 1003;      // the connection to the server was lost
    static constexpr int kChangedCode = 1004;   // another user changed or deleted the row
                                                // since it was read
    static constexpr int kUnknownCode = 1005;   // the connection was lost while the server
                                                // was committing: it is not known whether the
                                                // work was stored
    static constexpr int kVersionCode = 1006;   // the data base was made by another version
                                                // of the program and is not used as it is
    static constexpr int kDamagedCode = 1007;   // the file fails the engine's check of its
                                                // pages or of its relationships: not used

    // The write failed because the connection or the file is read-only.
    bool readOnly() const { return engineCode == kReadOnlyCode; }
    // The file was locked by another program for longer than the engine waits.
    bool busy() const { return engineCode == kBusyCode || engineCode == kLockedCode; }

    // Another user's save clashed with this one; running it again meets
    // the other's work.
    bool conflict() const { return engineCode == kConflictCode; }
    bool denied() const { return engineCode == kDeniedCode; }
    bool lost() const { return engineCode == kLostCode; }
    bool changedByOther() const { return engineCode == kChangedCode; }
    // The connection went while the server was committing the work: it may
    // or may not be stored. Never run again blindly.
    bool outcomeUnknown() const { return engineCode == kUnknownCode; }
    bool otherVersion() const { return engineCode == kVersionCode; }
    bool damaged() const { return engineCode == kDamagedCode; }

    static StoreResult success() { return {}; }
    static StoreResult constraint(const QString& m) { return {Kind::Constraint, m}; }
    static StoreResult engine(const QString& m) { return {Kind::Engine, m}; }
    static StoreResult tooLong(const QString& m) { return {Kind::TooLong, m}; }
};

}  // namespace velmora::store
