// The dopant rows, impurity selectors, prepared sets and initialisation,
// driven through the window's controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "fake_interaction.h"
#include "result_grid_model.h"
#include "results/row_text.h"
#include "simulation/run.h"
#include "status_panels.h"
#include "tform1.h"
#include "user_interaction.h"

using namespace orvessa;
using namespace orvessa::ui;
using orvessa::ui::testing::FakeInteraction;

class InputPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    FakeInteraction* fake = nullptr;

    QLineEdit* edit(int n) { return form->Edit(n); }
    QCheckBox* box(int n) { return form->CheckBox(n); }
    QComboBox* combo(int n) { return form->ComboBox(n); }
    // The user picks an item from the list.
    void pick(int n, const QString& item) {
        QComboBox* c = combo(n);
        const int i = c->findText(item);
        QVERIFY(i >= 0);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The user types into the selector, letter by letter.
    void type(int n, const QString& text) { QTest::keyClicks(combo(n)->lineEdit(), text); }

  private slots:
    void init() {
        form = std::make_unique<TForm1>();
        fake = orvessa::ui::testing::InstallFake(*form);
    }
    void cleanup() { form.reset(); }

    void rowsSwitchOnAndOff() {
        QVERIFY(!box(2)->isEnabled() && !box(4)->isEnabled());
        box(1)->setChecked(true);
        QVERIFY(edit(1)->text().isEmpty() && !edit(1)->isReadOnly());
        QVERIFY(edit(5)->text().isEmpty() && !edit(5)->isReadOnly());
        QVERIFY(box(2)->isEnabled());
        QVERIFY(form->DopantLabels[24]->isEnabled());
        QVERIFY(!combo(1)->isHidden() && combo(5)->isHidden());
        edit(1)->setText("39");
        box(1)->setChecked(true);  // already checked: nothing happens
        QCOMPARE(edit(1)->text(), QStringLiteral("39"));
        box(1)->setChecked(false);
        QCOMPARE(edit(1)->text(), QStringLiteral("0"));
        QVERIFY(edit(1)->isReadOnly() && combo(1)->isHidden());
        QVERIFY(!box(2)->isEnabled() && !form->DopantLabels[24]->isEnabled());
        // Under GaAs the GaAs selector comes up, keeping its text.
        form->RadioButton3->setChecked(true);
        combo(7)->setEditText("Zn");
        box(3)->setChecked(true);
        QVERIFY(!combo(7)->isHidden() && combo(3)->isHidden());
        QCOMPARE(combo(7)->currentText(), QStringLiteral("Zn"));
        QVERIFY(box(4)->isEnabled());
    }

    void strandedSecondRowAndItsWayBack() {
        box(1)->setChecked(true);
        box(2)->setChecked(true);
        edit(2)->setText("100");
        edit(6)->setText("1e15");
        box(1)->setChecked(false);
        QVERIFY(box(2)->isChecked() && !box(2)->isEnabled());
        QCOMPARE(edit(2)->text(), QStringLiteral("0"));
        QCOMPARE(edit(6)->text(), QStringLiteral("0"));
        QVERIFY(!edit(2)->isReadOnly() && !combo(2)->isHidden());
        box(1)->setChecked(true);
        QVERIFY(box(2)->isChecked() && box(2)->isEnabled());
        // Initialising from the stranded state leaves the row locked.
        box(1)->setChecked(false);
        form->Button3->click();
        QVERIFY(!box(2)->isChecked() && !box(2)->isEnabled());
        QCOMPARE(edit(2)->text(), QStringLiteral("0"));
        QVERIFY(edit(2)->isReadOnly() && combo(2)->isHidden() && combo(6)->isHidden());
    }

    void catalogueLookups() {
        box(1)->setChecked(true);
        pick(1, "P");
        QCOMPARE(edit(1)->text(), QStringLiteral("45"));
        form->RadioButton2->setChecked(true);
        QCOMPARE(edit(1)->text(), QStringLiteral("45"));  // stays until the selector changes
        pick(1, "P");
        QCOMPARE(edit(1)->text(), QStringLiteral("12"));
        pick(1, "Sb");
        QCOMPARE(edit(1)->text(), QStringLiteral("9.6"));
        pick(1, "指定なし");
        QCOMPARE(edit(1)->text(), QStringLiteral("9.6"));
        // Under GaAs the still visible Si/Ge selector does nothing at all.
        form->RadioButton3->setChecked(true);
        combo(2)->setEditText("As");
        pick(1, "As");
        QCOMPARE(edit(1)->text(), QStringLiteral("9.6"));
        QVERIFY(fake->Messages.empty());
    }

    void typingMatchesOnlyWholeItems() {
        box(1)->setChecked(true);
        combo(1)->setEditText(QString());
        type(1, "S");
        QVERIFY(edit(1)->text().isEmpty());
        type(1, "b");
        QCOMPARE(edit(1)->text(), QStringLiteral("39"));
        combo(5)->setEditText(QString());
        type(5, "S");  // GaAs has an item "S", whatever the host
        QCOMPARE(edit(1)->text(), QStringLiteral("6"));
        type(5, "e");
        QCOMPARE(edit(1)->text(), QStringLiteral("5.9"));
        combo(3)->setEditText(QString());
        box(3)->setChecked(true);
        type(3, "b");  // case matters
        QVERIFY(edit(3)->text().isEmpty());
    }

    void siliconCoupling_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("otherChecked");
        QTest::addRow("donor, acceptor off") << 5 << false;
        QTest::addRow("donor, acceptor on") << 5 << true;
        QTest::addRow("acceptor, donor off") << 7 << false;
    }
    void siliconCoupling() {
        QFETCH(int, from);
        QFETCH(bool, otherChecked);
        const bool fromDonor = from == 5;
        const int ownBox = fromDonor ? 1 : 3, otherBox = fromDonor ? 3 : 1;
        form->RadioButton3->setChecked(true);
        box(ownBox)->setChecked(true);
        if (otherChecked) {
            box(otherBox)->setChecked(true);
            edit(otherBox + 4)->setText("7e15");
        }
        pick(from, "Si");
        QVERIFY(box(otherBox)->isChecked());
        QCOMPARE(combo(fromDonor ? 7 : 5)->currentText(), QStringLiteral("Si"));
        QVERIFY(!combo(fromDonor ? 7 : 5)->isHidden());
        QCOMPARE(edit(1)->text(), QStringLiteral("5.8"));
        QCOMPARE(edit(3)->text(), QStringLiteral("35"));
        QCOMPARE(edit(otherBox + 4)->text(), otherChecked ? QStringLiteral("7e15") : QString());
        QVERIFY(fake->Messages.empty());
    }

    void duplicateAgainstAHiddenPartner_data() {
        QTest::addColumn<int>("answer");
        QTest::addRow("ok resets") << int(MessageResult::Ok);
        QTest::addRow("failed box resets nothing") << int(MessageResult::Failed);
    }
    void duplicateAgainstAHiddenPartner() {
        QFETCH(int, answer);
        fake->Answer = MessageResult(answer);
        combo(2)->setEditText("Sb");  // donor 2 unchecked, selector hidden
        box(1)->setChecked(true);
        edit(5)->setText("1e16");
        pick(1, "Sb");
        QCOMPARE(fake->Messages.size(), std::size_t{1});
        QCOMPARE(fake->Messages[0].Caption, QStringLiteral("エラー < 計算上の問題 >"));
        QCOMPARE(fake->Messages[0].Text,
                 QStringLiteral("ドナー２と同じ不純物です。\n\n別の不純物を選択して下さい。"));
        QCOMPARE(fake->Messages[0].Icon, MessageIcon::Stop);
        const bool ok = MessageResult(answer) == MessageResult::Ok;
        QCOMPARE(edit(1)->text(), ok ? QStringLiteral("0") : QStringLiteral("39"));
        QCOMPARE(edit(5)->text(), ok ? QStringLiteral("0") : QStringLiteral("1e16"));
        QCOMPARE(combo(1)->currentText(), QStringLiteral("Sb"));
        QVERIFY(box(1)->isChecked() && !edit(1)->isReadOnly());
        // "指定なし" never counts as a duplicate.
        combo(2)->setEditText("指定なし");
        pick(1, "指定なし");
        QCOMPARE(fake->Messages.size(), std::size_t{1});
    }

    void defaultSets() {
        // Set 2 under GaAs with nothing checked.
        form->RadioButton3->setChecked(true);
        combo(2)->setEditText("Sb");
        form->N4->trigger();
        QCOMPARE(form->materialId(), kSilicon);
        QVERIFY(box(1)->isChecked() && box(3)->isChecked());
        QVERIFY(!combo(1)->isHidden() && !combo(3)->isHidden());
        QCOMPARE(edit(1)->text(), QStringLiteral("39"));
        QCOMPARE(edit(5)->text(), QStringLiteral("1e16"));
        QCOMPARE(edit(3)->text(), QStringLiteral("45"));
        QCOMPARE(edit(7)->text(), QStringLiteral("1e15"));
        QCOMPARE(combo(1)->currentText(), QStringLiteral("Sb"));
        QVERIFY(fake->Messages.empty());  // written by code: no duplicate check
        // Set 4 after it: donor 2 goes from free to on.
        form->N41->trigger();
        QVERIFY(box(2)->isChecked() && box(2)->isEnabled() && box(4)->isChecked());
        QCOMPARE(edit(8)->text(), QStringLiteral("1e15"));
        QCOMPARE(combo(4)->currentText(), QStringLiteral("指定なし"));
        // Set 1 after set 4 leaves the other rows as they were.
        form->N12->trigger();
        QVERIFY(box(2)->isChecked() && box(3)->isChecked() && box(4)->isChecked());
        QCOMPARE(edit(6)->text(), QStringLiteral("2e15"));
        QCOMPARE(edit(5)->text(), QStringLiteral("1e16"));
    }

    void setWhileDonor1IsOnUnderGaAs() {
        form->RadioButton3->setChecked(true);
        box(1)->setChecked(true);
        form->N3->trigger();
        QCOMPARE(form->materialId(), kSilicon);
        QVERIFY(!combo(5)->isHidden() && combo(1)->isHidden());
        QCOMPARE(combo(1)->currentText(), QStringLiteral("Sb"));
        QCOMPARE(edit(1)->text(), QStringLiteral("39"));
    }

    void initialisation() {
        form->RadioButton2->setChecked(true);
        form->Edit11->setText("50");
        box(1)->setChecked(true);
        combo(1)->setEditText("As");
        form->Button3->click();
        QCOMPARE(form->materialId(), kSilicon);
        QCOMPARE(form->Edit11->text(), QStringLiteral("10"));
        QCOMPARE(form->Edit12->text(), QStringLiteral("700"));
        QCOMPARE(form->Edit13->text(), QStringLiteral("1"));
        QVERIFY(!box(1)->isChecked() && combo(1)->isHidden());
        QCOMPARE(combo(1)->currentText(), QStringLiteral("As"));
        QCOMPARE(form->StatusBar1->panelText(0),
                 QStringLiteral("　設定を初期化しました。試料選択、温度設定、ドーパント条件の入力を"
                                "やり直して下さい。"));
    }

    // Each prepared set, run through the window, agrees with the engine.
    void defaultSetRunsMatchTheEngine_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<double>("nd1");
        QTest::addColumn<double>("nd2");
        QTest::addColumn<double>("na1");
        QTest::addColumn<double>("na2");
        QTest::addRow("set 1") << 1 << 1e16 << 0.0 << 0.0 << 0.0;
        QTest::addRow("set 2") << 2 << 1e16 << 0.0 << 1e15 << 0.0;
        QTest::addRow("set 3") << 3 << 1e15 << 0.0 << 1e16 << 0.0;
        QTest::addRow("set 4") << 4 << 2e15 << 2e15 << 1e15 << 1e15;
    }
    void defaultSetRunsMatchTheEngine() {
        QFETCH(int, set);
        QFETCH(double, nd1);
        QFETCH(double, nd2);
        QFETCH(double, na1);
        QFETCH(double, na2);
        QAction* items[] = {form->N3, form->N4, form->N5, form->N6};
        items[set - 1]->trigger();
        form->Button1->click();
        SimulationConditions c;
        c.Donor1 = {39, nd1};
        c.Donor2 = {nd2 > 0 ? 100.0 : 0.0, nd2};
        c.Acceptor1 = {na1 > 0 ? 45.0 : 0.0, na1};
        c.Acceptor2 = {na2 > 0 ? 100.0 : 0.0, na2};
        const auto rows = RunSweep(*MaterialParametersFor(kSilicon), PrepareDopants(c), 10, 700, 1);
        QCOMPARE(rows.size(), std::size_t{691});
        for (int r : {1, 691})
            for (int col = 0; col < 5; ++col)
                QCOMPARE(form->GridModel->cellText(r, col),
                         QString::fromStdString(
                             ResultCellText(rows[static_cast<std::size_t>(r - 1)], col)));
    }

    // With real message boxes: a box takes the keyboard focus, and a selector
    // losing the focus must not count as a change of its own.
    void focusChangesAreNotSelectorChanges() {
        form->setUserInteraction(MakeWidgetInteraction());
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QStringList boxes;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
        });
        closer.start(20);

        box(1)->setChecked(true);
        pick(1, "Sb");
        box(2)->setChecked(true);
        combo(2)->setEditText(QString());
        combo(2)->lineEdit()->setFocus();
        QTRY_VERIFY(combo(2)->lineEdit()->hasFocus());
        QTest::keyClick(combo(2)->lineEdit(), 'S');
        QTest::keyClick(combo(2)->lineEdit(), 'b');
        QTRY_COMPARE(boxes.size(), 1);
        QTest::qWait(100);  // a second box would have come up by now
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].startsWith(QStringLiteral("ドナー１と同じ不純物です。")));

        // A lookup typed, then the energy changed by hand: moving the focus
        // away from the selector leaves the hand-typed value alone.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        box(3)->setChecked(true);
        combo(3)->setEditText(QString());
        combo(3)->lineEdit()->setFocus();
        QTRY_VERIFY(combo(3)->lineEdit()->hasFocus());
        QTest::keyClicks(combo(3)->lineEdit(), "B");
        QCOMPARE(edit(3)->text(), QStringLiteral("45"));
        edit(3)->setText("50");
        edit(7)->setFocus();
        QTRY_VERIFY(edit(7)->hasFocus());
        QTest::keyClick(combo(3)->lineEdit(), Qt::Key_Return);
        QCOMPARE(edit(3)->text(), QStringLiteral("50"));
        QCOMPARE(boxes.size(), 1);
    }
};

QTEST_MAIN(InputPanelTest)
#include "test_input_panel.moc"
