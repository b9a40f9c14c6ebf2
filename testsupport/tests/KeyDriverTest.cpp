// The key driver: each key reaches what has the focus at that moment, deletes done later run
// between keys, and a modal box opened by a key takes the keys that follow it.
#include <stdexcept>
#include <vector>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include "key_driver.h"

namespace {

using testsupport::typeKeys;

// A window with two boxes, shown and active, the first box focused.
struct TwoBoxes {
  TwoBoxes() {
    auto* layout = new QVBoxLayout(&window);
    first = new QLineEdit(&window);
    second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
  }
  QWidget window;
  QLineEdit* first;
  QLineEdit* second;
};

// Records the key presses a widget receives, as key, modifiers and text.
class KeyLog : public QObject {
public:
  struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool operator==(const Press&) const = default;
  };
  std::vector<Press> presses;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (code != Qt::Key_Control && code != Qt::Key_Shift && code != Qt::Key_Alt)
      presses.push_back({code, key->modifiers(), key->text()});
    return false;
  }
};

TEST(KeyDriver, TypesIntoWhateverHasTheFocusWhenEachKeyArrives) {
  TwoBoxes boxes;
  QObject::connect(boxes.first, &QLineEdit::returnPressed, boxes.second, [&] { boxes.second->setFocus(); });
  typeKeys("ACME Ltd{Enter}42");
  EXPECT_EQ(boxes.first->text(), QStringLiteral("ACME Ltd"));
  EXPECT_EQ(boxes.second->text(), QStringLiteral("42"));
}

TEST(KeyDriver, NamedKeysModifiersAndRepeatsArriveAsAKeyboardSendsThem) {
  TwoBoxes boxes;
  KeyLog log;
  boxes.first->installEventFilter(&log);
  typeKeys("{Enter*2}{Ctrl+C}{alt+d}{F10}{Shift+Tab}{Space}{{");
  const Qt::KeyboardModifiers none;
  const std::vector<KeyLog::Press> expected = {
      {Qt::Key_Return, none, QStringLiteral("\r")},
      {Qt::Key_Return, none, QStringLiteral("\r")},
      {Qt::Key_C, Qt::ControlModifier, QStringLiteral("c")},
      {Qt::Key_D, Qt::AltModifier, QStringLiteral("d")},
      {Qt::Key_F10, none, QString()},
      {Qt::Key_Backtab, Qt::ShiftModifier, QString()},
  };
  ASSERT_GE(log.presses.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.presses[i].key, expected[i].key) << i;
    EXPECT_EQ(log.presses[i].modifiers, expected[i].modifiers) << i;
  }
  // Shift+Tab moved the focus away: the last two keys went to the other box.
  EXPECT_EQ(boxes.second->text(), QStringLiteral(" {"));
}

TEST(KeyDriver, AWindowClosedByOneKeyIsDeletedBeforeTheNextKeyArrives) {
  TwoBoxes other;
  QPointer<QWidget> closing = new QWidget;
  closing->setAttribute(Qt::WA_DeleteOnClose);
  auto* box = new QLineEdit(closing);
  closing->show();
  closing->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(closing));
  box->setFocus();
  QObject::connect(box, &QLineEdit::returnPressed, &other.window, [&] {
    closing->close();
    other.window.activateWindow();
    other.first->setFocus();
  });
  bool goneWhenTyped = false;
  QObject::connect(other.first, &QLineEdit::textEdited, &other.window, [&] { goneWhenTyped = closing.isNull(); });
  typeKeys("{Enter}z");
  EXPECT_TRUE(goneWhenTyped);
  EXPECT_EQ(other.first->text(), QStringLiteral("z"));
  delete closing;
}

// A box's Enter asks for a password in a modal dialog, as a login does.
struct PasswordAsker {
  PasswordAsker() {
    QObject::connect(boxes.first, &QLineEdit::returnPressed, &boxes.window, [this] {
      QDialog dialog(&boxes.window);
      auto* password = new QLineEdit(&dialog);
      QObject::connect(password, &QLineEdit::returnPressed, &dialog, &QDialog::accept);
      password->setFocus();
      accepted = dialog.exec() == QDialog::Accepted;
      typed = password->text();
      // As the program does where no window manager gives the activation back.
      boxes.window.activateWindow();
    });
  }
  TwoBoxes boxes;
  bool accepted = false;
  QString typed;
};

TEST(KeyDriver, KeysAfterAModalBoxOpensAreTypedIntoIt) {
  PasswordAsker asker;
  typeKeys("{Enter}secret{Enter}x");
  EXPECT_TRUE(asker.accepted);
  EXPECT_EQ(asker.typed, QStringLiteral("secret"));
  EXPECT_EQ(asker.boxes.first->text(), QStringLiteral("x"));
}

TEST(KeyDriver, AModalBoxLeftOpenAfterTheLastKeyIsClosedAndFailsTheTest) {
  PasswordAsker asker;
  EXPECT_NONFATAL_FAILURE(typeKeys("{Enter}half"), "a modal box was still open after the last key");
  EXPECT_FALSE(asker.accepted);
  EXPECT_EQ(asker.typed, QStringLiteral("half"));
}

TEST(KeyDriver, RefusesNotationItCannotRead) {
  for (const char* keys : {"{Enter", "{Nokey}", "{Hyper+A}", "{Enter*0}", "{Tab*x}"})
    EXPECT_THROW(typeKeys(QString::fromLatin1(keys)), std::invalid_argument) << keys;
}

}  // namespace
