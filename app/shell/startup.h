#pragma once
// The start of the program: splash, main window, server settings test, then the server
// settings screen or company selection or entry.

// What start-up opened after the splash.
enum class StartScreen { ServerSettings, CompanySelection, CompanyEntry };

// Runs the whole start and returns what it opened; the splash shows while it runs.
StartScreen Main();

// Opens the first screen for the stored settings (the steps after the splash); exposed so the
// choice can be driven without a splash. A server settings screen opened here leads on to the
// company selection or entry once it closes with settings that work.
StartScreen openFirstScreen();

// The server settings screen, leading on to the company selection or entry once it closes with
// settings that work (also for a desk that left it with Esc and then asks for a company).
void openServerSettingsOnTheWayToACompany();
