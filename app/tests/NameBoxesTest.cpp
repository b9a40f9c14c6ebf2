// Every box a name is typed into, on every screen of the program: typed key by key, a name of
// any of the lender's scripts keeps exactly its first letters up to the box's limit, whole, and
// nothing typed after the cut.
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <gtest/gtest.h>
#include <QApplication>
#include "Connection.h"
#include "Recordset.h"
#include "Txt.h"
#include "company_book.h"
#include "frmAccLedGrp_Cre.h"
#include "frmAccLedger_Cre.h"
#include "frmArea_Cre.h"
#include "frmGroup_Cre.h"
#include "frmParty_Cre.h"
#include "frmSecurityType_Cre.h"
#include "frmUser_Cre.h"
#include "generated_names.h"
#include "key_driver.h"
#include "letters.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"
#include "shell/globals.h"

namespace {

class NameBoxes : public ScreenFixtureTest {};

}  // namespace

TEST_F(NameBoxes, EveryNameBoxKeepsTheFirstLettersOfANameTypedPastItsLimitInEveryScript) {
  std::mt19937 random(86);
  std::set<QString> screensWithNames;
  size_t turn = 0;
  for (const CatalogueScreen& entry : screenCatalogue()) {
    SCOPED_TRACE(entry.name.toStdString());
    entry.open([&](QWidget& screen) {
      for (vorn::Txt* box : screen.findChildren<vorn::Txt*>()) {
        if (!box->ColumnHoldsLetters() || box->MaxLength() <= 0 || box->Locked() || !box->isVisible() || !box->isEnabled())
          continue;
        screensWithNames.insert(entry.name);
        // Each box a name of another script, longer than any limit.
        const testsupport::Script script = testsupport::Scripts[turn++ % testsupport::Scripts.size()];
        const QString name = testsupport::generatedName(random, script, 60);
        box->setFocus();
        testsupport::letLoopRun();
        ASSERT_EQ(QApplication::focusWidget(), box);
        box->clear();
        testsupport::typeKeys(name);
        QString kept = basekit::wholeLettersWithin(name, {box->MaxLength(), 0});
        // A box that capitals what is typed (all of it, or a word's first letter) does so.
        if (box->casetype() == 2) kept = kept.toUpper();
        if (box->casetype() == 1 && !kept.isEmpty()) kept[0] = kept[0].toUpper();
        EXPECT_EQ(box->text(), kept) << testsupport::scriptName(script) << " in a box of " << box->MaxLength() << " letters";
        box->clear();
      }
    });
  }
  for (const char* screen : {"frmParty_Cre", "frmGroup_Cre", "frmArea_Cre", "frmBranch_Cre", "frmAccLedger_Cre",
                             "frmAccLedGrp_Cre", "frmUser_Cre", "frmSecurityType_Cre", "frmCompany_Cre",
                             "frmLoanPayment_Cre", "frmLoanReceipt_Cre"})
    EXPECT_EQ(screensWithNames.count(QString::fromLatin1(screen)), 1u) << screen << " takes a name";
}

