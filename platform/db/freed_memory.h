#pragma once
// How the process keeps the memory it frees. A large report's rows (hundreds of megabytes on a
// book of 100,000 loans) are built afresh on every load; memory handed back to the system after
// one load must be taken again for the next, every page of it costing the system a fault when
// first touched (on a virtual machine some 5 microseconds a page: half a second of a daily
// collection list's three). Kept, the next load reuses it at no cost. Once the report is closed
// the memory goes back, so a closed report leaves the process about as large as before it.

namespace db {

// Blocks up to 32 MB (the C library's most) come from the heap rather than each from a mapping
// of its own that is unmapped when freed, and up to 1 GB freed at the heap's top stays with the
// process: it keeps what its largest load needed, that much at most. The connection pool calls
// it when it is made, so every process that reads result sets does.
void keepFreedMemory();

// Hands every freed page of every heap back to the system (a screen that held a report is gone).
void giveBackFreedMemory();

}  // namespace db
