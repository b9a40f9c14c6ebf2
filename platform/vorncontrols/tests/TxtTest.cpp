/*
 * Drives a line-edit box through simulated keys, clicks, drops and pastes on real forms, and
 * checks the text, the focus, the signals raised and the messages shown. Most cases build a small
 * form of two boxes, a label and a button, connect their own handlers, show the form, then act on
 * it and compare. The form appends signal names to a shared string list, so a comparison of that
 * list checks order as well as presence. Handlers steer the box through reference arguments: a key
 * code set to zero swallows the key, and a cancel flag set to true keeps the focus. Settings and
 * handlers go in before the form is shown, because showing it gives the first box the focus and
 * empties the list.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "Txt.h"
#include "key_codes.h"
#include "key_router.h"
#include "notice_log.h"
#include "test_forms.h"

namespace vorn {
namespace {

using testing::PromptScript;
using testing::showActive;

// A form with two boxes, a label "&Create" for the second and a button.
struct TwoBoxForm {
  // Declared before the widgets because their initializers take its address as parent. As their
  // parent it also deletes them, so nothing here is deleted by hand.
  QWidget form;
  Txt* first = new Txt(&form);
  Txt* second = new Txt(&form);
  QLabel* label = new QLabel(QStringLiteral("&Create"), &form);
  QPushButton* button = new QPushButton(QStringLiteral("Save"), &form);
  QStringList log;

  // Tab order follows the order in which the children were created: first, second, then the
  // button. That is why Enter or Tab in the second box heads for the button, and Shift+Tab heads
  // for the first box.
  TwoBoxForm() {
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(first);
    layout->addWidget(label);
    layout->addWidget(second);
    layout->addWidget(button);
    // The buddy link is what makes Alt+C move the focus to the second box; without it the
    // ampersand in the label would have no target.
    label->setBuddy(second);
    first->setIndex(0);
    second->setIndex(1);
    // The handlers capture this, so the struct must stay where it was built. The name is captured
    // by value because it ends with each pass of the loop. These handlers only log and leave the
    // bool argument alone, so on their own they never refuse a move.
    for (Txt* box : {first, second}) {
      const QString name = box == first ? QStringLiteral("first") : QStringLiteral("second");
      QObject::connect(box, &Txt::EntryDone, [this, name](int, bool&) { log << name + " EntryDone"; });
      QObject::connect(box, &Txt::Validate, [this, name](int, bool&) { log << name + " Validate"; });
      QObject::connect(box, &Txt::GotFocus, [this, name](int) { log << name + " GotFocus"; });
      QObject::connect(box, &Txt::LostFocus, [this, name](int) { log << name + " LostFocus"; });
    }
    QObject::connect(button, &QPushButton::clicked, [this] { log << "button clicked"; });
  }
  // The log is emptied after the focus is set, so the GotFocus of the opening does not show up in
  // what a test compares. A false result means the window did not become active or the box did not
  // get the focus; tests assert on it because the key and focus checks would then mean nothing.
  bool show() {
    if (!showActive(form)) return false;
    first->setFocus();
    log.clear();
    return first->hasFocus();
  }
};

TEST(TxtKeys, FormSeesKeysFirstAndAZeroStopsTheRest) {
  TwoBoxForm f;
  // Zero matches no real key, so at first both handlers let everything through.
  int formSwallows = 0;
  int boxSwallows = 0;
  setKeyPreview(&f.form, {[&](int& code, int) {
                            f.log << QStringLiteral("form down %1").arg(code);
                            if (code == formSwallows) code = 0;
                          },
                          [&](int& ascii) { f.log << QStringLiteral("form press %1").arg(ascii); }});
  QObject::connect(f.first, &Txt::TxtKeyDown, [&](int index, int& code, int) {
    f.log << QStringLiteral("box down %1 %2").arg(index).arg(code);
    if (code == boxSwallows) code = 0;
  });
  QObject::connect(f.first, &Txt::TxtKeyPress, [&](int, int& ascii) { f.log << QStringLiteral("box press %1").arg(ascii); });
  ASSERT_TRUE(f.show());

  // One click of A gives two kinds of code: 65 for the key going down and 97 for the character
  // "a". The form sees each of them before the box does, which gives the four log entries in this
  // order.
  QTest::keyClick(f.first, Qt::Key_A);
  EXPECT_EQ(f.log, QStringList({"form down 65", "box down 0 65", "form press 97", "box press 97"}));
  EXPECT_EQ(f.first->text(), "a");

  f.log.clear();
  // With 66 zeroed by the form, the box's own key-down handler and both press handlers stay
  // silent, so the log holds a single entry.
  formSwallows = 66;
  QTest::keyClick(f.first, Qt::Key_B);
  EXPECT_EQ(f.log, QStringList({"form down 66"}));
  // The form still swallows only 66, so C passes it and it is the box's handler that zeroes 67.
  // The text is still "a" after both keys, which covers swallowing at either level.
  boxSwallows = 67;
  QTest::keyClick(f.first, Qt::Key_C);
  EXPECT_EQ(f.first->text(), "a") << "swallowed keys type nothing";
}

TEST(TxtKeys, AltLetterReachesTheBoxBeforeTheMnemonic) {
  // The same key press is tried with the code zeroed and with it left alone. Only the second run
  // may reach the label's mnemonic, which moves the focus to the second box.
  for (const bool swallow : {true, false}) {
    TwoBoxForm f;
    int keyDowns = 0;
    QObject::connect(f.first, &Txt::TxtKeyDown, [&](int, int& code, int shift) {
      if (code == 'C' && shift == AltMask) {
        ++keyDowns;
        if (swallow) code = 0;
      }
    });
    ASSERT_TRUE(f.show());
    QTest::keyClick(f.first, Qt::Key_C, Qt::AltModifier);
    // Alt with a letter can reach a widget both as a shortcut query and as a key press, so the
    // count guards against the handler being run twice for one stroke.
    EXPECT_EQ(keyDowns, 1) << "raised once per press";
    EXPECT_EQ(f.second->hasFocus(), !swallow) << "mnemonic fires only when the key was left alone";
  }
}

// Enter and Tab count as completing the entry and raise EntryDone even on an untouched box.
// Shift+Tab, Backspace at the start and a click raise it only when the text was changed. Validate
// and LostFocus come in every case, in that order.
TEST(TxtLeave, StepsDependOnHowTheBoxIsLeftAndWhetherItChanged) {
  enum How { Enter, Tab, BackTab, BackspaceAtStart, Click };
  struct Case {
    const char* what;
    How how;
    bool changed;
    QStringList expected;
  };
  const QStringList both = {"second EntryDone", "second Validate", "second LostFocus"};
  const QStringList validateOnly = {"second Validate", "second LostFocus"};
  const Case cases[] = {
      {"Enter unchanged", Enter, false, both},
      {"Tab unchanged", Tab, false, both},
      {"Shift+Tab unchanged", BackTab, false, validateOnly},
      {"Backspace unchanged", BackspaceAtStart, false, validateOnly},
      {"click unchanged", Click, false, validateOnly},
      {"Shift+Tab changed", BackTab, true, both},
      {"Backspace changed", BackspaceAtStart, true, both},
      {"click changed", Click, true, both},
  };
  for (const Case& c : cases) {
    TwoBoxForm f;
    ASSERT_TRUE(f.show());
    f.second->setFocus();
    if (c.changed) QTest::keyClicks(f.second, "x");
    // Backspace leaves the box only from the very start of the text. After typing "x" the cursor
    // stands at 1, where Backspace would delete the letter instead of moving back.
    f.second->setCursorPosition(0);
    f.log.clear();
    switch (c.how) {
      case Enter: QTest::keyClick(f.second, Qt::Key_Return); break;
      case Tab: QTest::keyClick(f.second, Qt::Key_Tab); break;
      case BackTab: QTest::keyClick(f.second, Qt::Key_Backtab, Qt::ShiftModifier); break;
      case BackspaceAtStart: QTest::keyClick(f.second, Qt::Key_Backspace); break;
      case Click: QTest::mouseClick(f.first, Qt::LeftButton); break;
    }
    // Only the leading entries are compared, because the arrival in the next widget may log more
    // after them. A stray EntryDone is still caught: it would come before "second Validate" and
    // shift the list.
    const QStringList moved = f.log.mid(0, c.expected.size());
    EXPECT_EQ(moved, c.expected) << c.what;
    EXPECT_FALSE(f.second->hasFocus()) << c.what;
  }
}

TEST(TxtLeave, ARefusalKeepsTheFocusAndTheClickedButtonIsNotClicked) {
  TwoBoxForm f;
  // Connected after the form's logging handler, so the log gets its "Validate" entry first and the
  // flag is set afterwards.
  QObject::connect(f.first, &Txt::Validate, [](int, bool& cancel) { cancel = true; });
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.first, "abc");
  // The refusal has to stop the press from reaching the button, not just return the focus
  // afterwards; otherwise the button would act on an entry that was turned down.
  QTest::mouseClick(f.button, Qt::LeftButton);
  EXPECT_TRUE(f.first->hasFocus());
  EXPECT_FALSE(f.log.contains("button clicked"));
  EXPECT_EQ(f.first->selectedText(), "abc") << "the whole text is selected after a refusal";
  // A second attempt by another route shows that the refusal is not used up by the first one.
  QTest::keyClick(f.first, Qt::Key_Tab);
  EXPECT_TRUE(f.first->hasFocus());
  EXPECT_FALSE(f.log.contains("first LostFocus"));
}

TEST(TxtLeave, NoChecksForExitButtonsCodeMovesAndOtherWindows) {
  TwoBoxForm f;
  // This dynamic property on the clicked widget lets it be reached without running the checks of
  // the box being left.
  f.button->setProperty("causesValidation", false);
  bool checked = false;
  QObject::connect(f.first, &Txt::Validate, [&](int, bool& cancel) {
    // The flag is read once, after the button click, the move by setFocus and the switch to
    // another window, so one assertion covers all three. The cancel would also hold the focus if
    // the check did run.
    checked = true;
    cancel = true;
  });
  ASSERT_TRUE(f.show());
  QTest::mouseClick(f.button, Qt::LeftButton);
  EXPECT_TRUE(f.log.contains("button clicked"));
  f.first->setFocus();
  f.second->setFocus();
  EXPECT_TRUE(f.second->hasFocus());

  QWidget other;
  f.first->setFocus();
  // Cleared after the focus is back in the first box, so whatever is logged from here on comes
  // from switching windows.
  f.log.clear();
  ASSERT_TRUE(showActive(other));
  EXPECT_FALSE(checked);
  EXPECT_TRUE(f.log.isEmpty()) << "another window raises no LostFocus";
  f.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
  EXPECT_TRUE(f.first->hasFocus());
  EXPECT_TRUE(f.log.isEmpty()) << "coming back raises no GotFocus";
}

// Going to another screen is leaving the box without its checks; coming back is an arrival
// (a record made in the other screen is taken up on it).
TEST(TxtLeave, SwitchingToAnotherMdiChildRunsNoCheckAndComingBackArrivesAgain) {
  QStringList log;  // outlives the boxes, which lose the focus as they go
  // The area owns the sub-windows, and they own the forms added to them, so the boxes go when the
  // area does.
  QMdiArea area;
  auto* formA = new QWidget;
  auto* boxA = new Txt(formA);
  auto* formB = new QWidget;
  auto* boxB = new Txt(formB);
  // The two children sit side by side, 0 to 250 and 260 to 510, so the second box is uncovered and
  // can take a real mouse click.
  area.addSubWindow(formA)->setGeometry(0, 0, 250, 150);
  area.addSubWindow(formB)->setGeometry(260, 0, 250, 150);
  QObject::connect(boxA, &Txt::EntryDone, [&](int, bool&) { log << "EntryDone"; });
  QObject::connect(boxA, &Txt::Validate, [&](int, bool& cancel) {
    log << "Validate";
    // Refusing here makes the test strict: if Validate were raised on the switch, the focus would
    // stay in this box and the other child's box would not get it.
    cancel = true;
  });
  QObject::connect(boxA, &Txt::LostFocus, [&](int) { log << "LostFocus"; });
  QObject::connect(boxA, &Txt::GotFocus, [&](int) { log << "GotFocus"; });
  ASSERT_TRUE(showActive(area));
  area.setActiveSubWindow(area.subWindowList().first());
  boxA->setFocus();
  log.clear();
  QTest::keyClicks(boxA, "changed");
  QTest::mouseClick(boxB, Qt::LeftButton);
  EXPECT_TRUE(boxB->hasFocus()) << "a refusing box never holds another child";
  EXPECT_EQ(log, QStringList{"LostFocus"});
  // The form still remembers its box as the focus widget while the other child is active, and that
  // is how activating the child again brings the focus back to it.
  EXPECT_EQ(formA->focusWidget(), boxA);
  area.setActiveSubWindow(area.subWindowList().first());
  EXPECT_TRUE(boxA->hasFocus());
  EXPECT_EQ(log, (QStringList{"LostFocus", "GotFocus"}));
}

TEST(TxtLeave, AHandlerThatMovesTheFocusOrClosesTheFormWins) {
  {
    TwoBoxForm f;
    // The handler runs while Enter is still being handled in the second box. Its own setFocus has
    // to outlast the step that would otherwise go on to the button.
    QObject::connect(f.second, &Txt::EntryDone, [&](int, bool&) { f.first->setFocus(); });
    ASSERT_TRUE(f.show());
    f.second->setFocus();
    QTest::keyClick(f.second, Qt::Key_Return);
    EXPECT_TRUE(f.first->hasFocus()) << "the planned move to the button is dropped";
  }
  auto* form = new QWidget;
  form->setAttribute(Qt::WA_DeleteOnClose);
  auto* box = new Txt(form);
  // A second box gives Enter somewhere to go, so the form closes while a move to a live neighbour
  // is pending.
  new Txt(form);
  QPointer<QWidget> guard(form);
  QObject::connect(box, &Txt::EntryDone, [&](int, bool&) { form->close(); });
  ASSERT_TRUE(showActive(*form));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  // Delete-on-close posts a deferred delete, so the form and the box outlive the handler that
  // closed them. Sending those events by hand carries out the deletion, and the guard then reads
  // null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST(TxtDate, TypedDatesAreRewrittenCheckedAndNeverClamped) {
  struct Case {
    const char* typed;
    // Zero means no limit on that side. A row with first and 0 has only a lower limit, and its
    // message names just that one.
    core::DayNumber min, max;
    bool bound;
    const char* text;
    const char* message;
  };
  const core::DayNumber first = core::toDayNumber(QDate(2025, 4, 1));
  const core::DayNumber last = core::toDayNumber(QDate(2025, 4, 30));
  // Day comes before month, separators may be left out, and a two-digit year is widened: 29, 30
  // and 45 become 20xx while 99 becomes 1999. Empty text passes even with limits set. A refused
  // date keeps the text as entered and is not moved to the nearest allowed day.
  const Case cases[] = {
      {"5/4/25", 0, 0, true, "05/04/2025", nullptr},
      {"05-04-2025", first, last, true, "05/04/2025", nullptr},
      {"050425", 0, 0, true, "05/04/2025", nullptr},
      {"05042025", 0, 0, true, "05/04/2025", nullptr},
      {"31/3/29", 0, 0, true, "31/03/2029", nullptr},
      {"31/3/30", 0, 0, true, "31/03/2030", nullptr},
      {"310345", 0, 0, true, "31/03/2045", nullptr},
      {"31-03-99", 0, 0, true, "31/03/1999", nullptr},
      {"", first, last, true, "", nullptr},
      {"31/02/2025", 0, 0, true, "31/02/2025", "Invalid Date.."},
      {"abc", 0, 0, true, "abc", "Invalid Date.."},
      {"31/03/2025", first, last, true, "31/03/2025", "Date should be between 01/04/2025 and 30/04/2025.."},
      {"31/03/2025", first, 0, true, "31/03/2025", "Date should not be before 01/04/2025.."},
      {"01/05/2025", 0, last, true, "01/05/2025", "Date should not be after 30/04/2025.."},
      {"01/05/2025", first, last, false, "01/05/2025", nullptr},
  };
  for (const Case& c : cases) {
    PromptScript prompts;
    TwoBoxForm f;
    f.first->settexttype(Txt::Date);
    f.first->setMinDate(c.min);
    f.first->setMaxDate(c.max);
    f.first->setdatebound(c.bound);
    ASSERT_TRUE(f.show());
    // Text set by code skips the filter on typed keys, which is how "abc" gets as far as the check
    // made on Enter.
    f.first->setText(c.typed);
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(f.first->text(), c.text) << c.typed;
    // The focus stays exactly when a message is expected; a row without one must let Enter move
    // on.
    EXPECT_EQ(f.first->hasFocus(), c.message != nullptr) << c.typed;
    EXPECT_EQ(prompts.messages(), c.message ? QStringList{c.message} : QStringList{}) << c.typed;
  }
}

TEST(TxtDate, LettersCannotBeTypedIntoADateBox) {
  PromptScript prompts;
  TwoBoxForm f;
  f.first->settexttype(Txt::Date);
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.first, "a5/b4-25");
  EXPECT_EQ(f.first->text(), "5/4-25");
}

TEST(TxtChoice, SpaceAndClickStepThroughTheWordsWithOneClickEventEach) {
  TwoBoxForm f;
  f.first->settexttype(Txt::Choice);
  // The leading star makes an empty first word, so the cycle has three steps: empty, Daily,
  // Weekly. Three steps from the empty start therefore end on empty again.
  f.first->setyesnotxt("*Daily*Weekly");
  QStringList seen;
  // Reads the text inside the handler, so the list also shows that the word is changed before the
  // event is raised.
  QObject::connect(f.first, &Txt::TxtClick, [&](int) { seen << f.first->text(); });
  ASSERT_TRUE(f.show());
  EXPECT_EQ(f.first->text(), "");
  QTest::keyClick(f.first, Qt::Key_Space);
  QTest::mouseClick(f.first, Qt::LeftButton);
  QTest::keyClick(f.first, Qt::Key_Space);
  EXPECT_EQ(seen, QStringList({"Daily", "Weekly", ""}));
  QTest::keyClicks(f.first, "xyz");
  EXPECT_EQ(f.first->text(), "") << "other typing is ignored";
  f.first->setText("Monthly");
  QTest::keyClick(f.first, Qt::Key_Space);
  EXPECT_EQ(f.first->text(), "") << "text outside the words steps to the first word";
}

TEST(TxtChoice, ALetterPicksTheNextWordItStarts) {
  TwoBoxForm f;
  f.first->settexttype(Txt::Choice);
  f.first->setyesnotxt("No*Yes");
  int clicks = 0;
  QObject::connect(f.first, &Txt::TxtClick, [&](int) { ++clicks; });
  ASSERT_TRUE(f.show());
  const struct {
    const char* typed;
    const char* shown;
    int clicks;
  } steps[] = {{"y", "Yes", 1}, {"Y", "Yes", 2}, {"n", "No", 3}, {"q", "No", 3}, {"Y", "Yes", 4}};
  for (const auto& step : steps) {
    QTest::keyClicks(f.first, step.typed);
    EXPECT_EQ(f.first->text(), step.shown) << step.typed;
    EXPECT_EQ(clicks, step.clicks) << step.typed;
  }
  // Words sharing a first letter take turns.
  f.first->setyesnotxt("Off*On*Verify");
  // The search goes on from the current word and wraps round: the first "o" lands on On, the
  // second passes Verify and comes back to Off.
  QTest::keyClicks(f.first, "o");
  EXPECT_EQ(f.first->text(), "On");
  QTest::keyClicks(f.first, "o");
  EXPECT_EQ(f.first->text(), "Off");
  // A locked box keeps its word.
  f.first->setReadOnly(true);
  QTest::keyClicks(f.first, "v");
  EXPECT_EQ(f.first->text(), "Off");
}

TEST(TxtNumbers, AmountsCompleteAndBadNumbersAreClearedSilently) {
  struct Case {
    int type;
    const char* typed;
    const char* shown;
    const char* completed;
    bool refused;
  };
  // The filter works per key: in "1a2.3.4" the letter and the second point are dropped, leaving
  // 12.34. A lone "-" may be typed, since a number could follow, but on Enter it is cleared and
  // the focus stays, with no message. An empty box completes normally.
  const Case cases[] = {
      {Txt::Amount, "1500", "1500", "1500.00", false},
      {Txt::Amount, ".5", ".5", "0.50", false},
      {Txt::Amount, "-", "-", "", true},
      {Txt::Amount, "1a2.3.4", "12.34", "12.34", false},
      {Txt::WholeNumber, "007", "007", "7", false},
      {Txt::WholeNumber, "1.5x", "15", "15", false},
      {Txt::Amount, "", "", "", false},
  };
  for (const Case& c : cases) {
    PromptScript prompts;
    TwoBoxForm f;
    f.first->settexttype(c.type);
    ASSERT_TRUE(f.show());
    QTest::keyClicks(f.first, c.typed);
    EXPECT_EQ(f.first->text(), c.shown) << c.typed;
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(f.first->text(), c.completed) << c.typed;
    EXPECT_EQ(f.first->hasFocus(), c.refused) << c.typed;
    EXPECT_TRUE(prompts.messages().isEmpty()) << c.typed;
  }
}

TEST(TxtCase, OnlyTypedLettersAreConverted) {
  struct Case {
    int caseType;
    int language;
    const char* typed;
    const char* expected;
  };
  // Case type 2 raises every letter. Type 1 raises the first letter of each word and leaves the
  // rest, so "mcDonald" becomes "McDonald". Type 0 changes nothing, and with input language 1 type
  // 2 has no effect either.
  const Case cases[] = {
      {2, 0, "ab cd", "AB CD"},
      {1, 0, "john mcDonald", "John McDonald"},
      {0, 0, "ab", "ab"},
      {2, 1, "ab", "ab"},
  };
  for (const Case& c : cases) {
    TwoBoxForm f;
    f.first->setcasetype(c.caseType);
    f.first->setInputLanguage(c.language);
    ASSERT_TRUE(f.show());
    QTest::keyClicks(f.first, c.typed);
    EXPECT_EQ(f.first->text(), c.expected) << c.typed;
  }
  TwoBoxForm f;
  f.first->setcasetype(2);
  f.first->setText("set by code");
  EXPECT_EQ(f.first->text(), "set by code");
}

// A limit counts letters as a reader sees them, and the column's code points bind as well
// (by default as many as the letters). What goes past is taken back in whole letters (a vowel
// sign typed after its cut consonant goes too, never onto the letter before), the status line
// says so once, no box opens, and the next key still reaches the box.
TEST(TxtLimits, TypingPastTheLimitKeepsWholeLettersAndSaysSoOnTheStatusLine) {
  // A column of 0 takes the letter count as the code point limit. With 5, two letters of two code
  // points use 4 and a third would need 6, so two are kept and the notice says 2, not 5. With 2,
  // one "e" plus its accent fills the box; the next "e" is taken back and its accent goes with it.
  const struct Case {
    int letters;
    int column;
    const char* typed;
    const char* kept;
    const char* notice;
  } cases[] = {
      {3, 0, "abcdef", "abc", "Only 3 letters are kept.."},
      // "கி" is one letter of two code points: a column of five holds two of them.
      {5, 0, "கிகிகி", "கிகி", "Only 2 letters are kept.."},
      {3, 20, "கிகிகிகொ", "கிகிகி", "Only 3 letters are kept.."},
      // "e" with a combining acute, typed as two keys.
      {2, 0, "e\u0301e\u0301", "e\u0301", "Only 1 letter is kept.."},
      {50, 0, "ராமன்", "ராமன்", nullptr},
  };
  for (const Case& c : cases) {
    PromptScript prompts;
    testsupport::NoticeLog notices;
    TwoBoxForm f;
    f.first->setMaxLength(c.letters);
    f.first->setColumnLength(c.column);
    ASSERT_TRUE(f.show());
    testing::typeCharacters(f.first, QString::fromUtf8(c.typed));
    EXPECT_EQ(f.first->text(), QString::fromUtf8(c.kept)) << c.typed;
    EXPECT_EQ(notices.notices(), c.notice ? QStringList{c.notice} : QStringList{}) << c.typed;
    EXPECT_EQ(prompts.messages(), QStringList{}) << c.typed;
    // Leaving by Tab must work straight after the overflow, which shows that the limit neither
    // refuses the entry nor swallows later keys.
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_TRUE(f.second->hasFocus()) << c.typed;
  }
  PromptScript prompts;
  TwoBoxForm f;
  f.first->setMaxLength(3);
  ASSERT_TRUE(f.show());
  // The limit binds typing only; text set by code is kept whole even when it is longer.
  f.first->setText("longer text");
  EXPECT_EQ(f.first->text(), "longer text");
}

// Typed in the middle, the letters just typed go; said once a visit.
TEST(TxtLimits, AFullBoxTakesBackWhatIsTypedWhereItIsTypedAndSaysSoOnceAVisit) {
  testsupport::NoticeLog notices;
  TwoBoxForm f;
  f.first->setMaxLength(4);
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.first, "abcd");
  f.first->setCursorPosition(2);
  // X would make "abXcd", five letters, so X itself is removed rather than the "d" at the end, and
  // the cursor returns to 2. Y meets the same fate but adds no second notice.
  QTest::keyClicks(f.first, "XY");
  EXPECT_EQ(f.first->text(), "abcd");
  EXPECT_EQ(f.first->cursorPosition(), 2);
  EXPECT_EQ(notices.notices(), QStringList{"Only 4 letters are kept.."});
  QTest::keyClick(f.first, Qt::Key_Tab);
  f.first->setFocus();
  // End drops any selection and puts the cursor after "d", so the next letter is a fifth one and
  // not a replacement. Leaving and returning began a new visit, hence the second notice.
  QTest::keyClick(f.first, Qt::Key_End);
  QTest::keyClicks(f.first, "e");
  EXPECT_EQ(notices.notices().size(), 2);
}

TEST(TxtNumbers, AnAmountRoundedPastTwoPlacesSaysSo) {
  const struct {
    const char* typed;
    const char* completed;
    const char* message;
  } cases[] = {{"12.345", "12.35", "Amount rounded to 12.35.."}, {"12.3400", "12.34", nullptr}, {"7", "7.00", nullptr}};
  for (const auto& c : cases) {
    PromptScript prompts;
    TwoBoxForm f;
    f.first->settexttype(Txt::Amount);
    ASSERT_TRUE(f.show());
    QTest::keyClicks(f.first, c.typed);
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(f.first->text(), c.completed) << c.typed;
    EXPECT_EQ(prompts.messages(), c.message ? QStringList{c.message} : QStringList{}) << c.typed;
  }
}

// Pasted text passes the filter typed keys pass, whole: a number's digit groups are read, and
// anything else is refused with a word, never turned into another number.
TEST(TxtPaste, PastedTextIsTakenAsTypedOrRefusedWithAWord) {
  // Groups of thousands and of lakhs are both read, so "1,00,000.50" gives 100000.50, but "1,5" is
  // refused because its last group has one digit. "1.500" passes where "90.125" does not, since
  // its third decimal is zero, and it stays unpadded because pasting does not complete the entry.
  // In plain text a line break becomes a space and the case type applies as it does to typing.
  const struct {
    int type;
    int caseType;
    const char* pasted;
    const char* text;
    const char* message;
  } cases[] = {
      {Txt::Amount, 0, "1,500", "1500", nullptr},
      {Txt::Amount, 0, " 1,00,000.50 ", "100000.50", nullptr},
      {Txt::Amount, 0, "250,000", "250000", nullptr},
      {Txt::Amount, 0, "1x2y.5z", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "1,5", "", "Enter Valid Amount.."},
      // Half a rupee written with a decimal comma, or a grouped number: no one can tell.
      {Txt::Amount, 0, "0,500", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "-0,500", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "05,000", "", "Enter Valid Amount.."},
      // An amount is read whole, as one from a file: never cut, never rounded.
      {Txt::Amount, 0, "90.125", "", "Amount has more than 2 decimals.."},
      {Txt::Amount, 0, "99.999999", "", "Amount has more than 2 decimals.."},
      {Txt::Amount, 0, "1'000", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "1\u00A0000", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "1e2", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "100.50.3", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "50-20", "", "Enter Valid Amount.."},
      {Txt::Amount, 0, "1.500", "1.500", nullptr},
      {Txt::WholeNumber, 0, "Rs.12,500abc", "", "Enter Valid Number.."},
      {Txt::WholeNumber, 0, "-42", "-42", nullptr},
      {Txt::Date, 0, " 12/03/2024 ", "12/03/2024", nullptr},
      {Txt::Date, 0, "12 Mar 2024", "", "Invalid Date.."},
      {Txt::Date, 0, "31/02/2024", "", "Invalid Date.."},
      {Txt::PlainText, 2, "ravi\nkumar", "RAVI KUMAR", nullptr},
      {Txt::PlainText, 1, "mani முருகன்", "Mani முருகன்", nullptr},
  };
  for (const auto& c : cases) {
    PromptScript prompts;
    TwoBoxForm f;
    f.first->settexttype(c.type);
    f.first->setcasetype(c.caseType);
    ASSERT_TRUE(f.show());
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(f.first, Qt::Key_V, Qt::ControlModifier);
    // The box starts empty, so a refused paste must leave it empty, with no part of the text let
    // through.
    EXPECT_EQ(f.first->text(), QString::fromUtf8(c.text)) << c.pasted;
    EXPECT_EQ(prompts.messages(), c.message ? QStringList{c.message} : QStringList{}) << c.pasted;
  }
}

TEST(TxtPaste, DroppedTextAndTheMenusPasteAreFilteredToo) {
  PromptScript prompts;
  TwoBoxForm f;
  f.first->settexttype(Txt::Amount);
  ASSERT_TRUE(f.show());
  // As a drag from another window arrives: it enters the box, then drops.
  const auto drop = [&](const QString& text) {
    QMimeData dropped;
    dropped.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.first, &enter);
    QDropEvent release(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.first, &release);
  };
  drop(QStringLiteral("2,500"));
  EXPECT_EQ(f.first->text(), "2500");
  // The box still holds 2500 from the first drop; a refused drop must leave that as it was.
  drop(QStringLiteral("2 and a half"));
  EXPECT_EQ(f.first->text(), "2500");
  EXPECT_EQ(prompts.messages(), QStringList{"Enter Valid Amount.."});

  // Selecting everything makes the paste replace 2500; otherwise the new digits would be inserted
  // into the old number.
  f.first->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("3,000"));
  QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), f.first->mapToGlobal(QPoint(5, 5)));
  // The call has to return with the menu still open, so the menu cannot run its own blocking loop.
  // It is then looked up among the visible top-level widgets.
  QApplication::sendEvent(f.first, &menuAsked);
  QMenu* shown = nullptr;
  QAction* paste = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) shown = menu;
  ASSERT_NE(shown, nullptr);
  // Matched by its beginning because the action text can carry a shortcut after the label. Using
  // the line edit's own translation keeps the match right in other languages.
  for (QAction* action : shown->actions())
    if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  shown->close();
  EXPECT_EQ(f.first->text(), "3000");
}

TEST(TxtFocus, FocusFirstTextTakesTheFirstMarkedEnabledBoxInTabOrder) {
  TwoBoxForm f;
  f.first->setFirstText(true);
  f.second->setFirstText(true);
  ASSERT_TRUE(f.show());
  f.button->setFocus();
  // Both boxes are marked, so disabling the first one shows that the search skips it and goes on
  // to the next in tab order.
  f.first->setEnabled(false);
  EXPECT_TRUE(focusFirstText(&f.form));
  EXPECT_TRUE(f.second->hasFocus());
}

TEST(TxtFocus, LockedBoxTakesNoTypingButStillCompletesOnEnter) {
  TwoBoxForm f;
  f.first->setLocked(true);
  // Locking stops the user's typing, not text set by code, so the box can still be filled.
  f.first->setText("kept");
  ASSERT_TRUE(f.show());
  QTest::keyClicks(f.first, "xy");
  EXPECT_EQ(f.first->text(), "kept");
  // Enter on a locked box raises EntryDone and moves on like any other, so locked fields do not
  // halt a walk through the form.
  QTest::keyClick(f.first, Qt::Key_Return);
  EXPECT_TRUE(f.second->hasFocus());
  EXPECT_TRUE(f.log.contains("first EntryDone"));
}

}  // namespace
}  // namespace vorn
