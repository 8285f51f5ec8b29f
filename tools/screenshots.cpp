// Makes the README's screenshots from the real main window: loads the second
// prepared set, runs it, and saves the first tab and the charts tab as PNGs.
// Run under a display (scripts/make-screenshots.sh uses Xvfb).
#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "application_setup.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    orvessa::ui::InstallApplicationLook(app);
    if (argc < 3) {
        qWarning("usage: orvessa-screenshots MAIN.png CHARTS.png");
        return 64;
    }
    const QString mainShot = QString::fromLocal8Bit(argv[1]);
    const QString chartShot = QString::fromLocal8Bit(argv[2]);
    orvessa::ui::TForm1 form;
    form.show();
    int status = 0;
    QTimer::singleShot(500, &form, [&] {
        form.findChild<QAction*>("N4")->trigger();
        form.findChild<QPushButton*>("Button1")->click();
        QApplication::processEvents();
        if (!form.grab().save(mainShot)) status = 1;
        auto* tabs = form.findChild<QTabWidget*>("PageControl1");
        tabs->setCurrentWidget(form.findChild<QWidget*>("TabSheet2"));
        QApplication::processEvents();
        if (!form.grab().save(chartShot)) status = 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
