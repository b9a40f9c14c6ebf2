#pragma once
// Between the templates a user record stores and the collection the dialogs work on.
#include "clsTemplates.h"
#include "user_templates.h"

namespace thumbcap {

// Each template keyed by the decimal text of its MaskIndex; a later row with the same
// MaskIndex replaces the earlier one.
clsTemplates fromUserTemplates(const basekit::UserTemplates& rows);
basekit::UserTemplates toUserTemplates(const clsTemplates& templates);

}  // namespace thumbcap
