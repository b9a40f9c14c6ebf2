#pragma once
// The program's data folder (gDataPath): Data/ under the program folder, made when missing.
// Set by the main window as it loads.
void takeProgramDataFolder();
