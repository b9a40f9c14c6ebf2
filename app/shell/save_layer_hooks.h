#pragma once
// What the database layer (platform/db) takes from the program: the hold a wait of the window's
// thread on the server shows (busy pointer, a line naming the server and the time waited, Esc
// to stop, the user's keys kept for after the wait and clicks dropped, the window painting) and
// the error log, where the server's own text of a lost connection goes instead of a box.
// Installed at start-up; tests of screens that save install them as the program does.
void installSaveLayerHooks();
