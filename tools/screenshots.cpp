// Makes the README's pictures from the real main window, in this order:
//   main-window.png, charts.png     the second prepared set, run;
//   exported-fermi-level.png        its Fermi-level chart, exported through
//                                   the window's own menu item;
//   energy-window.png               the energy picture of its 150 K row;
//   reference-lines.png, analysis.png
//                                   with reference lines and earlier runs on,
//                                   a sample with three hundred times the
//                                   donors, and its analysis window;
//   doping-scan.png                 that sample's donor density scanned at
//                                   300 K;
//   model-overlay.png               GaAs with 1E19 Si donors under the
//                                   teaching model, then under Fermi-Dirac
//                                   statistics, overlaid;
//   heavy-doping.png                GaAs with 1E17 and 1E19 Si donors under
//                                   Fermi-Dirac statistics, the heavy-doping
//                                   effects off and on, overlaid;
//   gan-mg.png, gan-mg-analysis.png
//                                   GaN with 1E19 Mg acceptors and 1E17 Si
//                                   donors, chosen in the crystal dialog,
//                                   and its analysis window;
//   measured-fit.png, fit-dialog.png
//                                   the measured-data example with start
//                                   values off the truth, fitted;
//   main-window-en.png, charts-en.png
//                                   the first two again, in English;
//   transport-window.png            in Japanese again, the transport window
//                                   of compensated silicon (1E16 P with
//                                   5E15 B) under Fermi-Dirac statistics;
//   joint-fit.png, joint-fit-transport.png
//                                   the Hall-data example (silicon with 1E16
//                                   P and 3E15 B), its Hall density and Hall
//                                   mobility fitted jointly from start values
//                                   off the truth, and the transport window
//                                   of the fitted sample with the points.
// Run under a display (scripts/make-screenshots.sh uses Xvfb):
//   orvessa-screenshots OUTPUT-DIR MEASURED-DATA.csv HALL-DATA.csv
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/explore/doping_scan_window.h"
#include "ui/inputs/selector_box.h"
#include "ui/main_window/tform1.h"
#include "ui/startup/application_setup.h"
#include "ui/startup/language.h"
#include "ui/startup/user_interaction.h"
#include "ui/transport/transport_window.h"

namespace {

using namespace orvessa::ui;
using orvessa::MessageIcon;

// Answers the export dialog with a fixed name and the PNG type, and the
// measured-data dialog with the example; any message box is a failure.
class Answers : public UserInteraction {
  public:
    Answers(QString exportPath, QString measuredPath)
        : ExportPath(std::move(exportPath)), MeasuredPath(std::move(measuredPath)) {}
    MessageResult showMessage(QWidget*, const QString& caption, const QString& text,
                              MessageIcon) override {
        qWarning("unexpected message: %s: %s", qPrintable(caption), qPrintable(text));
        Failed = true;
        return MessageResult::Ok;
    }
    void showError(QWidget*, const QString& text) override {
        qWarning("unexpected error: %s", qPrintable(text));
        Failed = true;
    }
    std::optional<QString> askOpenFileName(QWidget*, const QString&) override { return {}; }
    std::optional<QString> askSaveFileName(QWidget*, const QString&) override { return {}; }
    std::optional<ExportChoice> askExportFileName(QWidget*, const ExportRequest&) override {
        return ExportChoice{ExportPath, 0};
    }
    std::optional<QString> askMeasuredFileName(QWidget*, const QString&) override {
        return MeasuredPath;
    }
    orvessa::MeasuredCarrier askMeasuredCarrier(QWidget*, const QString&) override {
        return orvessa::MeasuredCarrier::Electrons;
    }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    void setMeasuredPath(QString path) { MeasuredPath = std::move(path); }
    bool Failed = false;

