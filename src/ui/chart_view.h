// One chart panel: a QCustomPlot with the look and mouse handling that every
// chart of the program shares.
#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>
#include <vector>

namespace orvessa::ui {

struct ChartStyle {
    QString Title;
    QString BottomTitle;
    QString LeftTitle;
    bool LogarithmicLeft = false;
    QColor GradientStart;
    QColor GradientEnd;
    QString Hint;  // empty: the chart shows its parent's hint
};

class ChartView : public QCustomPlot {
    Q_OBJECT
  public:
    explicit ChartView(const ChartStyle& style, QWidget* parent = nullptr);

    // Adds a line series (width 2, no marks) and returns its index.
    int addSeries(const QColor& color);
    int seriesCount() const;

    // Removes all points of one series / of every series.
    void clearSeries(int index);
    void clearAllSeries();

    // Adds a batch of points to a series; points stay ordered by ascending x
    // (a point goes after every point whose x is smaller or equal). Values
    // that a logarithmic axis cannot show are kept but drawn as a gap. A point
    // whose x is not finite has no place on the axis and is dropped.
    void addPoints(int index, const QVector<double>& x, const QVector<double>& y);

    // Rescales the axes unless the user has zoomed or scrolled, then replots;
    // a chart that is not on screen replots when it is next shown.
    void refresh();

    // The points of a series as added (zeros included), in x order.
    QVector<QPointF> points(int index) const;

    bool isUserView() const;  // zoomed or scrolled by the user
    void restoreAutoView();   // back to automatic ranges

    // Draws the chart as the screen shows it (gradient, title, axes, curves
    // and frame), its top left corner at the painter's origin. Nothing goes
    // through a pixmap, so a vector device gets vectors.
    void paintTo(QCPPainter& painter);

    void setHintEnabled(bool enabled);
    bool hintEnabled() const;
    const ChartStyle& style() const;

    // New texts for the title, the axis titles and the hint (a change of
    // language); the points and the view stay as they are.
    void setTexts(const QString& title, const QString& bottomTitle, const QString& leftTitle,
                  const QString& hint);
    QString titleText() const;  // as drawn

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void processRectZoom(QRect rect, QMouseEvent* event) override;

  private:
    struct Series {
        QCPGraph* Graph = nullptr;
        QVector<QPointF> Points;  // as added, ordered by x; the graph holds the drawable copy
    };

    bool isDrawable(const QPointF& p) const;
    double drawnValue(double y) const;
    void applyAutoRanges();
    void startZoomAnimation(const QCPRange& toX, const QCPRange& toY);
    void stepZoomAnimation();
    void stopZoomAnimation();
    void updateToolTip();

    ChartStyle Style;
    QCPTextElement* Title = nullptr;
    bool HintOn = true;
    bool UserView = false;
    bool ReplotPending = false;  // refreshed while off screen
    std::vector<Series> SeriesList;

    QTimer* ZoomTimer = nullptr;
    int ZoomStep = 0;
    QCPRange ZoomFromX, ZoomFromY, ZoomToX, ZoomToY;

    bool Panning = false;
    bool PanMoved = false;
    QPoint PanStart;
    QCPRange PanStartX, PanStartY;
};

// "0.#####E+00": one integer digit, at most five decimals with trailing zeros
// dropped, "E", a sign and at least two exponent digits.
QString FormatLogAxisLabel(double value);

// "#,##0.###": thousands separated by commas, at most three decimals with
// trailing zeros dropped; used by every linear axis.
QString FormatLinearAxisLabel(double value);

}  // namespace orvessa::ui
