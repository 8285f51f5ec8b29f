#include "tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableView>

#include "analysis_window.h"
#include "aux_windows.h"
#include "chart_view.h"
#include "dopant_panel.h"
#include "inputs/default_sets.h"
#include "insight_views.h"
#include "result_grid_model.h"
#include "result_views.h"
#include "results/condition_file.h"
#include "results/number_text.h"
#include "run_procedure.h"
#include "selector_box.h"
#include "status_panels.h"
#include "user_interaction.h"

namespace orvessa::ui {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    Interaction = MakeWidgetInteraction();
    createControls();
    createMenus();
    createStatusBar();
    createBehaviour();
    createActions();
    Charts[3]->setVisible(true);
    Panel5->setVisible(false);
    selectMaterial(kSilicon);
}

TForm1::~TForm1() = default;

void TForm1::setUserInteraction(std::unique_ptr<UserInteraction> interaction) {
    Interaction = std::move(interaction);
}
UserInteraction& TForm1::userInteraction() { return *Interaction; }

QLineEdit* TForm1::Edit(int n) const {
    if (n >= 1 && n <= 8) return DopantEdits[static_cast<std::size_t>(n - 1)];
    switch (n) {
        case 9:
            return Edit9;
        case 10:
            return Edit10;
        case 11:
            return Edit11;
        case 12:
            return Edit12;
        case 13:
            return Edit13;
        default:
            return nullptr;
    }
}

void TForm1::setAuxiliaryWindows(QWidget* aboutBox, QWidget* form2, QWidget* form3) {
    AboutBoxWindow = aboutBox;
    Form2Window = form2;
    Form3Window = form3;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, secondary windows included.
    event->accept();
    QApplication::quit();
}

// The behaviour classes get the controls they act on.
void TForm1::createBehaviour() {
    Buffer = std::make_unique<SaveBuffer>(Memo2);
    std::array<SeriesRef, 10> series = {{
        {Charts[1], 0},  // Series1
        {Charts[2], 0},  // Series2
        {Charts[3], 0},  // Series3
        {Charts[4], 0},  // Series4
        {Charts[5], 0},  // Series5
        {Charts[6], 0},  // Series6
        {Charts[7], 0},  // Series7
        {Charts[7], 1},  // Series8
        {Charts[8], 0},  // Series9
        {Charts[8], 1},  // Series10
    }};
    Views = std::make_unique<ResultViews>(StringGrid1, GridModel, series,
                                          std::vector<ChartView*>(Charts.begin() + 1, Charts.end()),
                                          Edit9, Edit10, ProgressBar1, StatusBar1, Buffer.get());
    Insight = std::make_unique<InsightViews>(series, AnalysisForm);
    Views->setFollower(Insight.get());

    DopantPanelControls controls{};
    controls.CheckBoxes = DopantCheckBoxes;
    controls.Selectors = ComboBoxes;
    controls.Edits = DopantEdits;
    controls.Donor2Labels = {DopantLabels[3], DopantLabels[7], DopantLabels[20], DopantLabels[24]};
    controls.Acceptor2Labels = {DopantLabels[5], DopantLabels[1], DopantLabels[22],
                                DopantLabels[26]};
    Dopants = std::make_unique<DopantPanel>(
        controls, [this] { return MaterialIdValue; },
        [this]() -> UserInteraction& { return *Interaction; }, this);

    // Hint-bearing controls, in the order the hint switch walks them.
    std::vector<QWidget*> hinted = {RadioButton1, RadioButton2, RadioButton3,
                                    Edit11,       Edit12,       Edit13};
    for (QCheckBox* b : DopantCheckBoxes) hinted.push_back(b);
    for (QComboBox* c : ComboBoxes) hinted.push_back(c);
    for (QLineEdit* e : DopantEdits) hinted.push_back(e);
    for (int n : {1, 4, 2, 3, 7, 8, 5, 6}) hinted.push_back(Charts[static_cast<std::size_t>(n)]);
    hinted.push_back(AnalysisForm->ionisationChart());
    hinted.push_back(AnalysisForm->edgeChart());
    // The frame around the crystal buttons carries the same hint and goes off with them.
    hinted.push_back(RadioGroup1);
    for (QWidget* w : hinted) Hints.emplace_back(w, w->toolTip());
}

