#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "store/StoreResult.h"

class QWidget;

namespace velmora::shell {

// Where the program's data lives: the database file beside the program, or
// a league database on a PostgreSQL server chosen with Options, Data
// Base... and remembered in the program's settings (without a password),
// or given on the command line for one run.

// The location remembered in the settings; empty for the file beside the
// program.
QString rememberedLocation();
void rememberLocation(const QString& location);

// The window caption: "Velmora", and, when the data lives on a server, the
// server's database ("Velmora - league on host").
QString windowCaption(const QString& location);

// Asks the user for a password (the prompt names the account and the
// server); nothing when he cancels. The program asks at most once per run
// for each server account; the answer is kept in memory only.
using PasswordAsker = std::function<std::optional<QString>(const QString& prompt)>;
void setPasswordAsker(PasswordAsker asker);  // empty: the program's own box
std::optional<QString> askPassword(const QString& prompt);

// Whether an open failed because the server wants a password, or refused
// the one given.
bool needsPassword(const store::StoreResult& failure);

// The Data Base... dialog: the file beside the program, or a server's
// connection URL. Returns the location chosen (empty text for the file),
// or nothing when the user cancelled.
std::optional<QString> chooseDataLocation(QWidget* parent, const QString& current);

}  // namespace velmora::shell
