// What the window shows of its state beside the status texts, at the right
// end of its menu bar, where it is always in sight whatever the tab: the
// model and crystal the next run will use (ModelIndicator), and a marker
// that the results shown belong to other conditions than the inputs now hold
// (ResultsStale). The status bar's panels keep their widths, which leave no
// room for them.
#pragma once

#include <QObject>
#include <QString>

#include "application/run_model.h"

class QLabel;
class QMenuBar;

namespace orvessa::ui {

class StateIndicators : public QObject {
    Q_OBJECT
  public:
    explicit StateIndicators(QMenuBar* bar);

    // The model and crystal of the next run.
    void showModel(const ModelChoice& model, const QString& crystal);
    QString modelText() const;

    void setStale(bool stale);
    bool isStale() const;

    void retranslate();

  private:
    // The menu bar places its corner widget by the size it had when set; a
    // text or a marker that changes its size sets it again.
    void refit();

    QMenuBar* Bar;
    QWidget* Corner;
    QLabel* Model;
    QLabel* Stale;
    ModelChoice ShownModel{};
    QString Crystal;
};

}  // namespace orvessa::ui
