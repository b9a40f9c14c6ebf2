#pragma once
// The program as shipped (the Gath binary) on the test's desk (Xvfb with openbox), driven as a
// person drives it: keys through the window system (xdotool), in the key notation of the screen
// tests ("Selvi{Enter*2}{Alt+C}"). What the program shows comes back from the probe loaded into
// it (screens opened and closed, the keys' place, boxes asked). Every wait names what it waited
// for; one that fails keeps a picture of the desk under the build folder and names it.
#include <memory>
#include <optional>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace screentiming {
class GathRun;
struct Mark;
}  // namespace screentiming

namespace roads {

class ShippedProgram {
public:
  // Starts the program on the desk's display with this settings folder (the server settings in
  // it); pictures of failures go to `shots`.
  ShippedProgram(const QString& home, const QString& shots);
  ~ShippedProgram();
  ShippedProgram(const ShippedProgram&) = delete;
  ShippedProgram& operator=(const ShippedProgram&) = delete;

  // Types the keys where the keys are now, one after another.
  void type(const QString& keys);

  // Waits until the screen opened (its child window shown) since the last step.
  ::testing::AssertionResult opened(const QString& screen);
  // Types the keys, waits for the screen to open and for the program to have done opening it.
  ::testing::AssertionResult opens(const QString& keys, const QString& screen);
  // Waits until the screen's child window closed since the last step.
  ::testing::AssertionResult closed(const QString& screen);
  // Waits until the keys are in the screen (its form's name; "-" for a box or the menus).
  ::testing::AssertionResult keysIn(const QString& screen);
  // Waits for a box whose texts hold `says`, and for the keys to be in it.
  ::testing::AssertionResult asks(const QString& says);
  // The same, waiting only so long and taking no picture: whether the box came.
  bool asksWithin(const QString& says, int ms);
  // What the last keys opened: a screen's name, "box: <its texts>" for a dialog, or "" when
  // nothing came within a while.
  QString whatOpened();
  // Esc closes what opened (a screen, or a dialog's "box: ..."), asking nothing; a question is a
  // fault, answered Yes as a person does, so the road goes on.
  ::testing::AssertionResult closedByEsc(const QString& opened);
  // Esc on the screen asks the close question, and Yes closes it.
  ::testing::AssertionResult closedByEscAndYes(const QString& screen);
  // Waits until the program has done what the keys asked: nothing busy for a moment. A box
  // asking anything meanwhile fails it, after a picture, and is answered by Enter as a person
  // answers it, so the road goes on.
  ::testing::AssertionResult settled();
  // No box asked since the last step.
  ::testing::AssertionResult askedNothing();

  // The texts of the boxes asked since the program started, in order.
  QStringList boxesAsked() const;
  // A picture of the desk now, named after `what`; the file's path.
  QString picture(const QString& what);
  // Ends the program as Company > Quit does, answering its question.
  void quit();
  bool running() const;

private:
  ::testing::AssertionResult waitedFor(const QString& what, bool (*wanted)(const screentiming::Mark&, const QString&),
                                       const QString& value, int timeoutMs);
  ::testing::AssertionResult failure(const QString& what);
  void nextStep();
  // Waits until the keys are in a box (the last focus of the step is outside every screen).
  bool keysInBox();

  std::unique_ptr<screentiming::GathRun> run_;
  QString shots_;
  std::size_t stepFrom_ = 0;  // the first mark of the current step
  int pictures_ = 0;
};

}  // namespace roads
