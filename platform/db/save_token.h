#pragma once
// What a save leaves in its own transaction so that a desk whose answer was lost on the way can
// learn what became of it: a token of its own, a random key the desk makes before sending,
// stored with what the save's call answered. The token is looked up on the server that takes
// saves now: found, the save is stored and its answer is known; not found, the asking desk
// stores the token itself, marked not stored, so that the lost save can never commit after it
// (its own token would then be taken). A promoted standby answers as it holds the save,
// whatever the lost primary did.
#include <cstdint>
#include <limits>
#include <optional>
#include <QString>
#include "DbValue.h"
#include "Recordset.h"

namespace db {

class Connection;
struct FlightStatement;

// Lays the token table and the functions a save calls (again over an older one: safe).
void laySaveTokens(Connection& connection);

// Whether the database the connection reaches keeps tokens, asked in a connection's first flight.
inline constexpr const char* KeepsTokensSql = "to_regprocedure('udf_notesave(uuid)') IS NOT NULL";

// A fresh token for one transaction.
QString newSaveToken();

// The call of a save whose rows are also noted in its transaction, to be kept with its token.
QString callNotingAnswer(const QString& procedure, size_t parameterCount);
// Stores the token with the noted answer; the last statement before COMMIT. A transaction that
// wrote nothing stores nothing: it has nothing to lose.
FlightStatement storeTokenStatement(const QString& token);

// A read sent behind a save may name the key the save stores its record under before it is
// known: this value in its parameters stands for it (the first value of the call's answer).
inline constexpr std::int32_t StoredKey = std::numeric_limits<std::int32_t>::min();
bool namesStoredKey(const FlightStatement& statement);
// The read as sent behind the COMMIT of the transaction of `token`: the key taken from the
// token's row on the server.
FlightStatement readOfStoredKey(const FlightStatement& statement, const QString& token);
// The read of the key itself, sent with them; and the read as it stands once the key is known.
FlightStatement storedKeyStatement(const QString& token);
FlightStatement withStoredKey(const FlightStatement& statement, std::int32_t key);

// Settles the save of the token (below); the answer kept with a stored one is in the rows.
inline constexpr const char* SettleSaveSql = "SELECT * FROM Udf_SettleSave($1::uuid)";
// The call's answer as the token kept it, every column as text; none when nothing was kept.
std::optional<Recordset> answerFromSettled(const Recordset& settled);

}  // namespace db
