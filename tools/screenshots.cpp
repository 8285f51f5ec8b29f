// Makes the README's pictures from the real main window: loads the second
// prepared set, runs it, saves the first tab and the charts tab as PNGs, and
// exports the Fermi-level chart through the window's own menu item; then,
// with reference lines and earlier runs switched on, runs a more heavily
// doped sample after it and saves the Fermi-level tab and the analysis
// window; with two more names, switches to English and saves the first two
// tabs again; with a third, scans the donor density of the last sample at
// 300 K in the doping-dependence window and saves that window (in Japanese).
// Run under a display (scripts/make-screenshots.sh uses Xvfb).
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "ui/explore/doping_scan_window.h"
#include "ui/main_window/tform1.h"
#include "ui/startup/application_setup.h"
#include "ui/startup/language.h"
#include "ui/startup/user_interaction.h"

namespace {

using namespace orvessa::ui;
using orvessa::MessageIcon;

// Answers the export dialog with a fixed name and the PNG type.
class ExportTo : public UserInteraction {
  public:
    explicit ExportTo(QString path) : Path(std::move(path)) {}
    MessageResult showMessage(QWidget*, const QString&, const QString&, MessageIcon) override {
        Failed = true;
        return MessageResult::Ok;
    }
    void showError(QWidget*, const QString&) override { Failed = true; }
    std::optional<QString> askOpenFileName(QWidget*, const QString&) override { return {}; }
    std::optional<QString> askSaveFileName(QWidget*, const QString&) override { return {}; }
    std::optional<ExportChoice> askExportFileName(QWidget*, const ExportRequest&) override {
        return ExportChoice{Path, 0};
    }
    std::optional<QString> askMeasuredFileName(QWidget*, const QString&) override { return {}; }
    orvessa::MeasuredCarrier askMeasuredCarrier(QWidget*, const QString&) override {
        return orvessa::MeasuredCarrier::Unknown;
    }
    bool Failed = false;

  private:
    QString Path;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    orvessa::ui::InstallApplicationLook(app);
    if (argc != 6 && argc != 8 && argc != 9) {
        qWarning(
            "usage: orvessa-screenshots MAIN.png CHARTS.png EXPORTED-CHART.png INSIGHT.png "
            "ANALYSIS.png [MAIN-EN.png CHARTS-EN.png [DOPING-SCAN.png]]");
        return 64;
    }
    TForm1 form;
    auto interaction = std::make_unique<ExportTo>(QString::fromLocal8Bit(argv[3]));
    ExportTo* answers = interaction.get();
    form.setUserInteraction(std::move(interaction));
    form.show();
    int status = 0;
    auto* tabs = form.findChild<QTabWidget*>("PageControl1");
    auto shoot = [&](const char* mainShot, const char* chartShot) {
        tabs->setCurrentWidget(form.findChild<QWidget*>("TabSheet1"));
        QApplication::processEvents();
        if (!form.grab().save(QString::fromLocal8Bit(mainShot))) status = 1;
        tabs->setCurrentWidget(form.findChild<QWidget*>("TabSheet2"));
        QApplication::processEvents();
        if (!form.grab().save(QString::fromLocal8Bit(chartShot))) status = 1;
    };
    QTimer::singleShot(500, &form, [&] {
        form.findChild<QAction*>("N4")->trigger();
        form.findChild<QPushButton*>("Button1")->click();
        shoot(argv[1], argv[2]);
        tabs->setCurrentWidget(form.findChild<QWidget*>("TabSheet3"));
        QApplication::processEvents();
        form.findChild<QAction*>(QStringLiteral("ExportChart1"))->trigger();
        if (answers->Failed) status = 1;

        // The run above becomes the earlier run of a sample with three
        // hundred times the donors, drawn against the band edges and levels.
        form.findChild<QAction*>("ReferenceLines1")->setChecked(true);
        form.findChild<QAction*>("CompareRuns1")->setChecked(true);
        auto* density = form.findChild<QLineEdit*>("Edit5");
        density->setText("3e18");
        emit density->textEdited(density->text());
        form.findChild<QPushButton*>("Button1")->click();
        tabs->setCurrentWidget(form.findChild<QWidget*>("TabSheet3"));
        QApplication::processEvents();
        if (!form.grab().save(QString::fromLocal8Bit(argv[4]))) status = 1;
        form.findChild<QAction*>("Analysis1")->trigger();
        auto* analysis = form.findChild<QWidget*>("AnalysisWindow");
        QApplication::processEvents();
        if (!analysis || !analysis->grab().save(QString::fromLocal8Bit(argv[5]))) status = 1;

        if (argc == 9) {
            form.findChild<QAction*>("DopingScan1")->trigger();
            auto* scan = form.findChild<DopingScanWindow*>("DopingScanWindow");
            QEventLoop wait;
            QObject::connect(scan, &DopingScanWindow::scanEnded, &wait, &QEventLoop::quit);
            scan->findChild<QPushButton*>("ComputeButton")->click();
            if (scan->busy()) wait.exec();
            QApplication::processEvents();
            if (!scan->grab().save(QString::fromLocal8Bit(argv[8]))) status = 1;
            scan->hide();
        }
        if (argc >= 8) {
            if (!SetApplicationLanguage(UiLanguage::English)) status = 1;
            shoot(argv[6], argv[7]);
        }
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
