// Makes the README's screenshots from the real main window: loads the second
// prepared set, runs it, and saves the first tab and the charts tab as PNGs;
// with two more names, switches to English and saves the same two again.
// Run under a display (scripts/make-screenshots.sh uses Xvfb).
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "application_setup.h"
#include "language.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    orvessa::ui::InstallApplicationLook(app);
    if (argc != 3 && argc != 5) {
        qWarning("usage: orvessa-screenshots MAIN.png CHARTS.png [MAIN-EN.png CHARTS-EN.png]");
        return 64;
    }
    orvessa::ui::TForm1 form;
    form.show();
    int status = 0;
    auto shoot = [&](const char* mainShot, const char* chartShot) {
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        QApplication::processEvents();
        if (!form.grab().save(QString::fromLocal8Bit(mainShot))) status = 1;
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        QApplication::processEvents();
        if (!form.grab().save(QString::fromLocal8Bit(chartShot))) status = 1;
    };
    QTimer::singleShot(500, &form, [&] {
        form.N4Click();
        form.Button1->click();
        shoot(argv[1], argv[2]);
        if (argc == 5) {
            if (!orvessa::ui::SetApplicationLanguage(orvessa::ui::UiLanguage::English)) status = 1;
            shoot(argv[3], argv[4]);
        }
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
