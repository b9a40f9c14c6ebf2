/*
 * Keeps the one handler in a function-local static, built at first use, so registering works even
 * during static initialisation.
 */
#include "function_keys.h"

namespace basekit {
namespace {
FunctionKeyHandler& registered() {
  static FunctionKeyHandler handler;
  return handler;
}
}  // namespace

void setFunctionKeyHandler(FunctionKeyHandler handler) { registered() = std::move(handler); }

bool handleFunctionKey(int KeyCode, int Shift) {
  if (!registered()) return false;
  registered()(KeyCode, Shift);
  return true;
}

}  // namespace basekit
