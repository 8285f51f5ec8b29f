// Lets the user widen or narrow a column of the result table by dragging the
// border between two cells of its header row, as the table has no separate
// header.
#pragma once

#include <QObject>

class QTableView;

namespace orvessa::ui {

class GridColumnSizer : public QObject {
  public:
    explicit GridColumnSizer(QTableView* table);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The column whose right border lies under viewport point x in the
    // header row, or -1.
    int borderAt(int x, int y) const;

    QTableView* Table;
    QObject* Viewport;  // compared only: it may be on its way out with the table
    int Column = -1;    // being dragged
    int StartX = 0;
    int StartWidth = 0;
};

}  // namespace orvessa::ui
