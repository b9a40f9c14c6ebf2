#pragma once
// Loads the open company's general, accounts and loan settings after the branch choice, in one
// flight.
void LoadBranchSetup();

namespace db {
class ReadsAhead;
}
// The reads LoadBranchSetup makes, sent ahead.
void readBranchSetupAhead(db::ReadsAhead& reads);
