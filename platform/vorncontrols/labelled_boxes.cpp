/*
 * Creates the caption and the box on the same parent; the returned struct only points at them.
 */
#include "labelled_boxes.h"
#include <QLabel>
#include "Txt.h"
#include "twips_geometry.h"

namespace vorn {

namespace {
constexpr int NarrowBox = 2000;
}  // namespace

LabelledBox addLabelledBox(QWidget* parent, const BoxPlace& place, int index, const BoxLook& look) {
  auto* caption = new QLabel(QString::fromLatin1(place.caption), parent);
  // With left 1500, captionLeft 300 and a gap of 60, the caption is 1140 wide.
  setGeometryTwips(caption, place.captionLeft, place.captionTop, place.left - place.captionLeft - look.captionGap,
                   look.height);
  auto* box = new Txt(parent);
  box->setIndex(index);
  caption->setBuddy(box);
  setGeometryTwips(box, place.left, place.top, place.width, look.height);
  // A box exactly 2000 wide keeps its own alignment.
  if (look.centreNarrow && place.width < NarrowBox) box->setAlignment(Qt::AlignCenter);
  return {caption, box};
}

}  // namespace vorn