void TForm1::createActions() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    // Check boxes react to every change of state, from the user or from code.
    connect(CheckBox(1), &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox(2), &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox(3), &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    connect(CheckBox(4), &QCheckBox::toggled, this, &TForm1::CheckBox4Click);
    connect(CheckBox5, &QCheckBox::toggled, this, &TForm1::CheckBox5Click);
    connect(CheckBox6, &QCheckBox::toggled, this, &TForm1::CheckBox6Click);
    connect(CheckBox7, &QCheckBox::toggled, this, &TForm1::CheckBox7Click);
    connect(CheckBox8, &QCheckBox::toggled, this, &TForm1::CheckBox8Click);

    // Radio buttons run their selection when they become checked.
    auto onChecked = [this](QRadioButton* button, void (TForm1::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked) (this->*handler)();
        });
    };
    onChecked(RadioButton1, &TForm1::RadioButton1Click);
    onChecked(RadioButton2, &TForm1::RadioButton2Click);
    onChecked(RadioButton3, &TForm1::RadioButton3Click);
    onChecked(RadioButton4, &TForm1::RadioButton4Click);
    onChecked(RadioButton5, &TForm1::RadioButton5Click);

    // Selectors: only the user's picks and keystrokes count as changes, so
    // texts written by code are silent without any signal blocking.
    for (int i = 1; i <= 8; ++i)
        connect(static_cast<SelectorBox*>(ComboBox(i)), &SelectorBox::userChanged, this,
                [this, i] { ComboBoxChange(i); });

    connect(Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(S1, &QAction::triggered, this, &TForm1::S1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(E1, &QAction::triggered, this, &TForm1::E1Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(P1, &QAction::triggered, this, &TForm1::P1Click);
    connect(Tutorial1, &QAction::triggered, this, &TForm1::Tutorial1Click);
    connect(Open2, &QAction::triggered, this, &TForm1::Open2Click);
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
    connect(N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(Tutorial2, &QAction::triggered, this, &TForm1::Tutorial2Click);
    connect(N12, &QAction::triggered, this, &TForm1::N12Click);
    connect(N21, &QAction::triggered, this, &TForm1::N21Click);
    connect(N31, &QAction::triggered, this, &TForm1::N31Click);
    connect(N41, &QAction::triggered, this, &TForm1::N41Click);
    connect(ReferenceLines1, &QAction::toggled, this, &TForm1::ReferenceLines1Click);
    connect(CompareRuns1, &QAction::toggled, this, &TForm1::CompareRuns1Click);
    connect(ClearComparison1, &QAction::triggered, this, &TForm1::ClearComparison1Click);
    connect(Analysis1, &QAction::triggered, this, &TForm1::Analysis1Click);

    // The first tab's menu opens over the page and every control on it that
    // has no menu of its own; the fields keep their standard edit menu.
    TabSheet1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TabSheet1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(TabSheet1->mapToGlobal(at)); });
}

// ---- Host crystal ----

void TForm1::selectMaterial(MaterialId id) {
    if (const auto p = MaterialParametersFor(id)) {
        MaterialIdValue = id;
        Material = *p;
    }
}

void TForm1::RadioButton1Click() { selectMaterial(kSilicon); }
void TForm1::RadioButton2Click() { selectMaterial(kGermanium); }
void TForm1::RadioButton3Click() { selectMaterial(kGalliumArsenide); }

// ---- The run ----

namespace {
RunEnvironment EnvironmentOf(TForm1* form, ResultViews* views) {
    RunEnvironment env;
    env.Fields = {form->Edit(1),  form->Edit(2),  form->Edit(3), form->Edit(4),
                  form->Edit(5),  form->Edit(6),  form->Edit(7), form->Edit(8),
                  form->Edit(11), form->Edit(12), form->Edit(13)};
    env.Material = [form] { return form->materialId(); };
    env.Parameters = [form] { return form->materialParameters(); };
    env.Interaction = [form]() -> UserInteraction& { return form->userInteraction(); };
    env.Window = form;
    env.Views = views;
    return env;
}
}  // namespace

void TForm1::Button1Click() { runFromButton(); }

void TForm1::runFromButton() {
    if (!CheckBox(1)->isChecked() && !CheckBox(3)->isChecked()) {
        const RunMessage& m = MessageFor(RunRefusal::NoDopant);
        Interaction->showMessage(this, QString::fromUtf8(m.Caption), QString::fromUtf8(m.Text),
                                 m.Icon);
        return;
    }
    RunBody(EnvironmentOf(this, Views.get()), RunKind::Run);
}

void TForm1::Button2Click() { Views->clearAll(); }

// ---- Inputs ----

void TForm1::CheckBox1Click() { Dopants->checkBoxChanged(0); }
void TForm1::CheckBox2Click() { Dopants->checkBoxChanged(1); }
void TForm1::CheckBox3Click() { Dopants->checkBoxChanged(2); }
void TForm1::CheckBox4Click() { Dopants->checkBoxChanged(3); }
void TForm1::ComboBoxChange(int index) { Dopants->selectorChanged(index); }

void TForm1::loadDefaultSet(int set) {
    RadioButton1->setChecked(true);
    Dopants->applyDefaultSet(DefaultSet(set));
}

void TForm1::N3Click() { loadDefaultSet(1); }
void TForm1::N4Click() { loadDefaultSet(2); }
void TForm1::N5Click() { loadDefaultSet(3); }
void TForm1::N6Click() { loadDefaultSet(4); }
void TForm1::N12Click() { loadDefaultSet(1); }
void TForm1::N21Click() { loadDefaultSet(2); }
void TForm1::N31Click() { loadDefaultSet(3); }
void TForm1::N41Click() { loadDefaultSet(4); }

void TForm1::Button3Click() {
    RadioButton1->setChecked(true);
    Edit11->setText(QString::fromUtf8(kInitialStart));
    Edit12->setText(QString::fromUtf8(kInitialEnd));
    Edit13->setText(QString::fromUtf8(kInitialStep));
    Views->setStatus(QStringLiteral(
        "　設定を初期化しました。試料選択、温度設定、ドーパント条件の入力をやり直して下さい。"));
    Dopants->switchAllOff();
}

// ---- Charts ----

void TForm1::CheckBox7Click() {
    const bool inverse = CheckBox7->isChecked();
    Charts[5]->setVisible(inverse);
    Charts[6]->setVisible(inverse);
    Charts[8]->setVisible(!inverse);
}

void TForm1::CheckBox8Click() { Panel5->setVisible(CheckBox8->isChecked()); }

void TForm1::RadioButton4Click() {
    Charts[3]->setVisible(true);
    Charts[2]->setVisible(false);
}

void TForm1::RadioButton5Click() {
    Charts[2]->setVisible(true);
    Charts[3]->setVisible(false);
}

void TForm1::ReferenceLines1Click() {
    Insight->setReferenceLinesShown(ReferenceLines1->isChecked());
}

void TForm1::CompareRuns1Click() { Insight->setComparisonShown(CompareRuns1->isChecked()); }

void TForm1::ClearComparison1Click() { Insight->clearComparison(); }

void TForm1::Analysis1Click() { ShowOrRaise(AnalysisForm); }

// ---- Settings panel ----

void TForm1::openSettings() {
    Panel1->setVisible(true);
    Panel1->raise();
    Views->setStatus(QStringLiteral("　使用環境を変更できます。"));
    for (QPushButton* b : {Button1, Button2, Button3}) b->setEnabled(false);
}

void TForm1::E1Click() { openSettings(); }
void TForm1::N9Click() { openSettings(); }

void TForm1::Button4Click() {
    Panel1->setVisible(false);
    Views->setStatus(QStringLiteral("　使用環境を変更しました。"));
    for (QPushButton* b : {Button1, Button2, Button3}) b->setEnabled(true);
}

void TForm1::setHintsShown(bool shown) {
    for (const auto& [widget, hint] : Hints) {
        if (auto* chart = qobject_cast<ChartView*>(widget))
            chart->setHintEnabled(shown);
        else
            widget->setToolTip(shown ? hint : QString());
    }
}

// Unticking a switch gives back what ticking it took away.
void TForm1::CheckBox5Click() { setHintsShown(!CheckBox5->isChecked()); }

void TForm1::CheckBox6Click() {
    const bool editable = CheckBox6->isChecked();
    for (QLineEdit* e : {Edit11, Edit12, Edit13}) e->setReadOnly(!editable);
}

// ---- Files ----

void TForm1::S1Click() { saveFile(); }
void TForm1::N7Click() { saveFile(); }
void TForm1::Open1Click() { openFile(); }
void TForm1::Open2Click() { openFile(); }

void TForm1::saveFile() {
    if (!Buffer->holdsConditions()) {
        // Saving now would replace the chosen file with one that cannot be opened.
        Interaction->showMessage(
            this, QStringLiteral(" 情報 < 保存 >"),
            QStringLiteral("保存する計算条件がありません。\n\n計算を実行してから保存して下さい。"),
            MessageIcon::Information);
        return;
    }
    const std::optional<QString> chosen = Interaction->askSaveFileName(this, LastSaveName);
    if (!chosen) return;
    LastSaveName = *chosen;
    const QString path = *chosen;
    const QString cannotCreate =
        QString::fromUtf8(FormatMessage("ファイル %s を作成できません", path.toStdString())) +
        QLatin1Char('.');

    const QFileInfo info(path);
    // A directory or a read-only file cannot be created anew; the atomic
    // write below would otherwise replace a read-only file behind its back.
    if (path.isEmpty() || info.isDir() || (info.exists() && !info.isWritable())) {
        Interaction->showError(this, cannotCreate);
        return;
    }
    // Written beside the target and renamed over it on success, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Interaction->showError(this, cannotCreate);
        return;
    }
    const std::string bytes = Buffer->bytes();
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size()) || !file.commit()) {
        file.cancelWriting();
        Interaction->showError(this, QStringLiteral("ストリームへの書き込みに失敗しました."));
    }
}