  private:
    QString ExportPath;
    QString MeasuredPath;
};

// Lets events run until `done` holds; false after a minute without it.
bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The user's own crystals stay out of the pictures, and untouched.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    orvessa::ui::InstallApplicationLook(app);
    if (argc != 4) {
        qWarning("usage: orvessa-screenshots OUTPUT-DIR MEASURED-DATA.csv HALL-DATA.csv");
        return 64;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const auto path = [&](const char* name) { return out.filePath(QString::fromLatin1(name)); };
    TForm1 form;
    auto interaction = std::make_unique<Answers>(path("exported-fermi-level.png"),
                                                 QString::fromLocal8Bit(argv[2]));
    Answers* answers = interaction.get();
    form.setUserInteraction(std::move(interaction));
    form.show();
    int status = 0;

    const auto find = [&](const char* name) {
        auto* found = form.findChild<QObject*>(QString::fromLatin1(name));
        if (!found) qFatal("no object %s", name);
        return found;
    };
    const auto trigger = [&](const char* action) {
        qobject_cast<QAction*>(find(action))->trigger();
    };
    const auto click = [&](const char* button) {
        qobject_cast<QAbstractButton*>(find(button))->click();
    };
    const auto type = [&](const char* edit, const char* text) {
        auto* field = qobject_cast<QLineEdit*>(find(edit));
        field->setText(QString::fromUtf8(text));
        emit field->textEdited(field->text());
    };
    const auto save = [&](QWidget* widget, const char* name) {
        QApplication::processEvents();
        if (!widget || !widget->grab().save(path(name))) {
            qWarning("cannot save %s", name);
            status = 1;
        }
    };
    auto* tabs = qobject_cast<QTabWidget*>(find("PageControl1"));
    const auto saveTab = [&](const char* sheet, const char* name) {
        tabs->setCurrentWidget(qobject_cast<QWidget*>(find(sheet)));
        save(&form, name);
    };
    // Picks an impurity by name in whichever selector of the pair is shown.
    const auto pick = [&](const char* first, const char* second, const char* item) {
        for (const char* name : {first, second}) {
            auto* box = qobject_cast<SelectorBox*>(find(name));
            if (box->isHidden()) continue;
            const int index = box->findText(QString::fromUtf8(item));
            if (index < 0) qFatal("no %s in %s", item, name);
            box->setCurrentIndex(index);
            emit box->userPicked(index);
        }
    };

    QTimer::singleShot(500, &form, [&] {
        trigger("N4");
        click("Button1");
        saveTab("TabSheet1", "main-window.png");
        saveTab("TabSheet2", "charts.png");
        tabs->setCurrentWidget(qobject_cast<QWidget*>(find("TabSheet3")));
        QApplication::processEvents();
        trigger("ExportChart1");
        trigger("EnergyView1");
        auto* energy = form.findChild<QWidget*>(QStringLiteral("EnergyWindow"));
        energy->findChild<QDoubleSpinBox*>(QStringLiteral("EnergyTemperature"))->setValue(150);
        save(energy, "energy-window.png");
        energy->hide();

        // The run above becomes the earlier run of a sample with three
        // hundred times the donors, drawn against the band edges and levels.
        qobject_cast<QAction*>(find("ReferenceLines1"))->setChecked(true);
        qobject_cast<QAction*>(find("CompareRuns1"))->setChecked(true);
        type("Edit5", "3e18");
        click("Button1");
        saveTab("TabSheet3", "reference-lines.png");
        trigger("Analysis1");
        auto* analysis = form.findChild<QWidget*>(QStringLiteral("AnalysisWindow"));
        save(analysis, "analysis.png");
        if (analysis) analysis->hide();

        trigger("DopingScan1");
        auto* scan = form.findChild<DopingScanWindow*>(QStringLiteral("DopingScanWindow"));
        scan->findChild<QPushButton*>(QStringLiteral("ComputeButton"))->click();
        if (!WaitUntil([&] { return !scan->busy(); })) status = 1;
        save(scan, "doping-scan.png");
        scan->hide();

        // A degenerate sample under both models: the teaching model keeps the
        // Fermi level below Ec, Fermi-Dirac statistics let it rise above.
        click("Button3");
        click("RadioButton3");
        click("CheckBox1");
        type("Edit1", "5.8");
        type("Edit5", "1e19");
        click("Button1");
        trigger("ClearComparison1");
        trigger("ModelPhysicalFD1");
        click("Button1");
        saveTab("TabSheet3", "model-overlay.png");

        // GaAs with 1E17 and 1E19 Si donors, the heavy-doping effects off and
        // then on, overlaid; off again for the pictures after.
        trigger("ClearComparison1");
        auto* heavy = qobject_cast<QAction*>(find("HighDoping1"));
        for (const bool on : {false, true}) {
            if (heavy->isChecked() != on) heavy->trigger();
            for (const char* donors : {"1e17", "1e19"}) {
                type("Edit5", donors);
                click("Button1");
            }
        }
        saveTab("TabSheet3", "heavy-doping.png");
        heavy->trigger();

        // GaN:Mg, the crystal chosen in the crystal dialog.
        trigger("ClearComparison1");
        click("Button3");
        trigger("Crystals1");
        auto* crystals = form.findChild<QWidget*>(QStringLiteral("CrystalDialog"));
        auto* table = crystals->findChild<QTableWidget*>(QStringLiteral("CrystalTable"));
        const auto gan = table->findItems(QStringLiteral("GaN"), Qt::MatchExactly);
        if (gan.isEmpty()) qFatal("no GaN in the crystal list");
        table->selectRow(gan[0]->row());
        crystals->findChild<QPushButton*>(QStringLiteral("UseButton"))->click();
        crystals->hide();
        click("CheckBox1");
        pick("ComboBox1", "ComboBox5", "Si");
        type("Edit5", "1e17");
        click("CheckBox3");
        pick("ComboBox3", "ComboBox7", "Mg");
        type("Edit7", "1e19");
        type("Edit11", "100");
        click("Button1");
        saveTab("TabSheet1", "gan-mg.png");
        trigger("Analysis1");
        save(analysis, "gan-mg-analysis.png");
        if (analysis) analysis->hide();

        // The measured-data example, fitted from start values off the truth.
        click("Button3");
        trigger("ModelTeaching1");
        trigger("ClearComparison1");
        qobject_cast<QAction*>(find("ReferenceLines1"))->setChecked(false);
        qobject_cast<QAction*>(find("CompareRuns1"))->setChecked(false);
        click("CheckBox1");
        click("CheckBox3");
        type("Edit1", "60");
        type("Edit5", "3e15");
        type("Edit3", "45");
        type("Edit7", "3e13");
        type("Edit11", "20");
        type("Edit12", "500");
        click("Button1");
        trigger("OpenMeasured1");
        trigger("Fit1");
        auto* fit = form.findChild<QWidget*>(QStringLiteral("FitDialog"));
        fit->findChild<QPushButton*>(QStringLiteral("FitButton"))->click();
        auto* apply = fit->findChild<QPushButton*>(QStringLiteral("ApplyButton"));
        if (!WaitUntil([&] { return apply->isEnabled(); })) status = 1;
        save(fit, "fit-dialog.png");
        saveTab("TabSheet2", "measured-fit.png");
        fit->hide();

        // The same charts in a window enlarged by the user.
        const QSize startSize = form.size();
        form.resize(1240, 760);
        saveTab("TabSheet2", "enlarged-window.png");
        form.resize(startSize);

        if (!SetApplicationLanguage(UiLanguage::English)) status = 1;
        trigger("CloseMeasured1");
        click("Button3");
        trigger("N4");
        click("Button1");
        saveTab("TabSheet1", "main-window-en.png");
        saveTab("TabSheet2", "charts-en.png");

        // Compensated silicon as a Hall measurement would see it.
        if (!SetApplicationLanguage(UiLanguage::Japanese)) status = 1;
        trigger("N4");
        trigger("ModelPhysicalFD1");
        pick("ComboBox1", "ComboBox5", "P");
        type("Edit5", "1e16");
        type("Edit7", "5e15");
        type("Edit11", "20");
        type("Edit12", "600");
        click("Button1");
        trigger("Transport1");
        auto* transport = form.findChild<TransportWindow*>(QStringLiteral("TransportWindow"));
        if (!WaitUntil([&] { return !transport->busy(); })) status = 1;
        save(transport, "transport-window.png");
        transport->hide();

        // A Hall measurement of another sample, fitted jointly.
        type("Edit1", "60");
        type("Edit5", "3e16");
        type("Edit3", "45");
        type("Edit7", "1e15");
        type("Edit11", "40");
        type("Edit12", "400");
        click("Button1");
        answers->setMeasuredPath(QString::fromLocal8Bit(argv[3]));
        trigger("OpenMeasured1");
        trigger("Fit1");
        auto* joint = form.findChild<QWidget*>(QStringLiteral("FitDialog"));
        joint->findChild<QPushButton*>(QStringLiteral("FitButton"))->click();
        auto* applyJoint = joint->findChild<QPushButton*>(QStringLiteral("ApplyButton"));
        if (!WaitUntil([&] { return applyJoint->isEnabled(); })) status = 1;
        save(joint, "joint-fit.png");
        applyJoint->click();
        joint->hide();
        click("Button1");
        trigger("Transport1");
        if (!WaitUntil([&] { return !transport->busy(); })) status = 1;
        save(transport, "joint-fit-transport.png");
        transport->hide();
        if (answers->Failed) status = 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
