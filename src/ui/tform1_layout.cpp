// Construction of the main window's controls: names, places, captions, hints
// and initial states. Behaviour and signal wiring live in tform1.cpp.
//
// Every control is placed with absolute geometry in pixels relative to its
// parent, so the window looks as designed whatever the style's size hints are.
// Where controls overlap, the one created later lies on top.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>

#include "analysis_window.h"
#include "application_setup.h"
#include "chart_view.h"
#include "formula_view.h"
#include "inputs/impurity_catalogue.h"
#include "result_grid_model.h"
#include "selector_box.h"
#include "status_panels.h"
#include "tform1.h"

namespace orvessa::ui {

namespace {

// Builds the widget tree of the main window from literal coordinates and small design tables,
// leaving pointers in TForm1's members for other code to use. createControls makes the client
// area, the tab pages, the overlay panel and the progress bar, then calls the four routines that
// fill the pages and that panel and rely on those parents being there. createMenus depends on none
// of this, while createStatusBar needs Client and ProgressBar1 and so has to follow
// createControls. Views that share a spot are switched by visibility, so those not wanted at the
// start are hidden right after they are created.
constexpr int kClientWidth = 753;
// The status bar's lower edge gives this value, 498 + 19 = 517, and the tab control above it ends
// at 8 + 489 = 497. A new height has to be carried into those rectangles as well.
constexpr int kClientHeight = 517;
constexpr int kGridCapacity = 10000;

// Red stands for electrons and navy for holes, both in the curves and in the colour key beside the
// combined chart; sharing the constants keeps key and curves in step. Dark green is used for the
// Fermi level.
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kDarkGreen(0, 64, 0);

// Appends the number without padding, so name("Edit", 5) gives "Edit5".
QString name(const char* base, int n) { return QString::fromLatin1(base) + QString::number(n); }

// Gives the widget its name and rectangle.
template <class W>
W* place(W* widget, const QString& objectName, int left, int top, int width, int height) {
    // Returns the widget under its own type, so a caller can create, place and store it in one
    // expression. No layout manages these widgets, so the rectangle stays as set here.
    widget->setObjectName(objectName);
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A label that sizes itself to its text, placed by its top left corner.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, int left,
                  int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Plain text keeps a caption from being taken as rich text, and it is set before the label is
    // measured.
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    // Measures the text in the font the label has now, so the font must already have reached the
    // parent. A later change of text or font does not resize the label by itself; that takes
    // another adjustSize().
    label->adjustSize();
    return label;
}

// Fields start read-only: the user can select and copy but not type, while setText() from code
// still works. A field meant for input has to be unlocked afterwards. An empty hint means no
// tooltip of its own.
QLineEdit* makeEdit(QWidget* parent, const QString& objectName, int left, int top, int width,
                    const QString& text, const QString& hint) {
    auto* edit = place(new QLineEdit(text, parent), objectName, left, top, width, 20);
    edit->setReadOnly(true);
    edit->setToolTip(hint);
    // A new line edit has its cursor behind the last character, which would scroll a long value
    // until its beginning is out of view.
    edit->setCursorPosition(0);
    return edit;
}

QGroupBox* makeGroupBox(QWidget* parent, const QString& objectName, const QString& title, int left,
                        int top, int width, int height) {
    return place(new QGroupBox(title, parent), objectName, left, top, width, height);
}

QAction* makeAction(QObject* owner, const char* objectName, const QString& caption) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

// A separator made as an ordinary named action can stand in the same addActions() list as the
// commands, which fixes its position among them.
QAction* makeSeparator(QObject* owner, const char* objectName) {
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setSeparator(true);
    return action;
}

// Changes a copy of the palette and sets it back, since palette() gives read-only access.
// WindowText is the role a QLabel draws its text with; a line edit takes its text colour from
// another role, so this suits labels only.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// The four dopant rows, top to bottom: donor 1, donor 2, acceptor 1,
// acceptor 2. Row r owns CheckBox(r+1), ComboBox(r+1) (Si/Ge) and
// ComboBox(r+5) (GaAs), Edit(r+1) (energy) and Edit(r+5) (density).
struct DopantRowDesign {
    // Anchor of the whole row, in GroupBox1 coordinates. The check box sits 24 pixels above it,
    // the captions 16 above and the units 8 below: with 40, they land at 16, 24 and 48.
    int FieldTop;
    const char* CheckCaption;
    int CheckWidth;
    const char* CheckHint;
    const char* SelectorHint;
    // The four label numbers of a row serve twice, for the object name and as index into
    // DopantLabels, so no number may appear twice in the table.
    int EnergyCaptionLabel;
    const char* EnergyCaption;
    const char* EnergyHint;
    int EnergyUnitLabel;
    const char* EnergyUnit;
    int DensityCaptionLabel;
    const char* DensityCaption;
    const char* DensityHint;
    int DensityUnitLabel;
    bool SecondOfKind;  // locked until the first row of its kind is switched on
};

// Rows are 48 pixels apart. The label numbers follow no formula (the last row's density unit is
// Label1, the others' are Label6, Label7 and Label8), which is why they are spelled out. The texts
// go through fromUtf8(), so the literals must be compiled as UTF-8.
const DopantRowDesign kDopantRows[4] = {
    {40, "ドナー１　　　　　　　　 　　　", 81, "ドナー１となる不純物をドーパントします。",
     "ドナー１となる不純物を指定します。", 23, "ドナー準位１ ⊿ED1",
     "伝導帯からのエネルギー差を入力します。　⊿ED1 = Ec - ED1", 2, "[ meV ]", 19,
     "ドナー密度１ ND1", "ドナー１の密度を入力します。", 6, false},
    {88, "ドナー２", 73, "ドナー２となる不純物をドーパントします。",
     "ドナー２となる不純物を指定します。", 24, "ドナー準位２ ⊿ED2",
     "伝導帯からのエネルギー差を入力します。　⊿ED2 = Ec - ED2", 3, "[ meV ]  ", 20,
     "ドナー密度２ ND2", "ドナー２の密度を入力します。", 7, true},
    {136, "アクセプタ１　　　　", 81, "アクセプタ１となる不純物をドーパントします。",
     "アクセプタ１となる不純物を指定します。", 25, "アクセプタ準位１ ⊿EA1",
     "価電子帯から見た準位を入力します。　⊿EA1 = EA1 - Ev", 4, "[ meV ]", 21,
     "アクセプタ密度１ NA1", "アクセプタ１の密度を入力します。", 8, false},
    {184, "アクセプタ２　　　　", 81, "アクセプタ２となる不純物をドーパントします。",
     "アクセプタ２となる不純物を指定します。", 26, "アクセプタ準位２ ⊿EA2",
     "価電子帯から見た準位を入力します。　⊿EA2 = EA2 - Ev", 5, "[ meV ]", 22,
     "アクセプタ密度２ NA2", "アクセプタ２の密度を入力します。", 1, true},
};

// Item lists of ComboBox1..ComboBox8, from the catalogue's selector table.
QStringList selectorItems(int selector) {
    // The number counts from 1, as in the object names. Items keep the order of the catalogue, so
    // an index in the combo box is also the index in the Items list it was filled from.
    QStringList items;
    for (const std::string& item : Selector(selector).Items) items << QString::fromStdString(item);
    return items;
}

// One element is one line of the text, with leading full-width blanks as its indent. Two literals
// without a comma between them form a single line, as in the temperature and dopant sections; a
// comma put there would break the sentence in two.
const char* const kUsageLines[] = {
    "　「このプログラムの使い方」",
    "",
    "　１．試料を指定します。",
    "　　　試料選択で基盤となる試料を決定します。デフォルトはＳｉ（シリコン）です。",
    "",
    "　２．温度を設定します。",
    "　　　シュミレーションする温度範囲を指定します。",
    "　　　初期設定では変更できません。入力するためにはオプション(右クリックメニューでも可)の環境設"
    "定を変更",
    "　　　してください。",
    "",
    "　３．ドーパント条件を指定します。",
    "　　　まず、ドーパントする不純物（ドナーとアクセプタ）の数を決め、チェックを入れてください。",
    "　　　すると、値を入力することができるようになりますので、それぞれの値を入力して下さい。",
    "　　　なお、メニュー項目の中のオプションにデフォルトパラメータとして4つの条件があらかじめ設定"
    "されています。",
    "　　　ご利用ください。また、不純物を直接指定した場合エネルギー準位の値は自動で入力されます。",
    "　",
    "　４．計算を実行します。",
    "　　　全ての入力が終わったら、実行ボタンが押せるようになるので、それを押して下さい。",
    "　　　今この使い方が書かれているスペースに計算結果が出力されます。",
    "",
    "　５．タブを切り替えてグラフ等も見れます。",
};

const char* const kHostCrystalHint = "不純物をドーパントするための基盤となる試料を選択して下さい。";
const char* const kChartHint =
    "マウスの右ボタンドラッグでグラフの移動、左ボタンドラッグで拡大できます。";
const char* const kCombinedChartHint =
    "マウスの右ボタンドラッグでグラフの移動、左ボタンドラッグで拡大ができます。";

// The widths add up to 571 of the grid's 593 pixels, leaving 22 for the frame and the vertical
// scroll bar. The horizontal bar is switched off, so wider columns would push the last one out of
// view.
const int kGridColumnWidths[] = {55, 143, 110, 133, 130};
constexpr int kGridRowHeight = 19;

}  // namespace

void TForm1::createControls() {
    setWindowTitle(QStringLiteral("Orvessa"));
    // Has to come before the controls are created: they inherit this font, and makeLabel() fixes
    // each label's size by it.
    setFont(WindowFont());

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    // Together with the size constraint on the window's layout below, this is what determines the
    // window's size, so the window itself is given none.
    Client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(Client);
    // The window is as large as its client area plus the menu bar and cannot
    // be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(248, 140);

    PageControl1 = place(new QTabWidget(Client), QStringLiteral("PageControl1"), 0, 8, 753, 489);
    const char* const tabCaptions[4] = {
        "　条件設定 ・ 計算　",
        "　グラフ１　（電子濃度、正孔濃度）　",
        "　グラフ２　（フェルミ準位）　",
        "　詳細情報　",
    };
    // Addresses of the members, so that the loop can fill them. The order gives the tab index:
    // TabSheet1 is index 0 and TabSheet4 index 3.
    QWidget** sheets[4] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
    for (int i = 0; i < 4; ++i) {
        *sheets[i] = new QWidget;
        (*sheets[i])->setObjectName(name("TabSheet", i + 1));
        // The sheet was created without a parent; addTab() hands it to the tab control, which also
        // brings it the window's font before labels are measured on it.
        PageControl1->addTab(*sheets[i], QString::fromUtf8(tabCaptions[i]));
    }
    PageControl1->setCurrentIndex(0);

    // A child of Client rather than of a tab sheet, so when shown it stays in front whichever tab
    // is current. It spans 263 to 488 vertically and leaves the tab bar free.
    Panel1 = place(new QFrame(Client), QStringLiteral("Panel1"), 8, 263, 737, 225);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setAutoFillBackground(true);  // it covers the tab below it
    // An explicit hide() keeps the panel hidden when the window is shown; without it, showing the
    // window would show the panel too. The other hide() calls on child widgets here work the same
    // way.
    Panel1->hide();
    Panel1->raise();

    ProgressBar1 =
        place(new QProgressBar(Client), QStringLiteral("ProgressBar1"), 455, 500, 197, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->raise();

    // The sheets and Panel1 exist from here on. The four routines take nothing from one another,
    // but createSettingsPanel() needs Panel1 and the others need their sheets.
    createFirstTab();
    createChartTabs();
    createDetailsTab();
    createSettingsPanel();
}

void TForm1::createFirstTab() {
    QWidget* tab = TabSheet1;

    // Host crystal: a captioned frame with the radio buttons lying over it as
    // siblings, which makes them one exclusive group.
    RadioGroup1 = makeGroupBox(tab, QStringLiteral("RadioGroup1"), QStringLiteral("試料選択"), 16,
                               8, 153, 97);
    RadioGroup1->setToolTip(QString::fromUtf8(kHostCrystalHint));
    struct RadioDesign {
        QRadioButton** Target;
        int Top, Width;
        const char* Caption;
    };
    // Tops are relative to the tab, not to the frame: 32 lies 24 pixels below the frame's top of
    // 8. Moving the frame therefore does not move the buttons.
    const RadioDesign radios[] = {
        {&RadioButton1, 32, 113, "Si （シリコン）"},
        {&RadioButton2, 56, 121, "Ge （ゲルマニウム）"},
        {&RadioButton3, 80, 129, "GaAs （ガリウムヒ素）"},
    };
    for (int i = 0; i < 3; ++i) {
        auto* radio = place(new QRadioButton(QString::fromUtf8(radios[i].Caption), tab),
                            name("RadioButton", i + 1), 32, radios[i].Top, radios[i].Width, 17);
        radio->setToolTip(QString::fromUtf8(kHostCrystalHint));
        *radios[i].Target = radio;
    }
    // Gives the group a selection from the start. As the buttons exclude one another, the user can
    // change the choice but not clear it.
    RadioButton1->setChecked(true);

    // Temperatures.
    GroupBox3 = makeGroupBox(tab, QStringLiteral("GroupBox3"), QStringLiteral("温度設定"), 16, 120,
                             153, 105);
    struct TemperatureDesign {
        QLabel** Caption;
        QLineEdit** Field;
        QLabel** Unit;
        int Top;
        const char* CaptionText;
        const char* Text;
        const char* Hint;
    };
    // The loop derives object names from the row index, so the order must agree with the member
    // addresses: row 1 yields Label14, Edit12 and Label17, the members listed in that row.
    const TemperatureDesign temperatures[] = {
        {&Label13, &Edit11, &Label16, 24, "開始", "10",
         "シュミレーションする開始温度を指定します。"},
        {&Label14, &Edit12, &Label17, 48, "終了", "700",
         "シュミレーションする終了温度を指定します。"},
        {&Label15, &Edit13, &Label18, 72, "間隔", "1",
         "シュミレーションする温度のステップを指定します。"},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& t = temperatures[i];
        *t.Caption = makeLabel(GroupBox3, name("Label", 13 + i), QString::fromUtf8(t.CaptionText),
                               16, t.Top);
        *t.Field = makeEdit(GroupBox3, name("Edit", 11 + i), 48, t.Top, 65,
                            QString::fromUtf8(t.Text), QString::fromUtf8(t.Hint));
        *t.Unit =
            makeLabel(GroupBox3, name("Label", 16 + i), QStringLiteral("[ K ]"), 120, t.Top + 8);
    }

    // Dopants: four rows, the two selectors of a row on the same spot.
    GroupBox1 = makeGroupBox(tab, QStringLiteral("GroupBox1"), QStringLiteral("ドーパント条件"),
                             184, 8, 457, 217);
    // Row r fills check box r, selectors r and r + 4, and edits r and r + 4. For r = 2 these are
    // CheckBox3, ComboBox3 and ComboBox7, Edit3 for the energy and Edit7 for the density, stored
    // at indexes 2, 2 and 6, 2 and 6.
    for (int r = 0; r < 4; ++r) {
        const DopantRowDesign& row = kDopantRows[r];
        const int y = row.FieldTop;

        auto* check = place(new QCheckBox(QString::fromUtf8(row.CheckCaption), GroupBox1),
                            name("CheckBox", r + 1), 16, y - 24, row.CheckWidth, 25);
        check->setToolTip(QString::fromUtf8(row.CheckHint));
        // Rows 1 and 3, the second donor and the second acceptor, start locked.
        check->setEnabled(!row.SecondOfKind);
        DopantCheckBoxes[r] = check;

        // Both selectors of the row start hidden, so the spot is empty until other code shows the
        // one that fits the host crystal. Showing both would leave the second covering the first.
        for (int selector : {r + 1, r + 5}) {
            auto* combo =
                place(new SelectorBox(GroupBox1), name("ComboBox", selector), 32, y, 65, 20);
            combo->addItems(selectorItems(selector));
            // Puts the first item into the edit field before its cursor is set. lineEdit() is null
            // for a combo box that is not editable, so SelectorBox has to be editable by the time
            // it is constructed.
            combo->setCurrentIndex(0);
            // Show the start of a text wider than the narrow field.
            combo->lineEdit()->setCursorPosition(0);
            combo->setToolTip(QString::fromUtf8(row.SelectorHint));
            combo->hide();
            ComboBoxes[selector - 1] = combo;
        }

        DopantLabels[row.EnergyCaptionLabel] =
            makeLabel(GroupBox1, name("Label", row.EnergyCaptionLabel),
                      QString::fromUtf8(row.EnergyCaption), 112, y - 16);
        // Energies take the first four places of DopantEdits and densities the last four, so a
        // row's pair is always four apart.
        DopantEdits[r] = makeEdit(GroupBox1, name("Edit", r + 1), 120, y, 97, QStringLiteral("0"),
                                  QString::fromUtf8(row.EnergyHint));
        DopantLabels[row.EnergyUnitLabel] =
            makeLabel(GroupBox1, name("Label", row.EnergyUnitLabel),
                      QString::fromUtf8(row.EnergyUnit), 224, y + 8);
        DopantLabels[row.DensityCaptionLabel] =
            makeLabel(GroupBox1, name("Label", row.DensityCaptionLabel),
                      QString::fromUtf8(row.DensityCaption), 280, y - 16);
        DopantEdits[r + 4] = makeEdit(GroupBox1, name("Edit", r + 5), 288, y, 97,
                                      QStringLiteral("0"), QString::fromUtf8(row.DensityHint));
        DopantLabels[row.DensityUnitLabel] =
            makeLabel(GroupBox1, name("Label", row.DensityUnitLabel), QStringLiteral("[ cm^-3 ]"),
                      392, y + 8);

        // Greys the row's captions and units to match its locked check box. The edits need nothing
        // more, as they are read-only already. For row 1 the labels are 24, 3, 20 and 7.
        if (row.SecondOfKind) {
            for (int n : {row.EnergyCaptionLabel, row.EnergyUnitLabel, row.DensityCaptionLabel,
                          row.DensityUnitLabel})
                DopantLabels[n]->setEnabled(false);
        }
    }

    // Command buttons.
    GroupBox4 = makeGroupBox(tab, QStringLiteral("GroupBox4"), QString(), 648, 8, 89, 217);
    // Creation order is also the default order of the Tab key, so it follows the buttons from top
    // to bottom: Button3, Button1, Button2.
    Button3 = place(new QPushButton(QStringLiteral("初期化"), GroupBox4), QStringLiteral("Button3"),
                    8, 24, 75, 49);
    Button1 = place(new QPushButton(QStringLiteral("実　行"), GroupBox4), QStringLiteral("Button1"),
                    8, 88, 75, 49);
    Button2 = place(new QPushButton(QStringLiteral("クリア"), GroupBox4), QStringLiteral("Button2"),
                    8, 152, 75, 49);
    for (QPushButton* button : {Button1, Button2, Button3}) button->setAutoDefault(false);

    // Result area: the usage text until the first run, then the grid over it.
    Memo1 = place(new QPlainTextEdit(tab), QStringLiteral("Memo1"), 16, 232, 593, 225);
    Memo1->setReadOnly(true);
    // Without wrapping, the indents and line breaks of the usage text stay as written; longer
    // lines are reached by scrolling.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList usage;
    for (const char* line : kUsageLines) usage << QString::fromUtf8(line);
    Memo1->setPlainText(usage.join(QLatin1Char('\n')));

    // Same rectangle as Memo1, and the two must be kept alike: a smaller grid would leave part of
    // the usage text showing around it.
    StringGrid1 = place(new QTableView(tab), QStringLiteral("StringGrid1"), 16, 232, 593, 225);
    // setModel() does not take ownership, so the window is made the model's parent and deletes it.
    GridModel = new ResultGridModel(kGridCapacity, this);
    StringGrid1->setModel(GridModel);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // The minimum goes first, because a style's own minimum above 19 pixels could otherwise keep
    // the rows taller than wanted.
    StringGrid1->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    // Uniform rows keep ten thousand of them cheap to scroll.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Widths can be set only for columns that exist, so this has to follow setModel(), and the
    // model must report its five columns from construction.
    for (int c = 0; c < 5; ++c) StringGrid1->setColumnWidth(c, kGridColumnWidths[c]);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setWordWrap(false);
    StringGrid1->setShowGrid(true);
    StringGrid1->hide();

    // Information box with the two verdicts.
    GroupBox2 =
        makeGroupBox(tab, QStringLiteral("GroupBox2"), QStringLiteral("情報"), 616, 256, 121, 177);
    // The two verdict fields start with a text saying that the result is pending. They are given
    // no hint.
    Label9 = makeLabel(GroupBox2, QStringLiteral("Label9"), QStringLiteral("多数キャリア"), 16, 32);
    Edit9 = makeEdit(GroupBox2, QStringLiteral("Edit9"), 24, 48, 73, QStringLiteral("　判定待ち"),
                     QString());
    Label10 = makeLabel(GroupBox2, QStringLiteral("Label10"), QStringLiteral("ｐｎ識別"), 16, 80);
    Edit10 = makeEdit(GroupBox2, QStringLiteral("Edit10"), 24, 96, 73, QStringLiteral("　判定待ち"),
                      QString());
    Label11 =
        makeLabel(GroupBox2, QStringLiteral("Label11"), QStringLiteral("※その他のデータ"), 16, 136);
    Label12 = makeLabel(GroupBox2, QStringLiteral("Label12"), QStringLiteral("は詳細のタブ参照"),
                        16, 152);
}

void TForm1::createChartTabs() {
    const QColor white(255, 255, 255);
    const QColor lightRed(255, 128, 128);
    const QColor lightBlue(128, 128, 255);
    const QColor lightMagenta(255, 128, 255);
    const QColor lightYellow(255, 255, 128);
    const QString chartHint = QString::fromUtf8(kChartHint);
    const QString combinedHint = QString::fromUtf8(kCombinedChartHint);

    // Places a chart at its parent's top left corner and files it in Charts under its own number,
    // so Charts[n] matches the object name "Chart" + n. Numbers run from 1 to 8.
    auto makeChart = [this](int n, QWidget* parent, const ChartStyle& style, int width,
                            int height) {
        auto* chart = place(new ChartView(style, parent), name("Chart", n), 0, 0, width, height);
        Charts[n] = chart;
        return chart;
    };

    // Second tab: electrons left, holes right, each with its 1000/T twin
    // inside it; the combined chart on a panel over both.
    ChartView* chart1 =
        makeChart(1, TabSheet2,
                  {"電子濃度の温度依存性", "温度　T [ K ]", "電子濃度　ln n(T) [ cm^-3 ] ", true,
                   white, lightRed, chartHint},
                  369, 417);
    chart1->addSeries(kRed);  // Series1
    // The twin is a child of the chart it replaces and has the same size, so showing it covers
    // chart 1 and hiding it brings chart 1 back. Hiding chart 1 would hide both.
    ChartView* chart5 = makeChart(5, chart1,
                                  {"電子濃度の温度依存性", "温度　1000/T [ 1000/K ]",
                                   "電子濃度　ln n(T) [ cm^-3 ]", true, white, lightRed, QString()},
                                  369, 417);
    chart5->addSeries(kRed);  // Series5
    chart5->hide();

    ChartView* chart4 =
        makeChart(4, TabSheet2,
                  {"正孔濃度の温度依存性", "温度　T [ K ]", "正孔濃度　ln p(T) [ cm^-3 ]", true,
                   white, lightBlue, chartHint},
                  369, 417);
    // Charts are created at the left edge, so this one is moved beside the first; 376 + 369 = 745,
    // the width of Panel5. Its twin, chart 6, goes along because its position is relative to chart
    // 4.
    chart4->move(376, 0);
    chart4->addSeries(kNavy);  // Series4
    ChartView* chart6 =
        makeChart(6, chart4,
                  {"正孔濃度の温度依存性", "温度　1000/T [ 1000/K ]", "正孔濃度　ln p(T) [ cm^-3 ]",
                   true, white, lightBlue, QString()},
                  369, 417);
    chart6->addSeries(kNavy);  // Series6
    chart6->hide();

    // Shown, the panel hides charts 1 and 4 with their twins in one step, without touching which
    // twin is visible, so that state is still there when the panel is hidden again.
    Panel5 = place(new QFrame(TabSheet2), QStringLiteral("Panel5"), 0, 0, 745, 417);
    Panel5->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel5->setAutoFillBackground(true);  // it covers the two separate charts
    ChartView* chart7 = makeChart(7, Panel5,
                                  {"電子濃度と正孔濃度の温度依存性", "温度　1000/Ｔ [ 1000/K ]",
                                   "電子濃度 ln n(T) と 正孔濃度 ln p(T)  [ cm^-3 ]", true,
                                   lightMagenta, lightBlue, combinedHint},
                                  513, 417);
    // The order of the two calls counts: electrons are the first series and holes the second, in
    // chart 7 and in chart 8 alike. Code that fills them by position depends on it.
    chart7->addSeries(kRed);   // Series7
    chart7->addSeries(kNavy);  // Series8
    // Nested the other way round from charts 1 and 5: the outer chart 7 has the 1000/T axis and
    // the inner chart 8 the T axis. Chart 8 is not hidden, so the panel opens with T; hiding chart
    // 8 uncovers 1000/T.
    ChartView* chart8 = makeChart(8, chart7,
                                  {"電子濃度と正孔濃度の温度依存性", "温度 T [ K ]",
                                   "電子濃度 ln n(T) と 正孔濃度 ln p(T) [ cm^-3 ]", true,
                                   lightMagenta, lightBlue, combinedHint},
                                  513, 417);
    chart8->addSeries(kRed);   // Series9
    chart8->addSeries(kNavy);  // Series10
    // No chart draws a legend, so the combined chart gets a colour key beside it.
    Label43 = makeLabel(Panel5, QStringLiteral("Label43"), QStringLiteral("―　電子濃度"), 576, 152);
    setTextColor(Label43, kRed);
    Label44 = makeLabel(Panel5, QStringLiteral("Label44"), QStringLiteral("―　正孔濃度"), 576, 184);
    setTextColor(Label44, kNavy);
    Panel5->hide();

    Label35 =
        makeLabel(TabSheet2, QStringLiteral("Label35"), QStringLiteral("グラフ表示変更"), 176, 439);
    // Both boxes start unchecked, which agrees with the visible charts: T axis, carriers shown
    // separately. If the initial visibility changes, these states must change with it.
    CheckBox7 = place(new QCheckBox(QStringLiteral("温度軸を1000/Ｔで表示する"), TabSheet2),
                      QStringLiteral("CheckBox7"), 288, 432, 169, 25);
    CheckBox8 = place(new QCheckBox(QStringLiteral("各キャリア濃度のグラフを合成する"), TabSheet2),
                      QStringLiteral("CheckBox8"), 480, 432, 217, 25);

    // Third tab: the Fermi level, the T chart lying over its 1000/T twin.
    ChartView* chart2 =
        makeChart(2, TabSheet3,
                  {"フェルミ準位の温度依存性", "温度　1000/T [ 1000/K ]",
                   "フェルミ準位  EF(T)  [ eV ]", false, white, lightYellow, chartHint},
                  505, 457);
    chart2->addSeries(kDarkGreen);  // Series2
    // Charts 2 and 3 are siblings, unlike the nested pairs on the second tab, so hiding one leaves
    // the other alone.
    chart2->hide();
    ChartView* chart3 =
        makeChart(3, TabSheet3,
                  {"フェルミ準位の温度依存性", "温度　T [ K ]", "フェルミ準位　EF(T)  [ eV ]",
                   false, white, lightYellow, chartHint},
                  505, 457);
    chart3->addSeries(kDarkGreen);  // Series3

    RadioGroup2 = makeGroupBox(TabSheet3, QStringLiteral("RadioGroup2"),
                               QStringLiteral("グラフ表示変更"), 528, 344, 193, 105);
    // These two are the only radio buttons on their tab, so they are a group
    // of their own.
    RadioButton4 = place(new QRadioButton(QStringLiteral("温度軸をＴで表示"), TabSheet3),
                         QStringLiteral("RadioButton4"), 552, 376, 113, 17);
    RadioButton5 = place(new QRadioButton(QStringLiteral("温度軸を1000/Ｔで表示"), TabSheet3),
                         QStringLiteral("RadioButton5"), 552, 408, 161, 17);
    // Matches chart 3, the T chart, being the one left visible.
    RadioButton4->setChecked(true);

    // A window of its own, created hidden like the other secondary windows;
    // its charts behave like these.
    AnalysisForm = new AnalysisWindow(chartHint, this);
}

void TForm1::createDetailsTab() {
    Panel3 = place(new QFrame(TabSheet4), QStringLiteral("Panel3"), 32, 16, 681, 417);
    Panel3->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The panel paints its background with the Window role, and only because automatic filling is
    // switched on below; the colour alone would not show.
    QPalette palette = Panel3->palette();
    palette.setColor(QPalette::Window, Qt::white);
    Panel3->setPalette(palette);
    Panel3->setAutoFillBackground(true);

    struct FormulaDesign {
        QLabel** Caption;
        int LabelNumber;
        const char* CaptionText;
        int LabelTop;
        QRect Box;
    };
    // Label numbers jump from 33 to 36, as 34 and 35 belong to other controls, so they are listed
    // instead of being counted. Box is left, top, width and height within Panel3.
    const FormulaDesign formulas[5] = {
        {&Label33, 33, "電子濃度", 40, {104, 24, 297, 49}},
        {&Label36, 36, "正孔濃度", 128, {104, 112, 297, 49}},
        {&Label37, 37, "イオン化したドナー密度", 208, {168, 168, 289, 97}},
        {&Label38, 38, "イオン化したアクセプタ密度", 280, {192, 272, 329, 73}},
        {&Label39, 39, "電荷中性条件", 368, {128, 368, 225, 33}},
    };
    for (int i = 0; i < 5; ++i) {
        const auto& f = formulas[i];
        *f.Caption = makeLabel(Panel3, name("Label", f.LabelNumber),
                               QString::fromUtf8(f.CaptionText), 40, f.LabelTop);
        // Formula numbers and the Images index both start at 1. For i = 2 the loop makes Label37
        // at (40, 208) and, beside it, Image3 from 168 to 265 vertically.
        auto* image = new FormulaView(i + 1, Panel3);
        image->setObjectName(name("Image", i + 1));
        image->setGeometry(f.Box);
        Images[i + 1] = image;
    }
}

void TForm1::createSettingsPanel() {
    // Sits in the hidden Panel1, so the whole group appears and disappears with that panel.
    GroupBox5 = makeGroupBox(Panel1, QStringLiteral("GroupBox5"), QStringLiteral("環境設定"), 24,
                             16, 681, 161);
    CheckBox5 =
        place(new QCheckBox(
                  QStringLiteral("各項目にマウスポインタを移動させたときにヘルプを表示しない。"),
                  GroupBox5),
              QStringLiteral("CheckBox5"), 24, 32, 353, 17);
    CheckBox6 = place(new QCheckBox(QStringLiteral("温度設定の項目を入力可能にする。"), GroupBox5),
                      QStringLiteral("CheckBox6"), 24, 64, 313, 17);
    // The two notes keep their designed boxes but never cut their text off.
    Label42 = makeLabel(GroupBox5, QStringLiteral("Label42"),
                        QStringLiteral("※Windows Meでは温度間隔を変更しないで下さい。"), 72, 104);
    Label34 = makeLabel(
        GroupBox5, QStringLiteral("Label34"),
        QStringLiteral("※基本的に変更しなくても構いません。初期設定が最適な状態です。"), 72, 128);
    // makeLabel() has already fitted the width to the text, and the larger value wins: a text 240
    // pixels wide gets the designed 262, one of 300 keeps its 300.
    Label42->resize(qMax(262, Label42->width()), Label42->height());
    Label34->resize(qMax(347, Label34->width()), Label34->height());

    // A child of Panel1, not of the group box, and placed below it: the box ends at 16 + 161 = 177
    // and the button starts at 184.
    Button4 = place(new QPushButton(QStringLiteral("適用"), Panel1), QStringLiteral("Button4"), 616,
                    184, 75, 25);
    Button4->setAutoDefault(false);

    // The save buffer: never shown, it only holds the next result file's text.
    Memo2 = new QPlainTextEdit(Panel1);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setPlainText(QString());
    // Needed although the parent is hidden as well: without it, the buffer would appear as soon as
    // Panel1 is shown.
    Memo2->hide();
}

void TForm1::createMenus() {
    // menuBar() creates the bar on the first call and the main window owns it. Menus appear in the
    // order in which they are added.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    auto addMenu = [this](const char* objectName, const QString& caption) {
        QMenu* menu = MainMenu1->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(objectName));
        return menu;
    };

