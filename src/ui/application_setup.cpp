#include "application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QToolTip>
#include <QTranslator>
#include <exception>

namespace orvessa::ui {

QFont WindowFont() {
    QFont f;
    f.setFamilies({QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                   QStringLiteral("IPAPGothic"), QStringLiteral(u"IPA Pゴシック"),
                   QStringLiteral("Noto Sans CJK JP")});
    f.setPixelSize(12);
    return f;
}

bool InstallApplicationLook(QApplication& app) {
    const QFont font = WindowFont();
    for (const char* className : {"QMenu", "QMessageBox", "QFileDialog"})
        QApplication::setFont(font, className);
    QToolTip::setFont(font);

    // The program is Japanese whatever the locale: load the Japanese file by
    // name rather than by the system's language.
    auto* qtTexts = new QTranslator(&app);
    if (!qtTexts->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    QCoreApplication::installTranslator(qtTexts);
    return true;
}

int RunReportingFailure(const std::function<int()>& body,
                        const std::function<void(const QString&)>& report) {
    try {
        return body();
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
    return 1;
}

}  // namespace orvessa::ui
