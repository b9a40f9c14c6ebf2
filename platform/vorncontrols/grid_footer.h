#pragma once
// The total line under a grid's columns.
#include <QWidget>

class QTableView;

namespace vorn {

class GridModel;

class GridFooter : public QWidget {
public:
  GridFooter(QTableView* view, GridModel* model);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QTableView* view_;
  GridModel* model_;
};

}  // namespace vorn
