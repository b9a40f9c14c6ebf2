#pragma once
// The desk the road tests run on: a private X display (Xvfb, which picks its own free number and
// reports it through -displayfd) managed by openbox, as a clerk's desktop is. The test main
// starts it before the QApplication when ZAVCOL_TEST_DESK=openbox, and Qt then draws there
// (platform xcb) instead of offscreen. Both programs end with the test process, however it ends.
// A test binary runs on the desk when given --desk=openbox (ctest's "road" entries pass it);
// --desk=bare gives the display without a window manager, to see what the program does alone.

namespace testsupport {

// Starts the desk when the arguments ask for one (and takes that argument out); false when none
// was asked for. A desk that cannot start ends the process with a message: the run would test
// nothing it claims to.
bool startDeskWhenAsked(int& argc, char** argv);
// True while the tests run on a desk with a window manager: it activates windows, not the tests.
bool onDesk();
void stopDesk();

}  // namespace testsupport
