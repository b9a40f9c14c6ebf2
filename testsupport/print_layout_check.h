#pragma once
// What a person would find wrong on the paper of a printout: a text outside the printable area
// of the document's paper, two texts on one another, a text crossed by a column rule or by the
// edge of a box, or a text wider than the cell that holds it (cut). One line per fault, naming
// the page and the text.
#include <QStringList>
#include "print_document.h"

namespace testsupport {

QStringList printLayoutFaults(const basekit::PrintDocument& document);

}  // namespace testsupport
