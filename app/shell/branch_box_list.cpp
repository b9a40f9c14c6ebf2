#include "branch_box_list.h"
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include "Sel.h"
#include "Txt.h"
#include "clsUtility.h"

void setUpBranchPopup(QDialog* popup, vorn::Txt* box, vorn::Sel* list, std::function<const db::Recordset*()> rows) {
  popup->setWindowFlag(Qt::FramelessWindowHint);
  box->setMaxLength(25);
  box->setColumnHoldsLetters(true);  // a branch's name in any script, as its column holds it
  auto* layout = new QVBoxLayout(popup);
  layout->addWidget(new QLabel(QStringLiteral("Branch Selection"), popup));
  layout->addWidget(box);
  layout->addWidget(list);
  list->setTitleBar(false);
  list->setPickMode(true);  // no heading row
  // The list is the window's body: Esc closes the window, not only the list.
  list->setProperty("zavcolListIsTheWindow", true);
  list->hide();
  clsUtility::SetupForm(popup, true);
  QObject::connect(box, &vorn::Txt::GotFocus, list, [box, list, rows](int) {
    list->setTarget(box);
    list->setRowSource(rows());
    list->show();
  });
  QObject::connect(box, &vorn::Txt::TxtClick, list, [list](int) {
    if (list->isVisible()) list->setListOpen(!list->ListOpen());
  });
  QObject::connect(box, &vorn::Txt::TxtKeyDown, list, [list](int, int& code, int) {
    if (list->isVisible()) list->PassKey(code);
  });
  QObject::connect(box, &vorn::Txt::LostFocus, list, [list](int) { list->hide(); });
}
