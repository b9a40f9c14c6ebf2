/*
 * Lets the user choose which loans to write and in what order, then writes them to one XML file.
 * The constructor builds the boxes and hands them to a SelectionFrame, which later gives back the
 * date, loan type, day and area as values. The start button gathers these with the order into a
 * MobileExportChoice and passes it to MobileExport, which does the writing within the click.
 */
#include "frmLoanImpExpMobile.h"
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include "CmdButton.h"
#include "Sel.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "color_value.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "key_router.h"
#include "labelled_boxes.h"
#include "mobile_export.h"
#include "program_folder.h"
#include "twips_geometry.h"

namespace {
constexpr int FormWidth = 10155;
constexpr int FormHeight = 7950;
constexpr int BoxHeight = 255;
constexpr quint32 AppWorkspace = 0x8000000C;
const QString OrderWords = QStringLiteral("Index*Party ID");
}  // namespace

frmLoanImpExpMobile::frmLoanImpExpMobile() {
  setObjectName(QStringLiteral("frmLoanImpExpMobile"));
  setWindowTitle(QStringLiteral("Mobile Import Export"));
  setAutoFillBackground(true);
  QPalette workspace = palette();
  workspace.setColor(QPalette::Window, basekit::colorFromValue(AppWorkspace));
  setPalette(workspace);
  setStyleSheet(QStringLiteral("QWidget { font: 9pt Arial; }"));
  auto* title = new QLabel(QStringLiteral("Mobile"), this);
  title->setObjectName(QStringLiteral("lb0"));
  title->setAlignment(Qt::AlignCenter);
  title->setFrameShape(QFrame::Box);
  title->setStyleSheet(QStringLiteral("font: bold 9pt Arial; color: #C00000; background: #FFFF80;"));
  vorn::setGeometryTwips(title, 2145, 2340, 5835, 300);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Box);
  panel->setAutoFillBackground(true);
  panel->setPalette(QApplication::palette());
  vorn::setGeometryTwips(panel, 2145, 2625, 5835, 1710);
  auto* frExport = new QFrame(panel);
  vorn::setGeometryTwips(frExport, 225, 75, 5445, 1530);
  frColnDay_ = new QFrame(frExport);
  vorn::setGeometryTwips(frColnDay_, 2565, 630, 2265, 285);
  const vorn::BoxPlace places[AreaBox + 1] = {{},
                                              {"&Date", 1155, 330, 1320, 555, 345},
                                              {"&Order By", 3465, 330, 1320, 2565, 345},
                                              {"Type", 1155, 630, 1320, 540, 645},
                                              {"Coln Day", 900, 0, 1320, 0, 15},
                                              {"&Area", 1155, 930, 3630, 540, 945}};
  // The day box is placed relative to frColnDay_: 900 inside a frame at 2565 gives 3465 in
  // frExport, so it lines up under the order box, which has the same left edge and width.
  for (int index = DateBox; index <= AreaBox; ++index) {
    QWidget* parent = index == DayBox ? static_cast<QWidget*>(frColnDay_) : frExport;
    txt_[index] = vorn::addLabelledBox(parent, places[index], index, {.height = BoxHeight}).box;
  }
  txt_[DateBox]->setFirstText(true);
  txt_[OrderBox]->settexttype(vorn::Txt::Choice);
  // The star separates the two choices. The words must stay in step with start, which compares the
  // text of the box with "Party ID".
  txt_[OrderBox]->setyesnotxt(OrderWords);
  txt_[OrderBox]->setText(QStringLiteral("Index"));
  cmdStart_ = new vorn::CmdButton(QStringLiteral("&Start Process"), this);
  cmdStart_->setbackOnBackspace(true);
  vorn::setGeometryTwips(cmdStart_, 4170, 4575, 1665, 300);
  sel_ = new vorn::Sel(this);
  sel_->setFontName(QStringLiteral("Arial"));
  sel_->setFontSize(9);
  sel_->setTitleColors(0xFFFF, 0x808000);
  // Built after the boxes, the day frame and the list, since it takes their pointers. The two sets
  // of numbers are this screen's own places, where the device screen uses devicePlaces.
  selection_ = new exchange::SelectionFrame(
      {txt_[DateBox], txt_[TypeBox], txt_[DayBox], frColnDay_, txt_[AreaBox], sel_},
      {{3510, 4155, 1260, 3630}, {5820, 2535, 1005, 1335}}, this);
  connect(cmdStart_, &vorn::CmdButton::ButtonClick, this, [this](int) { start(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
  setUpScreen(this, FormWidth, FormHeight, true);
  selection_->SetDefaultDate();
}

void frmLoanImpExpMobile::start() {
  setMousePointer(99);
  exchange::MobileExportChoice choice;
  choice.asOn = selection_->AsOn();
  choice.asOnText = txt_[DateBox]->text();
  // Only the exact text "Party ID" selects that order; other text, an empty box included, falls
  // back to Index.
  choice.order = txt_[OrderBox]->text() == QStringLiteral("Party ID") ? exchange::MobileLoanOrder::PartyId
                                                                        : exchange::MobileLoanOrder::Index;
  choice.loanType = selection_->LoanType();
  choice.gathDay = selection_->GathDay();
  choice.areaSno = selection_->AreaSno();
  exchange::MobileExport writer(gCnnStr, gBranch->BranchSno(), gCompany->File(), QDate::currentDate());
  // The name and folder are fixed, so each export goes to the same path whatever the selection.
  const bool written = writer.ExportMobileXml(basekit::programFolder() + QStringLiteral("/ZavCol.xml"), choice);
  setMousePointer(0);
  // The pointer is already back to normal when the message opens. When ExportMobileXml returns
  // false, nothing is shown from here.
  if (written) clsUtility::ShowMessage(QStringLiteral("Export Successfully.."), 1, true, QString());
}
