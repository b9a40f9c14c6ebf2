#pragma once
// The codes of a receipt's status and mode of payment ("C", "Y"; "CH", "CQ", "DD", "CD").

namespace agentsync {

enum StatusEnum : short { c = 0, y = 1 };
enum PayModeEnum : short { CH = 0, CQ = 1, DD = 2, CD = 3 };

}  // namespace agentsync
