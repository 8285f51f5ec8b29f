// Selecting in the result table and copying the selection for a spreadsheet.
#pragma once

#include <QObject>
#include <QString>

class QItemSelectionModel;
class QTableView;

namespace orvessa::ui {

// The selected cells as tab-separated text, one line per row: the smallest
// rectangle holding the selection, with the cells in it that are not
// selected left empty, and the blank rows at its bottom (the unused rows of
// the table) left out. Empty when nothing with text is selected.
QString SelectionAsTabText(const QItemSelectionModel& selection);

// Gives the table spreadsheet-like selection and copying:
// - cells by click, drag, Shift and Ctrl as in any item view;
// - whole columns by pressing (and dragging over) the header texts in the
//   first row, or Ctrl+Space for the columns of the selection;
// - whole rows by Shift+Space for the rows of the selection;
// - the platform's copy key puts the selection on the clipboard.
// The right button is left alone, so the page's context menu still opens.
class GridSelection : public QObject {
    Q_OBJECT
  public:
    explicit GridSelection(QTableView* grid);

    void copy() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isHeaderCell(int row, int column) const;
    void selectColumns(int from, int to, bool add);
    void extendSelection(bool columns);

    QTableView* Grid;
    QObject* Viewport;  // compared only: it may be on its way out with the grid
    bool HeaderDrag = false;
    bool HeaderDragAdds = false;
    int AnchorColumn = 0;
};

}  // namespace orvessa::ui
