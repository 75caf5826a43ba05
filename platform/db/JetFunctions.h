#pragma once
// The Jet functions the system's statements use, registered on every SQLite connection.
struct sqlite3;

namespace tq::db {

// LEFT, RIGHT, MID, LEN, NOW, DATE, UCASE, LCASE, IIF, NZ, ISNULL, CSTR, CINT, CLNG, VAL.
void registerJetFunctions(sqlite3* handle);

// VB's rounding of a double to an integer: halves go to the even neighbour.
long long roundHalfEven(double value);

}  // namespace tq::db
