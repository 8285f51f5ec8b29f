// What the whole application shares: Qt's own texts in Japanese whatever the
// locale, the window's font on menus and message boxes, the file dialogs'
// filter, and the exit status of the program's body.
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "ui/main_window/tform1.h"
#include "ui/startup/application_setup.h"
#include "ui/startup/user_interaction.h"

using namespace orvessa::ui;

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The test runs under LANG=C.UTF-8: nothing here may depend on it.
        QVERIFY(InstallApplicationLook(*qApp));
    }

    void qtTextsAreJapanese() {
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"),
                 QStringLiteral("ファイル名(&N):"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("元に戻す(&U)"));
    }

    void separateWindowsUseTheWindowFont() {
        TForm1 form;
        QMessageBox box(&form);
        for (QWidget* w :
             {static_cast<QWidget*>(form.findChild<QMenu*>(QStringLiteral("PopupMenu1"))),
              static_cast<QWidget*>(form.findChild<QMenu*>(QStringLiteral("File1"))),
              static_cast<QWidget*>(&box)}) {
            QVERIFY(w);
            w->ensurePolished();  // as before it is shown
            QCOMPARE(QFontInfo(w->font()).family(), QFontInfo(WindowFont()).family());
            QCOMPARE(w->font().pixelSize(), 12);
        }
    }

    // A real dialog: its filter reads exactly as designed and its texts are Japanese.
    void openDialogFilterAndTexts() {
        TForm1 form;
        form.setUserInteraction(MakeWidgetInteraction());
        QStringList filters;
        QString nameLabel;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
                nameLabel = label->text();
            dialog->reject();
        });
        form.findChild<QAction*>(QStringLiteral("Open1"))->trigger();
        QCOMPARE(filters, QStringList{QStringLiteral("データファイル(*.np)")});
        QCOMPARE(nameLabel, QStringLiteral("ファイル名(&N):"));
    }

    void exitStatusOfTheBody() {
        QStringList reports;
        auto report = [&](const QString& m) { reports << m; };
        QCOMPARE(RunReportingFailure([] { return 3; }, report), 3);
        QCOMPARE(RunReportingFailure([]() -> int { throw std::runtime_error("boom"); }, report), 1);
        QCOMPARE(RunReportingFailure([]() -> int { throw 42; }, report), 1);
        QCOMPARE(reports, (QStringList{QStringLiteral("boom"), QStringLiteral("Unknown error")}));
    }
};

QTEST_MAIN(ApplicationTest)
#include "test_application.moc"
