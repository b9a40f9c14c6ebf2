/*
 * Reads the receipt date and a column's visibility from the widgets at each call instead of
 * keeping copies, and gives the event handlers one way to report a failure.
 */
#include "receipt_entry_state.h"
#include <exception>
#include <QWidget>
#include "EditGrid.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsUtility.h"
#include "helpers.h"

namespace receipt {

core::DayNumber EntryState::receiptDate() const { return clsUtility::TextToDate(txt[DateBox]->text()); }

bool EntryState::shown(int col) const { return ed->ColWidth(col) != 0; }

void EntryState::logError(const std::exception& error, const QString& label) const {
  // The failure may have come while the busy pointer was on.
  setMousePointer(0);
  LogError(QString::fromUtf8(error.what()), screen->objectName(), label, true);
}

void EntryState::guarded(const QString& label, const std::function<void()>& handler) const {
  try {
    handler();
  } catch (const std::exception& error) {
    logError(error, label);
  }
}

}  // namespace receipt
