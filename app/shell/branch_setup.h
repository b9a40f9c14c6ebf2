#pragma once
// Loads the open company's general, accounts and loan settings after the branch choice.
void LoadBranchSetup();
