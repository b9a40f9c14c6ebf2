/*
 * Sends keys to the running program and judges the outcome by the marks that come back from it.
 * type() begins a step by noting in stepFrom_ how many marks there are, and the waits look only
 * from there, so an old open or close cannot answer a new wait. The order is therefore type, wait
 * for what the keys should bring, then settled() before typing again. A failed wait mostly ends in
 * failure(), which adds a picture and the step's last marks.
 */
#include "shipped_program.h"

#include <QDir>
#include <QRegularExpression>
#include <sys/wait.h>
#include "gath_run.h"
#include "x_display.h"
#include "key_driver.h"

namespace roads {
namespace {

using screentiming::Mark;

// For things that are expected, where running out of time is a failure. whatOpened() takes the
// shorter limit below, because there "nothing came" is an answer.
constexpr int StepTimeoutMs = 30000;
// What a menu command opens comes within this.
constexpr int OpenTimeoutMs = 8000;
// A box shown and given the keys takes the window system's focus a moment later.
constexpr int BoxSettleMs = 700;
// After the last busy spell, the program has done what the keys asked once it stays idle this long.
constexpr int QuietMs = 600;

// The key as xdotool names it: X keysyms, modifiers in front.
QString keysymOf(const testsupport::KeyStroke& stroke) {
  QString name;
  switch (stroke.key) {
    case Qt::Key_Return: name = QStringLiteral("Return"); break;
    // Both send Tab; the shift that turns it backwards has to be in stroke.modifiers, which is
    // added below.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: name = QStringLiteral("Tab"); break;
    case Qt::Key_Escape: name = QStringLiteral("Escape"); break;
    case Qt::Key_Backspace: name = QStringLiteral("BackSpace"); break;
    case Qt::Key_Delete: name = QStringLiteral("Delete"); break;
    case Qt::Key_Insert: name = QStringLiteral("Insert"); break;
    case Qt::Key_Home: name = QStringLiteral("Home"); break;
    case Qt::Key_End: name = QStringLiteral("End"); break;
    // Prior and Next are the X names of Page Up and Page Down.
    case Qt::Key_PageUp: name = QStringLiteral("Prior"); break;
    case Qt::Key_PageDown: name = QStringLiteral("Next"); break;
    case Qt::Key_Up: name = QStringLiteral("Up"); break;
    case Qt::Key_Down: name = QStringLiteral("Down"); break;
    case Qt::Key_Left: name = QStringLiteral("Left"); break;
    case Qt::Key_Right: name = QStringLiteral("Right"); break;
    case Qt::Key_Space: name = QStringLiteral("space"); break;
    default:
      // Function keys are counted from F1, so Key_F5 gives 4 + 1, "F5". Other keys are taken as a
      // character and lowered, because Qt's code for a letter is that of its capital: Key_C with
      // Alt becomes "alt+c", with no shift implied.
      if (stroke.key >= Qt::Key_F1 && stroke.key <= Qt::Key_F12)
        name = QStringLiteral("F%1").arg(stroke.key - Qt::Key_F1 + 1);
      else
        name = QString(QChar(stroke.key)).toLower();
  }
  QString prefix;
  if (stroke.modifiers & Qt::ControlModifier) prefix += QStringLiteral("ctrl+");
  if (stroke.modifiers & Qt::AltModifier) prefix += QStringLiteral("alt+");
  if (stroke.modifiers & Qt::ShiftModifier) prefix += QStringLiteral("shift+");
  return prefix + name;
}

QString marksText(const std::vector<Mark>& marks, std::size_t from) {
  QStringList lines;
  for (std::size_t i = from; i < marks.size(); ++i) {
    const Mark& m = marks[i];
    // These kinds are left out so that they do not crowd the telling marks out of the short list.
    if (m.kind == QLatin1String("paint") || m.kind == QLatin1String("alive") || m.kind == QLatin1String("still") ||
        m.kind == QLatin1String("busy"))
      continue;
    lines << m.kind + u' ' + m.args.join(u' ');
  }
  // Keeps the last twelve lines: of 30 it starts at 18, and of 5 the max holds the start at 0.
  return lines.mid(std::max<qsizetype>(0, lines.size() - 12)).join(QStringLiteral("\n  "));
}

}  // namespace

ShippedProgram::ShippedProgram(const QString& home, const QString& shots) : shots_(shots) {
  // The folder must be there before the log and the pictures are written into it.
  QDir().mkpath(shots_);
  screentiming::Launch launch;
  launch.program = QStringLiteral(GATH_PROGRAM);
  launch.probe = QStringLiteral(SCREEN_TIMING_PROBE);
  launch.display = qEnvironmentVariable("DISPLAY");
  launch.home = home;
  launch.logFile = QDir(shots_).filePath(QStringLiteral("gath.log"));
  // The clerk's keyboard writes Tamil as well (the second group), so a Tamil letter is a key of
  // the keyboard, not a key made up for the moment.
  const pid_t layout = screentiming::spawnProgram(QStringLiteral("setxkbmap"),
                                                   {QStringLiteral("-layout"), QStringLiteral("us,in"),
                                                    QStringLiteral("-variant"), QStringLiteral(",tam")},
                                                   {}, launch.logFile);
  int status = 0;
  // Waits for setxkbmap to end, so that the program starts after the layout has been dealt with.
  waitpid(layout, &status, 0);
  run_ = std::make_unique<screentiming::GathRun>(launch);
}

// Defined here, where gath_run.h is included, because the header only declares GathRun and
// unique_ptr needs the whole type to delete it.
ShippedProgram::~ShippedProgram() = default;

bool ShippedProgram::running() const { return run_->running(); }

// With 40 marks so far the step starts at index 40, the place of the next one to come.
void ShippedProgram::nextStep() { stepFrom_ = run_->marks().size(); }

void ShippedProgram::type(const QString& keys) {
  // The step begins before the first key goes out, so even a quick answer falls inside it.
  nextStep();
  QString text;
  QStringList named;
  // Only one of the two buffers holds anything when this runs, since each branch below empties the
  // other first. That keeps the keys in order: "Selvi{Tab}{Enter}" goes out as the text, then Tab
  // and Return together.
  const auto flush = [&] {
    if (!named.isEmpty()) run_->keys(named);
    named.clear();
    if (!text.isEmpty()) run_->type(text);
    text.clear();
  };
  for (const testsupport::KeyStroke& stroke : testsupport::readKeys(keys)) {
    if (stroke.named) {
      if (!text.isEmpty()) flush();
      named << keysymOf(stroke);
    } else {
      if (!named.isEmpty()) flush();
      text += stroke.text;
    }
  }
  // Sends the last run, which no change of kind has pushed out.
  flush();
}

::testing::AssertionResult ShippedProgram::waitedFor(const QString& what,
                                                     bool (*wanted)(const Mark&, const QString&),
                                                     const QString& value, int timeoutMs) {
  // Searching from stepFrom_ also finds a mark that came before this wait began. `wanted` is a
  // plain function pointer and can capture nothing, so the value is passed along with each mark.
  const auto found = run_->waitFor([&](const Mark& m) { return wanted(m, value); }, timeoutMs, stepFrom_);
  if (!found) return failure(what);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShippedProgram::opened(const QString& screen) {
  return waitedFor(screen + QStringLiteral(" did not open"),
                   [](const Mark& m, const QString& s) { return m.kind == QLatin1String("open") && m.args.value(0) == s; },
                   screen, StepTimeoutMs);
}

::testing::AssertionResult ShippedProgram::opens(const QString& keys, const QString& screen) {
  type(keys);
  // A failure is returned as it is, since its picture has already been taken.
  if (auto shown = opened(screen); !shown) return shown;
  return settled();
}

::testing::AssertionResult ShippedProgram::closed(const QString& screen) {
  return waitedFor(screen + QStringLiteral(" did not close"),
                   [](const Mark& m, const QString& s) { return m.kind == QLatin1String("close") && m.args.value(0) == s; },
                   screen, StepTimeoutMs);
}

::testing::AssertionResult ShippedProgram::keysIn(const QString& screen) {
  return waitedFor(QStringLiteral("the keys did not go to ") + screen,
                   [](const Mark& m, const QString& s) { return m.kind == QLatin1String("focus") && m.args.value(0) == s; },
                   screen, StepTimeoutMs);
}

::testing::AssertionResult ShippedProgram::asks(const QString& says) {
  // Box marks carry underscores for spaces. The texts are joined and turned back first, so `says`
  // is written in plain words and may run across two texts, but an underscore in it would not
  // match.
  const auto box = run_->waitFor(
      [&](const Mark& m) { return m.kind == QLatin1String("box") && m.args.join(u' ').replace(u'_', u' ').contains(says); },
      StepTimeoutMs, stepFrom_);
  if (!box) return failure(QStringLiteral("no box asked \"") + says + u'"');
  // A person answers once the box has the keys: the window manager gives them a moment after it shows.
  if (!keysInBox()) return failure(QStringLiteral("the box \"") + says + QStringLiteral("\" did not take the keys"));
  run_->idle(BoxSettleMs);
  return ::testing::AssertionSuccess();
}

bool ShippedProgram::keysInBox() {
  // The box's focus may come before or after it shows: the last focus since the step is the box's.
  const qint64 until = screentiming::nowNs() + qint64(StepTimeoutMs) * 1000000;
  for (;;) {
    const std::vector<Mark>& marks = run_->marks();
    // Goes backwards with i one above the index, so the unsigned counter stops at stepFrom_ and
    // cannot wrap below zero.
    for (std::size_t i = marks.size(); i > stepFrom_; --i) {
      const Mark& m = marks[i - 1];
      if (m.kind != QLatin1String("focus")) continue;
      if (m.args.value(0) == QLatin1String("-") || m.args.value(3) == QLatin1String("box")) return true;
      // Only the newest focus counts; an older one in a box says nothing of where the keys are
      // now.
      break;
    }
    if (screentiming::nowNs() > until || !run_->running()) return false;
    run_->idle(50);
  }
}

// `ms` limits only the coming of the box. Once it has come, the wait for its focus has its own
// limit, and the answer is true whichever way that ends.
bool ShippedProgram::asksWithin(const QString& says, int ms) {
  const auto box = run_->waitFor(
      [&](const Mark& m) { return m.kind == QLatin1String("box") && m.args.join(u' ').replace(u'_', u' ').contains(says); },
      ms, stepFrom_);
  if (!box) return false;
  (void)keysInBox();
  run_->idle(BoxSettleMs);
  return true;
}

QString ShippedProgram::whatOpened() {
  const auto found = run_->waitFor(
      [](const Mark& m) { return m.kind == QLatin1String("open") || m.kind == QLatin1String("box"); }, OpenTimeoutMs,
      stepFrom_);
  if (!found) return {};
  // The index found counts from the start of the whole list, not from stepFrom_.
  const Mark& m = run_->marks()[*found];
  if (m.kind == QLatin1String("open")) return m.args.value(0);
  run_->idle(BoxSettleMs);
  // closedByEsc() tells a dialog from a screen by this "box: " prefix, so the two must stay alike.
  return QStringLiteral("box: ") + m.args.join(u' ').replace(u'_', u' ');
}

::testing::AssertionResult ShippedProgram::closedByEsc(const QString& opened) {
  type(QStringLiteral("{Esc}"));
  // For a dialog no close mark is awaited; it is enough that the program settles.
  if (opened.startsWith(QLatin1String("box: "))) return settled();
  // Whichever comes first decides: the close is the good end, a box means that Esc asked
  // something.
  const auto found = run_->waitFor(
      [&](const Mark& m) {
        return (m.kind == QLatin1String("close") && m.args.value(0) == opened) || m.kind == QLatin1String("box");
      },
      StepTimeoutMs, stepFrom_);
  if (!found) return failure(opened + QStringLiteral(" did not close by Esc"));
  if (run_->marks()[*found].kind == QLatin1String("close")) return settled();
  const QString asked = run_->marks()[*found].args.join(u' ').replace(u'_', u' ');
  const QString shown = picture(opened + QStringLiteral(" asked on Esc"));
  run_->idle(BoxSettleMs);
  // Typing starts a new step, so the closing is looked for only after this Enter. Its result is
  // dropped because the question has already made this a failure.
  type(QStringLiteral("{Enter}"));
  (void)closed(opened);
  return ::testing::AssertionFailure() << "Esc on " << opened.toStdString() << " asked \"" << asked.toStdString()
                                       << "\" (the desk: " << shown.toStdString() << ")";
}

::testing::AssertionResult ShippedProgram::closedByEscAndYes(const QString& screen) {
  type(QStringLiteral("{Esc}"));
  if (auto asked = asks(QStringLiteral("Do you want to close")); !asked) return asked;
  // This also moves the step past the question, so settled() below does not report the expected
  // box as one nobody asked for.
  type(QStringLiteral("{Enter}"));
  if (auto shut = closed(screen); !shut) return shut;
  return settled();
}

::testing::AssertionResult ShippedProgram::settled() {
  // A box nobody expected is a fault; a person reads it and presses Enter, and so does the road,
  // so that one fault does not hide the rest of the day.
  QStringList unasked;
  // At most five boxes are answered, so a box that keeps coming back cannot hold the road for
  // ever.
  for (int boxes = 0; boxes < 5; ++boxes) {
    QString why;
    if (run_->settle(stepFrom_, QuietMs, StepTimeoutMs, why)) break;
    // This is the opening of the reason settle() gives for a box; with any other reason there is
    // nothing to answer, and the wait fails at once.
    if (!why.startsWith(QLatin1String("a box asked"))) return failure(why);
    unasked << QString(why).replace(u'_', u' ') + QStringLiteral(" (the desk: ") + picture(why) + u')';
    // Leaves the box just noted behind, or the next round would find it again. After such a box
    // stepFrom_ stands later than the last type(), and askedNothing() then looks only from there.
    nextStep();
    run_->idle(500);
    run_->keys({QStringLiteral("Return")});
  }
  if (unasked.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << unasked.join(QStringLiteral("\n")).toStdString();
}

::testing::AssertionResult ShippedProgram::askedNothing() {
  // Looks at the marks already in and does not wait, so it belongs after settled().
  for (std::size_t i = stepFrom_; i < run_->marks().size(); ++i)
    if (run_->marks()[i].kind == QLatin1String("box"))
      return failure(QStringLiteral("a box asked: ") + run_->marks()[i].args.join(u' '));
  return ::testing::AssertionSuccess();
}

QStringList ShippedProgram::boxesAsked() const {
  QStringList asked;
  // Goes through the whole run, whatever the current step is.
  for (const Mark& m : run_->marks())
    if (m.kind == QLatin1String("box")) asked << m.args.join(u' ').replace(u'_', u' ');
  return asked;
}

QString ShippedProgram::picture(const QString& what) {
  QString name = what;
  // The third picture, for "Day Book did not open", is "03-Day-Book-did-not-open.png". Each run of
  // other characters, Tamil letters included, becomes one hyphen, and the running number keeps
  // equal names apart.
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
  const QString file = QDir(shots_).filePath(QStringLiteral("%1-%2.png").arg(++pictures_, 2, 10, QChar(u'0')).arg(name.left(60)));
  run_->screenshot(file);
  return file;
}

::testing::AssertionResult ShippedProgram::failure(const QString& what) {
  // Taken first, so that it shows the desk as it was when the wait failed.
  const QString file = picture(what);
  return ::testing::AssertionFailure() << what.toStdString() << "\n  the desk then: " << file.toStdString()
                                       << "\n  what the program showed last:\n  "
                                       << marksText(run_->marks(), stepFrom_).toStdString();
}

void ShippedProgram::quit() {
  if (!running()) return;
  type(QStringLiteral("{Alt+Q}"));
  // The match minds capitals. If the question does not come, nothing is answered, and the check
  // below ends the program through run_ instead.
  if (asks(QStringLiteral("quit"))) type(QStringLiteral("{Enter}"));
  run_->idle(1000);
  if (running()) run_->quit();
}

}  // namespace roads
