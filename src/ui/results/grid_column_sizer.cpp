#include "ui/results/grid_column_sizer.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace orvessa::ui {

namespace {
constexpr int kGrip = 3;           // pixels either side of a border
constexpr int kMinimumWidth = 12;  // a column never vanishes under the drag
}  // namespace

GridColumnSizer::GridColumnSizer(QTableView* table)
    : QObject(table), Table(table), Viewport(table->viewport()) {
    Table->viewport()->setMouseTracking(true);
    Table->viewport()->installEventFilter(this);
}

int GridColumnSizer::borderAt(int x, int y) const {
    if (Table->rowAt(y) != 0) return -1;
    for (int c = 0; c < Table->model()->columnCount(); ++c) {
        const int right = Table->columnViewportPosition(c) + Table->columnWidth(c);
        if (std::abs(x - right) <= kGrip) return c;
    }
    return -1;
}

bool GridColumnSizer::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse events reach the table; others may come while it is being
    // destroyed.
    if (watched != Viewport) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) return false;
            const QPoint p = e->position().toPoint();
            Column = borderAt(p.x(), p.y());
            if (Column < 0) return false;
            StartX = p.x();
            StartWidth = Table->columnWidth(Column);
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            if (Column >= 0) {
                Table->setColumnWidth(Column, std::max(kMinimumWidth, StartWidth + p.x() - StartX));
                return true;
            }
            if (e->buttons() == Qt::NoButton) {
                if (borderAt(p.x(), p.y()) >= 0)
                    Table->viewport()->setCursor(Qt::SplitHCursor);
                else
                    Table->viewport()->unsetCursor();
            }
            return false;
        }
        case QEvent::MouseButtonRelease:
            if (Column < 0) return false;
            Column = -1;
            return true;
        default:
            return false;
    }
}

}  // namespace orvessa::ui
