#pragma once
// F1 to F12 pressed in windows that are not screens (the print preview) go to the menu bar
// through this hook, which the menu window registers when it loads.
#include <functional>

namespace basekit {

using FunctionKeyHandler = std::function<void(int KeyCode, int Shift)>;

void setFunctionKeyHandler(FunctionKeyHandler handler);  // an empty handler unregisters
// Hands the key to the registered handler; false when none is registered.
bool handleFunctionKey(int KeyCode, int Shift);

}  // namespace basekit