    // The letter after & is the item's keyboard access key, so a new item should take one not yet
    // used in the same menu.
    File1 = addMenu("File1", QStringLiteral("ファイル(&F)"));
    Open1 = makeAction(this, "Open1", QStringLiteral("開く(&O)"));
    S1 = makeAction(this, "S1", QStringLiteral("計算結果を保存(&S)"));
    N1 = makeSeparator(this, "N1");
    Exit1 = makeAction(this, "Exit1", QStringLiteral("終了(&X)"));
    File1->addActions({Open1, S1, N1, Exit1});

    O1 = addMenu("O1", QStringLiteral("オプション(&D)"));
    E1 = makeAction(this, "E1", QStringLiteral("環境設定(&E)"));
    N2 = makeSeparator(this, "N2");
    N3 = makeAction(this, "N3", QStringLiteral("デフォルトパラメータ１(&1)"));
    N4 = makeAction(this, "N4", QStringLiteral("デフォルトパラメータ２(&2)"));
    N5 = makeAction(this, "N5", QStringLiteral("デフォルトパラメータ３(&3)"));
    N6 = makeAction(this, "N6", QStringLiteral("デフォルトパラメータ４(&4)"));
    O1->addActions({E1, N2, N3, N4, N5, N6});
    // The second part of the same menu; addActions() appends, so these items follow the default
    // parameters, set off by the separator N13.
    N13 = makeSeparator(this, "N13");
    ReferenceLines1 =
        makeAction(this, "ReferenceLines1", QStringLiteral("バンド端・真性準位を表示(&R)"));
    // Checkable actions start unchecked, so both overlays begin switched off.
    ReferenceLines1->setCheckable(true);
    CompareRuns1 =
        makeAction(this, "CompareRuns1", QStringLiteral("前回までの結果を重ねて表示(&C)"));
    CompareRuns1->setCheckable(true);
    ClearComparison1 = makeAction(this, "ClearComparison1", QStringLiteral("比較をすべて消去(&X)"));
    Analysis1 = makeAction(this, "Analysis1", QStringLiteral("解析(&A)..."));
    O1->addActions({N13, ReferenceLines1, CompareRuns1, ClearComparison1, Analysis1});

