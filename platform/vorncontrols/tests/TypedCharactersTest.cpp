// What a keyboard or an input method produces reaches the box: every script, every symbol. Only
// the box's own kind refuses characters, and Alt+letter never types.
#include <gtest/gtest.h>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>

#include "CmdButton.h"
#include "Txt.h"
#include "notice_log.h"
#include "test_forms.h"

namespace vorn {
namespace {

using testing::typeCharacters;

// Sends the text as one finished commit with no preedit; sendEvent is synchronous, so the box has
// handled it on return.
void commit(QWidget* box, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(box, &event);
}

// The form comes first because the box and the button are made as its children, and it deletes
// them when it goes.
struct BoxForm {
  QWidget form;
  Txt* box = new Txt(&form);
  CmdButton* save = new CmdButton(QStringLiteral("&Save"), &form);
  int saves = 0;

  BoxForm() {
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(box);
    layout->addWidget(save);
    QObject::connect(save, &CmdButton::ButtonClick, [this](int) { ++saves; });
  }
  // False when the window is not activated or the box does not get the focus; tests assert it
  // before they type.
  bool show() {
    if (!testing::showActive(form)) return false;
    box->setFocus();
    return box->hasFocus();
  }
};

const char* const Texts[] = {
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",  // every ASCII punctuation mark
    "A&B (x) #1 @2 !3 $4 %5",
    "Ærøskøbing café, naïve señor ß ÿ ¡¿ £ © ½",
    "சென்னை தமிழ்நாடு",  // Tamil, with its vowel signs and virama
    "हिन्दी भाषा",           // Devanagari
    "Ελληνικά κείμενα",
};

TEST(TypedCharacters, EveryCharacterOfEveryScriptReachesAPlainBoxByKeyAndByInputMethod) {
  for (const char* text : Texts) {
    const QString expected = QString::fromUtf8(text);
    BoxForm keys;
    ASSERT_TRUE(keys.show());
    // Checked on its own because commit() sends its event straight to the box and would not notice
    // a missing attribute.
    EXPECT_TRUE(keys.box->testAttribute(Qt::WA_InputMethodEnabled));
    typeCharacters(keys.box, expected);
    EXPECT_EQ(keys.box->text(), expected) << "typed: " << text;
    BoxForm composed;
    ASSERT_TRUE(composed.show());
    // Each word is committed with a space after it, the last one too, so the box ends with one
    // space more than the text.
    for (const QString& word : expected.split(u' ', Qt::KeepEmptyParts)) commit(composed.box, word + u' ');
    EXPECT_EQ(composed.box->text(), expected + u' ') << "committed: " << text;
  }
}

TEST(TypedCharacters, KeyAsciiIsTheCharacterAndAHandlerCanChangeOrRefuseIt) {
  BoxForm f;
  QList<int> seen;
  // The code comes by reference: what the handler leaves there is what is typed, and 0 types
  // nothing.
  QObject::connect(f.box, &Txt::TxtKeyPress, [&](int, int& ascii) {
    seen << ascii;
    if (ascii == 0xE4) ascii = 0xC4;  // ä -> Ä
    if (ascii == 0x0B95) ascii = 0;   // க refused
  });
  ASSERT_TRUE(f.show());
  typeCharacters(f.box, QStringLiteral("äக!"));
  EXPECT_EQ(f.box->text(), "Ä!");
  // Compared before the commit below, which runs the handler again and adds to the list.
  EXPECT_EQ(seen, QList<int>({0xE4, 0x0B95, '!'}));
  commit(f.box, QStringLiteral("äகz"));
  EXPECT_EQ(f.box->text(), "Ä!Äz") << "committed text passes the same handler, character by character";
}

TEST(TypedCharacters, NumberAndDateBoxesStillRefuseLettersFromKeysAndInputMethods) {
  struct Case {
    int type;
    const char* typed;
    const char* committed;
    const char* expected;
  };
  // A commit with a refused character is dropped whole: after "12a3" leaves 123, "4b" adds
  // nothing, not even its 4, while a plain "8" after "7" gives 78. Typed keys are judged one at a
  // time, so "1x5.2" loses only its x.
  const Case cases[] = {
      {Txt::WholeNumber, "12a3", "4b", "123"},
      {Txt::WholeNumber, "7", "8", "78"},
      {Txt::Amount, "1x5.2", "த", "15.2"},
      {Txt::Date, "1a2/0é1/2024", "x", "12/01/2024"},
      {Txt::Choice, "abc", "de", ""},
  };
  for (const Case& c : cases) {
    BoxForm f;
    f.box->settexttype(c.type);
    ASSERT_TRUE(f.show());
    typeCharacters(f.box, QString::fromUtf8(c.typed));
    commit(f.box, QString::fromUtf8(c.committed));
    EXPECT_EQ(f.box->text(), c.expected) << c.typed;
  }
}

TEST(TypedCharacters, CaseAndLengthRulesHoldForCommittedText) {
  // Made before the form, so the recorded prompts are in place for its whole life and are removed
  // after it.
  testing::PromptScript prompts;
  testsupport::NoticeLog notices;
  BoxForm f;
  f.box->setcasetype(2);
  f.box->setMaxLength(5);
  ASSERT_TRUE(f.show());
  // Upper-cased and cut at five: É, L, A, N and the space stay, "vital" goes, and one notice tells
  // of it.
  commit(f.box, QStringLiteral("élan vital"));
  EXPECT_EQ(f.box->text(), "ÉLAN ");
  EXPECT_EQ(notices.notices(), QStringList{"Only 5 letters are kept.."});
  // A word committed whole past the limit goes in whole letters.
  f.box->clear();
  // Each கி is two UTF-16 units, so two of them fill four of the five places; the fifth could hold
  // only the bare consonant of கொ, so that letter is left out entirely.
  commit(f.box, QStringLiteral("கிகிகொ"));
  EXPECT_EQ(f.box->text(), "கிகி");
  EXPECT_EQ(prompts.messages(), QStringList{});
}

TEST(TypedCharacters, AltLetterGoesToTheAccessKeyAndNeverTypes) {
  BoxForm f;
  ASSERT_TRUE(f.show());
  QTest::keyClick(f.box, Qt::Key_S, Qt::AltModifier);
  // Waits, as the click may come only after further turns of the event loop.
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.saves == 1; }));
  QTest::keyClick(f.box, Qt::Key_Q, Qt::AltModifier);  // no access key
  EXPECT_EQ(f.box->text(), "");
  EXPECT_TRUE(f.box->hasFocus());
}

}  // namespace
}  // namespace vorn
