#include "ui/main_window/state_indicators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>

#include "ui/startup/model_text.h"

namespace orvessa::ui {

StateIndicators::StateIndicators(QMenuBar* bar) : QObject(bar), Bar(bar) {
    auto* corner = new QWidget(bar);
    Corner = corner;
    corner->setObjectName(QStringLiteral("StateIndicators"));
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 6, 0);
    row->setSpacing(8);
    Stale = new QLabel(corner);
    Stale->setObjectName(QStringLiteral("ResultsStale"));
    Stale->setTextFormat(Qt::PlainText);
    Stale->setMargin(2);
    Stale->setAutoFillBackground(true);
    QPalette warning = Stale->palette();
    warning.setColor(QPalette::Window, QColor(255, 236, 160));
    warning.setColor(QPalette::WindowText, QColor(128, 64, 0));
    Stale->setPalette(warning);
    Stale->hide();
    Model = new QLabel(corner);
    Model->setObjectName(QStringLiteral("ModelIndicator"));
    Model->setTextFormat(Qt::PlainText);
    Model->setMargin(2);
    Model->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    row->addWidget(Stale);
    row->addWidget(Model);
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    retranslate();
}

void StateIndicators::showModel(const ModelChoice& model, const QString& crystal) {
    ShownModel = model;
    Crystal = crystal;
    Model->setText(ModelText(model, crystal));
    Model->setToolTip(Model->text());
    // A little room beyond the text, so that no font's rounding cuts it.
    Model->setMinimumWidth(Model->sizeHint().width() + 4);
    refit();
}

QString StateIndicators::modelText() const { return Model->text(); }

void StateIndicators::setStale(bool stale) {
    if (stale == !Stale->isHidden()) return;
    Stale->setVisible(stale);
    refit();
}

void StateIndicators::refit() {
    Corner->layout()->activate();
    Corner->adjustSize();
    Bar->setCornerWidget(Corner, Qt::TopRightCorner);
}

bool StateIndicators::isStale() const { return !Stale->isHidden(); }

void StateIndicators::retranslate() {
    Stale->setText(tr("結果は前の条件のものです"));
    Stale->setMinimumWidth(Stale->sizeHint().width() + 4);
    Stale->setToolTip(
        tr("表示中の計算結果は、現在の入力・モデル・結晶とは別の条件で計算されました。"
           "実行すると現在の条件で計算します。"));
    if (!Crystal.isEmpty())
        showModel(ShownModel, Crystal);
    else
        refit();
}

}  // namespace orvessa::ui