namespace {

// A screen that stores a name: the box it is typed into, what the keys go on to after it (a
// list's row, a password) before Enters carry on to the save, and the column it is stored in.
struct NameScreen {
  const char* screen;
  std::function<vorn::Txt*(QWidget&)> nameBox;
  const char* keysAfter;
  const char* table;
  const char* column;
};

template <class Screen>
std::function<vorn::Txt*(QWidget&)> boxOf(int index) {
  return [index](QWidget& screen) { return qobject_cast<Screen*>(&screen)->box(index); };
}

bool stored(const QString& table, const QString& column, const QString& name) {
  db::Connection connection;
  connection.open(gCnnStr);
  return connection
             .execute(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = $1").arg(table, column), {db::Value::text(name)})
             .cell(0, 0)
             .toInt() == 1;
}

}  // namespace

// A name of 1 to 60 letters of each script typed key by key into each screen that stores one,
// then saved by Enters: the column holds the name whole up to the box's limit, and of a longer
// one exactly its first letters, never a letter typed after the cut or half of one.
TEST_F(NameBoxes, EveryScreenStoresANameOfAnyScriptWholeUpToItsLimitAndNothingTypedPastIt) {
  const NameScreen screens[] = {
      {"frmParty_Cre", boxOf<frmParty_Cre>(frmParty_Cre::NameBox), "", "AccLedger_Master", "Led_Name"},
      {"frmAccLedger_Cre", boxOf<frmAccLedger_Cre>(frmAccLedger_Cre::NameBox), "{Enter}{Enter}{Enter}Indirect Incomes",
       "AccLedger_Master", "Led_Name"},
      {"frmAccLedGrp_Cre", boxOf<frmAccLedGrp_Cre>(frmAccLedGrp_Cre::NameBox), "", "AccLedGrp_Master", "Led_GrpName"},
      {"frmGroup_Cre", boxOf<frmGroup_Cre>(frmGroup_Cre::NameBox), "", "ColGroupMaster", "Group_Name"},
      {"frmArea_Cre", boxOf<frmArea_Cre>(frmArea_Cre::NameBox), "", "AccArea_Master", "Area_Name"},
      {"frmUser_Cre", boxOf<frmUser_Cre>(0), "{Enter}ravi{Enter}ravi", "GenUser_Table", "User_Name"},
      // From the name by its level on to the rights, then to "&Save", which saves as it takes the focus.
      {"frmSecurityType_Cre", boxOf<frmSecurityType_Cre>(0), "{Enter}{Enter}{Tab}", "GenSecurity_Type", "Security_Name"},
  };
  // A party lives in an area, and is stored with the user who made it.
  devtools::CompanyBook(gCnnStr).addArea(devtools::MainBranch, QStringLiteral("Bazaar"), 1, 3);
  {
    db::Connection connection;
    connection.open(gCnnStr);
    gUserSno = connection.execute(QStringLiteral("SELECT min(User_SNo) FROM GenUser_Table")).cell(0, 0).toInt();
  }
  std::mt19937 random(84);
  std::set<QString> keys;
  int turn = 0;
  for (const NameScreen& row : screens) {
    SCOPED_TRACE(row.screen);
    const auto entry = std::find_if(screenCatalogue().begin(), screenCatalogue().end(),
                                    [&](const CatalogueScreen& s) { return s.name == QLatin1String(row.screen); });
    ASSERT_NE(entry, screenCatalogue().end());
    entry->open([&](QWidget& screen) {
      vorn::Txt* box = row.nameBox(screen);
      const int limit = box->MaxLength();
      ASSERT_GT(limit, 0);
      // Each script meets each length over the screens: one letter, the limit, one more, sixty.
      const int lengths[] = {1, limit, limit + 1, 60};
      for (testsupport::Script script : testsupport::Scripts) {
        const int letters = lengths[turn++ % 4];
        QString name;
        do name = testsupport::generatedName(random, script, letters);
        while (!keys.insert(basekit::wholeLettersWithin(name, {limit, 0}).toUpper()).second);
        SCOPED_TRACE(testing::Message() << testsupport::scriptName(script) << ", " << letters << " letters in a box of " << limit);
        box->setFocus();
        testsupport::letLoopRun();
        ASSERT_EQ(QApplication::focusWidget(), box);
        ASSERT_TRUE(box->text().isEmpty()) << "cleared by the last save";
        prompts_->expect(testsupport::PromptKind::Message, QStringLiteral("Do you want to save"), basekit::AnswerYes);
        testsupport::typeKeys(name + QString::fromLatin1(row.keysAfter));
        QString kept = basekit::wholeLettersWithin(name, {limit, 0});
        if (box->casetype() == 2) kept = kept.toUpper();
        if (box->casetype() == 1) kept[0] = kept[0].toUpper();
        EXPECT_TRUE(testsupport::enterUntil([&] { return stored(row.table, row.column, kept); }, 40))
            << name.toStdString() << " left as " << box->text().toStdString() << "; "
            << prompts_->unexpected().join(u'\n').toStdString();
        EXPECT_TRUE(prompts_->pending().isEmpty());
      }
    });
  }
}
