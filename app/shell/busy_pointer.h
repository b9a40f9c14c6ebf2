#pragma once
// The main window's mouse pointer: 99 is the busy pointer shown during long work, 0 normal.

void setMousePointer(int pointer);
int mousePointer();