void TForm1::applyFileValue(int line, double value) {
    const QString text = QString::fromStdString(FormatGeneralNumber(value));
    static constexpr int kFieldOfLine[12] = {0, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8};
    const int field = kFieldOfLine[line];
    Edit(field)->setText(text);
    if (line >= 4 && line <= 7 && value > 0) {
        // Ticking a box empties its fields, so the energy is written again.
        CheckBox(field)->setChecked(true);
        Edit(field)->setText(text);
    }
}

void TForm1::applyFileMaterial(MaterialId id) {
    MaterialIdValue = id;
    QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3};
    if (IsKnownMaterial(id)) buttons[id - 1]->setChecked(true);
}

void TForm1::openFile() {
    const std::optional<QString> chosen = Interaction->askOpenFileName(this, LastOpenName);
    if (!chosen) return;
    LastOpenName = *chosen;

    const std::string bytes = ReadFileBytes(QFile::encodeName(*chosen).toStdString());
    try {
        ReadConditionLines(bytes, {[this](int line, double v) { applyFileValue(line, v); },
                                   [this](std::int32_t id) { applyFileMaterial(id); }});
    } catch (const ConversionError& e) {
        Interaction->showError(this, QString::fromUtf8(e.what()) + QLatin1Char('.'));
        return;
    }
    RunBody(EnvironmentOf(this, Views.get()), RunKind::Open);
}

// ---- Other windows ----

void TForm1::showAuxiliary(QWidget* window) {
    if (window) ShowOrRaise(window);
}

void TForm1::About1Click() { showAuxiliary(AboutBoxWindow); }
void TForm1::P1Click() { showAuxiliary(Form2Window); }
void TForm1::Tutorial1Click() { showAuxiliary(Form3Window); }
void TForm1::Tutorial2Click() { showAuxiliary(Form3Window); }
void TForm1::Exit1Click() { close(); }

}  // namespace orvessa::ui
