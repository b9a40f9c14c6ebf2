// Every box a name is typed into, on every screen of the program: typed key by key, a name of
// any of the lender's scripts keeps exactly its first letters up to the box's limit, whole, and
// nothing typed after the cut.
#include <random>
#include <set>
#include <gtest/gtest.h>
#include <QApplication>
#include "Txt.h"
#include "generated_names.h"
#include "key_driver.h"
#include "letters.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"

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
