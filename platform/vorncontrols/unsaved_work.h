#pragma once
// Whether closing a screen loses work: an entry screen (one with a save button that acts when
// the focus reaches it) where a box, grid or choice the person typed or clicked in since the last
// save or load no longer holds what it held before their first key or click there (a key that
// may edit: Enter, Tab and arrows only walk the boxes). A screen not yet touched, or whose
// touched controls hold what they held before (a save cleared them for the next entry), holds
// none and closes without a question; what the screen changes by itself (the next voucher
// number) is not the person's work.
class QWidget;

namespace vorn {

bool holdsUnsavedWork(const QWidget* form);

// What the person typed so far is stored, or replaced by a load: from now on only what they
// type counts. A screen calls it after a save that leaves it open and after a load.
void forgetTypedWork(QWidget* form);

// Installs, once, the watch that notes what each control holds when a person first types or
// clicks in it; the key router installs it.
void installUnsavedWorkWatch();

}  // namespace vorn
