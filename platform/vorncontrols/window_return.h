#pragma once
// The window a person works in keeps the keys. When a box, dialog or other window of the program
// closes, a window manager hands the activation to the window below it; a bare display hands it
// to nobody, and every later key goes nowhere. So whenever a window of the program hides and no
// window is left active, the window shown or active most recently of those still shown gets the
// activation, and with it Qt gives the focus back to the box that had it. A window manager that
// has already done so is left alone; one whose own hand-over from the closed window arrives a
// moment after the give-back (to nobody) is answered with the give-back again.

namespace vorn {

// Installs the watch once; every control installs it as it is made.
void installWindowReturn();

}  // namespace vorn
