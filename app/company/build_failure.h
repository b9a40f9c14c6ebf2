#pragma once
// The text users see for a failure raised by the database layer, Basekit or anything else.
#include <exception>
#include <QString>

namespace company {

QString failureText(const std::exception& error);

}  // namespace company