    A1 = addMenu("A1", QStringLiteral("ヘルプ(&H)"));
    About1 = makeAction(this, "About1", QStringLiteral("バージョン情報(&V)"));
    P1 = makeAction(this, "P1", QStringLiteral("更新履歴(&P)"));
    Tutorial1 = makeAction(this, "Tutorial1", QStringLiteral("使い方(&R)"));
    A1->addActions({About1, P1, Tutorial1});

    // Context menu of the first tab; each item has a twin in the main menu.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // These are separate actions owned by the popup, not the main menu's own objects: enabling,
    // checking or renaming one does not affect its twin. The twins are Open2 and Open1, N7 and S1,
    // N9 and E1, Tutorial2 and Tutorial1.
    Open2 = makeAction(PopupMenu1, "Open2", QStringLiteral("開く(&O)"));
    N7 = makeAction(PopupMenu1, "N7", QStringLiteral("計算結果を保存する(&S)"));
    N8 = makeSeparator(PopupMenu1, "N8");
    N9 = makeAction(PopupMenu1, "N9", QStringLiteral("環境設定(&E)"));
    N10 = makeSeparator(PopupMenu1, "N10");
    Tutorial2 = makeAction(PopupMenu1, "Tutorial2", QStringLiteral("使い方(&R)"));
    N11 = makeSeparator(PopupMenu1, "N11");
    // N12, N21, N31 and N41 pair with N3, N4, N5 and N6 of the main menu, in that order.
    N12 = makeAction(PopupMenu1, "N12", QStringLiteral("デフォルトパラメータ１(&1)"));
    N21 = makeAction(PopupMenu1, "N21", QStringLiteral("デフォルトパラメータ２(&2)"));
    N31 = makeAction(PopupMenu1, "N31", QStringLiteral("デフォルトパラメータ３(&3)"));
    N41 = makeAction(PopupMenu1, "N41", QStringLiteral("デフォルトパラメータ４(&4)"));
    PopupMenu1->addActions({Open2, N7, N8, N9, N10, Tutorial2, N11, N12, N21, N31, N41});
}

void TForm1::createStatusBar() {
    // ProgressBar1 spans 455 to 652, which fits the second panel from 453 to 653; if the first
    // width changes, the bar must move too. Call this before the window is shown, as a child added
    // to a visible parent stays hidden until show() is called on it.
    StatusBar1 = place(new StatusPanels({453, 200, 50}, Client), QStringLiteral("StatusBar1"), 0,
                       498, 753, 19);
    // Bottom of the stacking order, so that the progress bar lies over its
    // second panel.
    StatusBar1->lower();
    ProgressBar1->raise();
}

}  // namespace orvessa::ui
