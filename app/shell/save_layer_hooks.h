#pragma once
// What the save layer (platform/db) takes from the program: the hold a save shows while it
// waits on the server (busy pointer, the user's keys and clicks dropped, the window painting)
// and the error log, where the server's own text of a lost connection goes instead of a box.
// Installed at start-up; tests of screens that save install them as the program does.
void installSaveLayerHooks();
