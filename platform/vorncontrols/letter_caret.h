#pragma once
// A caret never stands inside a letter: Left, Right and Delete step by the reader's letters, and
// a click or code that would put the caret between a consonant and its vowel sign (or a letter
// and its accent) moves it to that letter's edge, on the side it was going; both ends of a
// selection keep to letters alike.
class QLineEdit;

namespace vorn {

void keepCaretBetweenLetters(QLineEdit& edit);

}  // namespace vorn
