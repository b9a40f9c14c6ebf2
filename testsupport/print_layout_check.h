#pragma once
// What a person would find wrong on the paper of a printout: a text outside the printable area
// of the document's paper, two texts on one another, a text crossed by a column rule or by the
// edge of a box, or a text wider than the cell that holds it (cut). One line per fault, naming
// the page and the text.
#include <QStringList>
#include "print_document.h"

namespace testsupport {

QStringList printLayoutFaults(const basekit::PrintDocument& document);

// Each page as a person sees the paper, at 150 dpi: "<folder>/<stem>-<page>.png". The files
// written, to name in a failure message.
QStringList writePagePictures(const basekit::PrintDocument& document, const QString& folder, const QString& stem);

}  // namespace testsupport
