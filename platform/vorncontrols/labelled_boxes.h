#pragma once
// The captioned entry boxes of a screen's selection panel, laid out from a table of places: one
// call makes a box's caption label and the box itself, the label the box's buddy (its "&" key
// moves to the box).
class QLabel;
class QWidget;

namespace vorn {

class Txt;

// A captioned box's place in twips inside its parent: the box's left, top and width, and the
// caption's left and top. The caption runs from its left up to the box.
struct BoxPlace {
  const char* caption;
  int left, top, width, captionLeft, captionTop;
};

// How the caption and box are drawn: their height, the room left free between the caption's end
// and the box, and whether a box narrower than 2000 twips shows its text centred.
struct BoxLook {
  int height = 255;
  int captionGap = 0;
  bool centreNarrow = true;
};

struct LabelledBox {
  QLabel* caption;
  Txt* box;
};

// Makes the caption and the box (with the given Index) of one place on parent.
LabelledBox addLabelledBox(QWidget* parent, const BoxPlace& place, int index, const BoxLook& look = {});

}  // namespace vorn
