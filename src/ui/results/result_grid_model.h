// The result table's model: a header row and one row per temperature,
// formatted on demand so that a sweep hands over its rows as one batch.
#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "simulation/carrier_statistics.h"

namespace orvessa::ui {

class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultGridModel(int rowCount, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Every cell of every row gets the empty text; the row count stays.
    void blankAll();
    void setRowCountValue(int rows);
    void writeHeader();
    // Writes result rows starting at grid row `firstRow`, as one batch.
    void writeRows(int firstRow, std::vector<ResultRow> rows);

    // As shown: the header row in the language of the interface.
    QString cellText(int row, int column) const;
    // Every row the last run computed, in table order, without the header.
    const std::vector<ResultRow>& resultRows() const { return Results; }
    // Redraws the header row after a change of language.
    void retranslate();

  private:
    int Rows;
    bool HeaderShown = false;
    int FirstResultRow = 1;
    std::vector<ResultRow> Results;
};

}  // namespace orvessa::ui
