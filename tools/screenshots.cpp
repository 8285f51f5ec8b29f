// Makes the README's screenshots from the real main window: loads the second
// prepared set, runs it, and saves the first tab and the charts tab as PNGs;
// then, with reference lines and earlier runs switched on, runs a more
// heavily doped sample after it and saves the Fermi-level tab and the
// analysis window. Run under a display (scripts/make-screenshots.sh uses Xvfb).
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "tform1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 5) {
        qWarning("usage: orvessa-screenshots MAIN.png CHARTS.png INSIGHT.png ANALYSIS.png");
        return 64;
    }
    const QString mainShot = QString::fromLocal8Bit(argv[1]);
    const QString chartShot = QString::fromLocal8Bit(argv[2]);
    const QString insightShot = QString::fromLocal8Bit(argv[3]);
    const QString analysisShot = QString::fromLocal8Bit(argv[4]);
    orvessa::ui::TForm1 form;
    form.show();
    int status = 0;
    QTimer::singleShot(500, &form, [&] {
        form.N4Click();
        form.Button1->click();
        QApplication::processEvents();
        if (!form.grab().save(mainShot)) status = 1;
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        QApplication::processEvents();
        if (!form.grab().save(chartShot)) status = 1;

        // The run above becomes the earlier run of a sample with
        // three hundred times the donors, drawn against the band edges and levels.
        form.findChild<QAction*>("ReferenceLines1")->setChecked(true);
        form.findChild<QAction*>("CompareRuns1")->setChecked(true);
        form.Edit(5)->setText("3e18");
        form.Button1->click();
        form.PageControl1->setCurrentWidget(form.TabSheet3);
        QApplication::processEvents();
        if (!form.grab().save(insightShot)) status = 1;

        form.findChild<QAction*>("Analysis1")->trigger();
        auto* analysis = form.findChild<QWidget*>("AnalysisWindow");
        QApplication::processEvents();
        if (!analysis || !analysis->grab().save(analysisShot)) status = 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
