// The interface in English and back: choosing the language at start and from
// the menu, no Japanese left anywhere a user can see in English, inputs and
// results untouched by a switch, and every text fitting its control in both
// languages.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <set>

#include "application/english_texts.h"
#include "fake_interaction.h"
#include "form_controls.h"
#include "formats/condition_file.h"
#include "japanese_text.h"
#include "ui/main_window/aux_windows.h"
#include "ui/main_window/tform1.h"
#include "ui/results/chart_view.h"
#include "ui/startup/application_setup.h"
#include "ui/startup/core_texts.h"
#include "ui/startup/language.h"
#include "ui/startup/user_interaction.h"

using namespace orvessa;
using namespace orvessa::ui;
using orvessa::ui::testing::FakeInteraction;
using orvessa::ui::testing::HasJapanese;

using orvessa::ui::testing::FormControls;

namespace {

// The result file's last line, "（注意!）：絶対にデータを書き換えないで下さい。" in code page 932.
const char* const kWarningLineCp932 =
    "\x81\x69\x92\x8d\x88\xd3\x21\x81\x6a\x81\x46\x90\xe2\x91\xce\x82\xc9\x83\x66\x81\x5b"
    "\x83\x5e\x82\xf0\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xc8\x82\xa2\x82\xc5\x89\xba\x82"
    "\xb3\x82\xa2\x81\x42";

QStringList ActionTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* a : actions) texts << a->text() << a->toolTip() << a->statusTip();
    return texts;
}

// Every text a user can read on one widget (not its children).
QStringList VisibleTexts(QWidget* w) {
    QStringList t = {w->toolTip(), w->statusTip(), w->whatsThis()};
    if (w->isWindow()) t << w->windowTitle();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) t << b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) t << l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) t << g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w)) t << e->text() << e->placeholderText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) t << p->toPlainText() << p->placeholderText();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        t << c->currentText();
        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i) t << tabs->tabText(i) << tabs->tabToolTip(i);
    if (auto* m = qobject_cast<QMenu*>(w)) t << m->title() << ActionTexts(m->actions());
    if (auto* bar = qobject_cast<QMenuBar*>(w)) t << ActionTexts(bar->actions());
    if (auto* box = qobject_cast<QMessageBox*>(w)) t << box->text() << box->informativeText();
    if (auto* dialog = qobject_cast<QFileDialog*>(w)) t << dialog->nameFilters();
    if (auto* chart = qobject_cast<ChartView*>(w))
        t << chart->titleText() << chart->xAxis->label() << chart->yAxis->label();
    if (auto* table = qobject_cast<QTableView*>(w); table && !w->window()->inherits("QFileDialog"))
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < table->model()->columnCount(); ++col)
                for (int role : {Qt::DisplayRole, Qt::ToolTipRole})
                    t << table->model()->index(row, col).data(role).toString();
    return t;
}

// "Name: text" for every Japanese text in the window, its children and
// their menus; the save buffer is left out (it holds the file's text).
QStringList JapaneseTexts(QWidget* window) {
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w->objectName() == QLatin1String("Memo2") ||
            (w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("Memo2")))
            continue;
        for (const QString& text : VisibleTexts(w))
            if (HasJapanese(text)) found << w->objectName() + QStringLiteral(": ") + text;
    }
    return found;
}

// The text as drawn: mnemonics removed, trailing blanks (which draw nothing) dropped.
QString DrawnText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == QChar(0x3000))) text.chop(1);
    return text;
}

// How wide the text is drawn. Qt sizes a label by the text's advance; the
// last glyph's side bearing can leave the ink a pixel short of that or let it
// reach a pixel beyond, so a text is too wide only when both are.
int TextWidth(const QWidget* w, const QString& text) {
    int widest = 0;
    const QFontMetrics fm = w->fontMetrics();
    for (const QString& line : DrawnText(text).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            widest =
                qMax(widest, qMin(fm.horizontalAdvance(line), fm.boundingRect(line).right() + 1));
    return widest;
}

// Room for text inside a control, as its style lays it out; -1 for a widget
// that is not checked.
int TextRoom(QWidget* w) {
    QStyle* style = w->style();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(w)) element = QStyle::SE_CheckBoxContents;
        if (qobject_cast<QRadioButton*>(w)) element = QStyle::SE_RadioButtonContents;
        return style->subElementRect(element, &opt, b).width();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        int indent = l->indent();
        if (indent < 0)
            indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance('x') / 2 : 0;
        return l->contentsRect().width() - indent - 2 * l->margin();
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
        // QLineEdit keeps two pixels on each side of its text.
        return style->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - 4;
    }
    return -1;
}

QString ShownText(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

// "Name: why" for every text wider than its control in the window.
QStringList TextsThatDoNotFit(QWidget* window) {
    QStringList bad;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        // A label the program has hidden shows no text (a marker shown only
        // in some states).
        if (w->isHidden() && qobject_cast<QLabel*>(w)) continue;
        if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label =
                g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            if (!g->rect().contains(label) || label.width() < TextWidth(g, g->title()))
                bad << name + QStringLiteral(": title ") + g->title();
            continue;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (tabs->tabBar()->sizeHint().width() > tabs->width())
                bad << name + QStringLiteral(": tabs wider than the page control");
            continue;
        }
        // Editable fields and the selectors take whatever is typed; only the
        // read-only fields that show the program's texts are held to fit.
        if (auto* e = qobject_cast<QLineEdit*>(w);
            e && (!e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget())))
            continue;
        const int room = TextRoom(w);
        if (room < 0) continue;
        const QString text = ShownText(w);
        if (DrawnText(text).isEmpty()) continue;
        const int width = TextWidth(w, text);
        if (width > room)
            bad << QStringLiteral("%1: \"%2\" is %3 px, room %4 px")
                       .arg(name, text)
                       .arg(width)
                       .arg(room);
        // Inside the parent, and clear of a frame drawn along its right side.
        if (QWidget* p = w->parentWidget();
            p && (!p->rect().contains(w->geometry()) ||
                  w->geometry().right() > p->contentsRect().right()))
            bad << name + QStringLiteral(": outside its parent");
    }
    return bad;
}

QList<QWidget*> Windows(TForm1& form, TAboutBox& about, TForm2& history, TForm3& usage) {
    return {&form, &about, &history, &usage};
}

template <class T = QWidget>
T* Child(QWidget& window, const char* name) {
    T* w = window.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no child %s", name);
    return w;
}

QAction* Action(QWidget& window, const char* name) { return Child<QAction>(window, name); }

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(InstallApplicationLook(*qApp)); }
    void cleanup() { QVERIFY(SetApplicationLanguage(UiLanguage::Japanese)); }

    void languageFromArguments_data();
    void languageFromArguments();
    void qtTextsFollowTheLanguage();
    void coreTextsHaveTheirEnglish();
    void noJapaneseLeftInEnglish();
    void measuredDataAndFitInEnglish();
    void menuSwitchesEveryWindowAndKeepsInputsAndResults();
    void noneSelectionKeepsItsRules();
    void hintSwitchSurvivesASwitch();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void englishStatusMessagesFitTheirPanel();
    void tableCellsAreNeverElided_data() { textsFitTheirControls_data(); }
    void tableCellsAreNeverElided();
    void physicalRunStatusesFitTheirPanel();
    void acceleratorsAreUniqueInEachMenu();
    void stateIndicatorsShowWhole();
};

void LanguageTest::languageFromArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("language");  // -1: none given
    QTest::addColumn<bool>("error");
    QTest::addColumn<QStringList>("left");
    const QString program = QStringLiteral("orvessa");
    QTest::addRow("none") << QStringList{program, "a.np"} << -1 << false
                          << QStringList{program, "a.np"};
    QTest::addRow("en") << QStringList{program, "--lang", "en", "a.np"} << 1 << false
                        << QStringList{program, "a.np"};
    QTest::addRow("ja after file") << QStringList{program, "a.np", "--lang", "ja"} << 0 << false
                                   << QStringList{program, "a.np"};
    QTest::addRow("equals form") << QStringList{program, "--lang=en"} << 1 << false
                                 << QStringList{program};
    QTest::addRow("last wins") << QStringList{program, "--lang", "en", "--lang=ja"} << 0 << false
                               << QStringList{program};
    QTest::addRow("unknown") << QStringList{program, "--lang", "de", "a.np"} << -1 << true
                             << QStringList{program, "a.np"};
    QTest::addRow("missing value")
        << QStringList{program, "--lang"} << -1 << true << QStringList{program};
    QTest::addRow("file after --") << QStringList{program, "--", "--lang", "en"} << -1 << false
                                   << QStringList{program, "--", "--lang", "en"};
}

void LanguageTest::languageFromArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, language);
    QFETCH(bool, error);
    QFETCH(QStringList, left);
    const LanguageArgument parsed = LanguageFromArguments(arguments);
    QCOMPARE(parsed.Language.has_value(), language >= 0);
    if (language >= 0)
        QCOMPARE(*parsed.Language, language ? UiLanguage::English : UiLanguage::Japanese);
    QCOMPARE(!parsed.Error.isEmpty(), error);
    QCOMPARE(arguments, left);
}

void LanguageTest::qtTextsFollowTheLanguage() {
    const auto fileName = [] { return QCoreApplication::translate("QFileDialog", "File &name:"); };
    QCOMPARE(CurrentLanguage(), UiLanguage::Japanese);
    QCOMPARE(fileName(), QStringLiteral("ファイル名(&N):"));
    QVERIFY(SetApplicationLanguage(UiLanguage::English));
    QCOMPARE(CurrentLanguage(), UiLanguage::English);
    QCOMPARE(fileName(), QStringLiteral("File &name:"));
    QVERIFY(SetApplicationLanguage(UiLanguage::Japanese));
    QCOMPARE(fileName(), QStringLiteral("ファイル名(&N):"));
}

// The window and the command-line tool say the same in English: the
// translation file and the core's English table agree on every core text.
void LanguageTest::coreTextsHaveTheirEnglish() {
    std::set<std::string> listed, table;
    for (const char* t : ListedCoreTexts()) listed.insert(t);
    for (const EnglishText& t : EnglishTexts()) table.insert(std::string(t.Japanese));
    QVERIFY(listed == table);

    for (const EnglishText& t : EnglishTexts()) {
        const std::string japanese(t.Japanese);
        QCOMPARE(CoreText(japanese.c_str()), QString::fromStdString(japanese));
    }
    QVERIFY(SetApplicationLanguage(UiLanguage::English));
    for (const EnglishText& t : EnglishTexts()) {
        const std::string japanese(t.Japanese);
        QCOMPARE(CoreText(japanese.c_str()),
                 QString::fromUtf8(t.English.data(), static_cast<qsizetype>(t.English.size())));
    }
}

// Started in English (as with --lang en): after a run, with the settings
// panel, every secondary window, a message box and a file dialog open, no
// Japanese is left outside the save buffer.
void LanguageTest::noJapaneseLeftInEnglish() {
    QVERIFY(SetApplicationLanguage(UiLanguage::English));
    TForm1 form;
    TAboutBox about(&form);
    TForm2 history(&form);
    TForm3 usage(&form);
    form.setAuxiliaryWindows(&about, &history, &usage);
    form.setUserInteraction(MakeWidgetInteraction());
    form.show();
    Action(form, "N6")->trigger();  // four dopants, selectors showing "(none)" among them
    Child<QPushButton>(form, "Button1")->click();
    Action(form, "E1")->trigger();
    Child<QCheckBox>(form, "CheckBox8")->setChecked(true);
    for (const char* item : {"About1", "P1", "Tutorial1"}) Action(form, item)->trigger();

    QStringList found;
    for (QWidget* w : Windows(form, about, history, usage)) found << JapaneseTexts(w);
    for (QMenu* menu : form.findChildren<QMenu*>()) found << JapaneseTexts(menu);

    // The save buffer keeps the file's Japanese warning line.
    QVERIFY(Child<QPlainTextEdit>(form, "Memo2")
                ->toPlainText()
                .contains(QString::fromUtf8(kWarningLine)));

    // A real message box: the run refused for want of dopants.
    Child<QPushButton>(form, "Button4")->click();
    Child<QPushButton>(form, "Button3")->click();
    bool sawBox = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        sawBox = true;
        found << JapaneseTexts(box);
        box->accept();
    });
    Child<QPushButton>(form, "Button1")->click();
    QVERIFY(sawBox);

    // Qt's own file dialog, with the program's filter.
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        sawDialog = true;
        found << JapaneseTexts(dialog);
        dialog->reject();
    });
    Action(form, "Open1")->trigger();
    QVERIFY(sawDialog);

    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// Measured data in English: a refused file's message, the carrier question,
// the file dialog's filters and the fit dialog with a result.
void LanguageTest::measuredDataAndFitInEnglish() {
    QVERIFY(SetApplicationLanguage(UiLanguage::English));
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return file.fileName();
    };
    const QString good = write("n.csv", "T,n\n100,1e15\n200,2e15\n300,2.1e15\n");
    const QString bad = write("bad.csv", "T,n\n100,1e15\n200,x\n");
    TForm1 form;
    FakeInteraction* fake = orvessa::ui::testing::InstallFake(form);
    form.show();
    fake->MeasuredAnswers << bad << good;
    Action(form, "OpenMeasured1")->trigger();
    Action(form, "OpenMeasured1")->trigger();
    QCOMPARE(fake->Errors.size(), 1);
    QStringList found;
    if (HasJapanese(fake->Errors[0])) found << fake->Errors[0];

    Child<QCheckBox>(form, "CheckBox1")->click();
    FormControls::type(Child<QLineEdit>(form, "Edit1"), QStringLiteral("40"));
    FormControls::type(Child<QLineEdit>(form, "Edit5"), QStringLiteral("1E15"));
    Action(form, "Fit1")->trigger();
    QWidget* dialog = Child(form, "FitDialog");
    Child<QPushButton>(*dialog, "FitButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(*dialog, "FitButton")->isEnabled(), 30000);
    found << JapaneseTexts(dialog);

    // The seam's real boxes.
    const std::unique_ptr<UserInteraction> real = MakeWidgetInteraction();
    bool sawBox = false, sawDialog = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<QMessageBox*>(box));
        sawBox = true;
        found << JapaneseTexts(box);
        qobject_cast<QMessageBox*>(box)->reject();
    });
    QCOMPARE(real->askMeasuredCarrier(&form, good), MeasuredCarrier::Unknown);
    QTimer::singleShot(0, [&] {
        auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(fileDialog);
        sawDialog = true;
        found << JapaneseTexts(fileDialog);
        fileDialog->reject();
    });
    QVERIFY(!real->askMeasuredFileName(&form, QString()));
    QVERIFY(sawBox && sawDialog);

    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

namespace {

// Everything the user has entered and everything a run produced.
struct State {
    QStringList Fields, Selectors;
    QList<bool> Checks;
    QStringList Cells;  // result rows, header excluded
    QList<int> Points;
    QString Buffer;
    int Tab = 0;
    bool operator==(const State&) const = default;
};

State StateOf(TForm1& form) {
    State s;
    for (int n :
         {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13})  // the verdicts (9, 10) are texts of the window
        s.Fields << Child<QLineEdit>(form, qPrintable(QStringLiteral("Edit%1").arg(n)))->text();
    for (int n = 1; n <= 8; ++n)
        s.Selectors << QString::fromStdString(
            SelectorCoreText(Child<QComboBox>(form, qPrintable(QStringLiteral("ComboBox%1").arg(n)))
                                 ->currentText()));
    for (int n = 1; n <= 8; ++n)
        s.Checks
            << Child<QCheckBox>(form, qPrintable(QStringLiteral("CheckBox%1").arg(n)))->isChecked();
    const QAbstractItemModel* grid = Child<QTableView>(form, "StringGrid1")->model();
    for (int row = 1; row < 40; ++row)
        for (int col = 0; col < grid->columnCount(); ++col)
            s.Cells << grid->index(row, col).data().toString();
    for (ChartView* chart : form.findChildren<ChartView*>())
        for (int i = 0; i < chart->seriesCount(); ++i)
            s.Points << static_cast<int>(chart->points(i).size());
    s.Buffer = Child<QPlainTextEdit>(form, "Memo2")->toPlainText();
    s.Tab = Child<QTabWidget>(form, "PageControl1")->currentIndex();
    return s;
}

// Every text of the windows, to compare a round trip with.
QStringList AllTexts(const QList<QWidget*>& windows) {
    QStringList texts;
    for (QWidget* window : windows) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : widgets) texts << w->objectName() << VisibleTexts(w);
    }
    return texts;
}

}  // namespace

void LanguageTest::menuSwitchesEveryWindowAndKeepsInputsAndResults() {
    TForm1 form;
    TAboutBox about(&form);
    TForm2 history(&form);
    TForm3 usage(&form);
    form.setAuxiliaryWindows(&about, &history, &usage);
    FakeInteraction* fake = orvessa::ui::testing::InstallFake(form);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto saved = [&](const QString& name) {
        fake->SaveAnswers << dir.filePath(name);
        Action(form, "S1")->trigger();
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QAction* japanese = Action(form, "LanguageJapanese1");
    QAction* english = Action(form, "LanguageEnglish1");
    QVERIFY(japanese->isCheckable() && english->isCheckable());
    QVERIFY(japanese->isChecked() && !english->isChecked());

    Action(form, "N6")->trigger();
    // Not 3e15: ND1 + ND2 = NA1 + NA2 would be refused as compensated.
    FormControls::type(Child<QLineEdit>(form, "Edit7"), QStringLiteral("3.5e15"));
    Child<QPushButton>(form, "Button1")->click();
    FormControls::type(Child<QLineEdit>(form, "Edit8"),
                       QStringLiteral("7e14"));  // typed after the run
    const QByteArray fileBefore = saved(QStringLiteral("ja.np"));
    QVERIFY(fileBefore.endsWith(QByteArray(kWarningLineCp932) + "\r\n"));
    Child<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    history.show();
    const State before = StateOf(form);
    const QStringList japaneseTexts = AllTexts(Windows(form, about, history, usage));
    QCOMPARE(Child<QLineEdit>(form, "Edit9")->text(), QStringLiteral("    正 孔"));

    english->trigger();
    QCOMPARE(CurrentLanguage(), UiLanguage::English);
    QVERIFY(english->isChecked() && !japanese->isChecked());
    QCOMPARE(StateOf(form), before);
    QCOMPARE(Child<QLineEdit>(form, "Edit9")->text(), QStringLiteral("    Holes"));
    QCOMPARE(Child<QLineEdit>(form, "Edit10")->text(), QStringLiteral("  p-type"));
    QCOMPARE(Child<QLabel>(form, "Panel0")->text(),
             QStringLiteral(" The calculation has finished."));
    QCOMPARE(Child<QComboBox>(form, "ComboBox2")->currentText(), QStringLiteral("(none)"));
    QCOMPARE(Child<QTableView>(form, "StringGrid1")->model()->index(0, 1).data().toString(),
             QStringLiteral("Band gap Eg [eV]"));
    QCOMPARE(Child<ChartView>(form, "Chart3")->titleText(),
             QStringLiteral("Temperature dependence of the Fermi level"));
    QCOMPARE(Child<QPushButton>(form, "Button1")->text(), QStringLiteral("Run"));
    QCOMPARE(history.windowTitle(), QStringLiteral("Update History"));
    QCOMPARE(about.windowTitle(), QStringLiteral("Version Information"));
    QCOMPARE(usage.Button1->text(), QStringLiteral("Close"));
    // Saving writes the same bytes, the Japanese warning line included.
    QCOMPARE(saved(QStringLiteral("en.np")), fileBefore);

    japanese->trigger();
    QCOMPARE(StateOf(form), before);
    // The second panel names the file saved last.
    QCOMPARE(AllTexts(Windows(form, about, history, usage)),
             QStringList(japaneseTexts)
                 .replaceInStrings(QStringLiteral("ja.np"), QStringLiteral("en.np")));
}

// "(none)" stands for the core's "指定なし": a selector showing it looks up
// no energy and is never a duplicate, and the prepared sets write it.
void LanguageTest::noneSelectionKeepsItsRules() {
    QVERIFY(SetApplicationLanguage(UiLanguage::English));
    TForm1 form;
    FakeInteraction* fake = orvessa::ui::testing::InstallFake(form);
    Action(form, "N6")->trigger();
    auto* donor2 = Child<QComboBox>(form, "ComboBox2");
    auto* acceptor2 = Child<QComboBox>(form, "ComboBox4");
    QCOMPARE(donor2->currentText(), QStringLiteral("(none)"));
    QCOMPARE(acceptor2->currentText(), QStringLiteral("(none)"));
    QCOMPARE(donor2->itemText(0), QStringLiteral("(none)"));

    // Both donors "(none)": no duplicate.
    auto* donor1 = Child<QComboBox>(form, "ComboBox1");
    donor1->setCurrentIndex(0);
    emit donor1->activated(0);
    QVERIFY(fake->Messages.empty());
    QCOMPARE(Child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("39"));  // no energy for none

    // The same impurity twice is still refused, in English.
    const int sb = donor1->findText(QStringLiteral("Sb"));
    donor1->setCurrentIndex(sb);
    emit donor1->activated(sb);
    donor2->setCurrentIndex(sb);
    emit donor2->activated(sb);
    QCOMPARE(fake->Messages.size(), std::size_t{1});
    QCOMPARE(fake->Messages[0].Caption, QStringLiteral("Error < calculation problem >"));
    QCOMPARE(
        fake->Messages[0].Text,
        QStringLiteral("This is the same impurity as donor 1.\n\nPlease choose another impurity."));

    // Switching back shows the Japanese item; a typed text stays as typed.
    QTest::keyClicks(acceptor2->lineEdit(), QStringLiteral("Zz"));
    const QString typed = acceptor2->currentText();
    QVERIFY(SetApplicationLanguage(UiLanguage::Japanese));
    QCOMPARE(donor2->itemText(0), QStringLiteral("指定なし"));
    QCOMPARE(acceptor2->currentText(), typed);
}

void LanguageTest::hintSwitchSurvivesASwitch() {
    TForm1 form;
    auto* edit = Child<QLineEdit>(form, "Edit5");
    Child<QCheckBox>(form, "CheckBox5")->setChecked(true);  // hints off
    QVERIFY(SetApplicationLanguage(UiLanguage::English));
    QVERIFY(edit->toolTip().isEmpty());
    QVERIFY(!Child<ChartView>(form, "Chart1")->hintEnabled());
    Child<QCheckBox>(form, "CheckBox5")->setChecked(false);  // hints back, in English
    QCOMPARE(edit->toolTip(), QStringLiteral("Enter the density of donor 1."));
    QVERIFY(Child<ChartView>(form, "Chart1")->toolTip().startsWith(QStringLiteral("Drag")));
}

void LanguageTest::textsFitTheirControls_data() {
    QTest::addColumn<bool>("english");
    QTest::addRow("Japanese") << false;
    QTest::addRow("English") << true;
}

// Every label, button, check box, radio button, tab, group box and verdict
// field, at start and after a run.
void LanguageTest::textsFitTheirControls() {
    QFETCH(bool, english);
    QVERIFY(SetApplicationLanguage(english ? UiLanguage::English : UiLanguage::Japanese));
    TForm1 form;
    TAboutBox about(&form);
    TForm2 history(&form);
    TForm3 usage(&form);
    orvessa::ui::testing::InstallFake(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A tab page takes its size when it is first shown.
    auto* tabs = Child<QTabWidget>(form, "PageControl1");
    for (int i = tabs->count() - 1; i >= 0; --i) tabs->setCurrentIndex(i);
    for (int step = 0; step < 2; ++step) {
        if (step == 1) {
            Action(form, "N5")->trigger();
            Child<QPushButton>(form, "Button1")->click();
        }
        QStringList bad;
        for (QWidget* w : Windows(form, about, history, usage)) bad << TextsThatDoNotFit(w);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }
}

// Every cell of the result table shows its whole text at the start size,
// after each prepared set, a p-type run and a run whose temperatures are not
// whole numbers.
void LanguageTest::tableCellsAreNeverElided() {
    QFETCH(bool, english);
    QVERIFY(SetApplicationLanguage(english ? UiLanguage::English : UiLanguage::Japanese));
    TForm1 form;
    orvessa::ui::testing::InstallFake(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* grid = Child<QTableView>(form, "StringGrid1");
    const QFontMetrics metrics(grid->font());
    auto elided = [&] {
        QStringList bad;
        const QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString text = model->index(r, c).data().toString();
                // The text, the view's margins either side and the grid line.
                if (metrics.horizontalAdvance(text) + 5 > grid->columnWidth(c))
                    bad << QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(text);
            }
        return bad.mid(0, 5);
    };
    auto run = [&] {
        Child<QPushButton>(form, "Button1")->click();
        QTRY_VERIFY2(elided().isEmpty(), qPrintable(elided().join(QLatin1Char('\n'))));
    };
    for (const char* set : {"N3", "N4", "N5", "N6"}) {
        Action(form, set)->trigger();
        run();
    }
    // p-type: set 3 with the acceptor far above the donor.
    Action(form, "N5")->trigger();
    FormControls::type(Child<QLineEdit>(form, "Edit5"), "1e14");
    FormControls::type(Child<QLineEdit>(form, "Edit7"), "1e17");
    run();
    QVERIFY(Child<QLineEdit>(form, "Edit10")->text() != QString());
    // Temperatures such as 69.0000000000001 from a step of 0.1.
    FormControls::type(Child<QLineEdit>(form, "Edit13"), "0.1");
    run();
    // The hole densities of set 1 (1E-287 and the like) need more than the
    // designed 130 pixels.
    Action(form, "N3")->trigger();
    run();
    QVERIFY(grid->columnWidth(4) > 130);
}

// The designed Japanese initialisation message is longer than its panel; the
// English messages all fit, the ones shown during a sweep too.
void LanguageTest::englishStatusMessagesFitTheirPanel() {
    QVERIFY(SetApplicationLanguage(UiLanguage::English));
    TForm1 form;
    FakeInteraction* fake = orvessa::ui::testing::InstallFake(form);
    auto* panel = Child<QLabel>(form, "Panel0");
    QSet<QString> shown;
    auto record = [&] { shown.insert(panel->text()); };
    // The progress bar moves while the sweep's message is up.
    connect(Child<QProgressBar>(form, "ProgressBar1"), &QProgressBar::valueChanged, this, record);

    Action(form, "N4")->trigger();
    Child<QPushButton>(form, "Button1")->click();
    record();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    fake->SaveAnswers << dir.filePath(QStringLiteral("set.np"));
    Action(form, "S1")->trigger();
    fake->OpenAnswers << dir.filePath(QStringLiteral("set.np"));
    Action(form, "Open1")->trigger();
    record();
    for (const char* button : {"Button2", "Button3"}) {
        Child<QPushButton>(form, button)->click();
        record();
    }
    Action(form, "E1")->trigger();
    record();
    Child<QPushButton>(form, "Button4")->click();
    record();

    shown.remove(QString());
    QCOMPARE(shown.size(), 8);
    for (const QString& text : shown) {
        QVERIFY2(!HasJapanese(text), qPrintable(text));
        QVERIFY2(TextWidth(panel, text) <= TextRoom(panel), qPrintable(text));
    }
}

// The closing statuses of a physical-model run, which name its statistics,
// fit the panel in both languages, after a run and after an open.
void LanguageTest::physicalRunStatusesFitTheirPanel() {
    for (const bool english : {false, true}) {
        QVERIFY(SetApplicationLanguage(english ? UiLanguage::English : UiLanguage::Japanese));
        TForm1 form;
        FakeInteraction* fake = orvessa::ui::testing::InstallFake(form);
        auto* panel = Child<QLabel>(form, "Panel0");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList shown;
        Action(form, "N4")->trigger();
        for (const char* model : {"ModelPhysicalFD1", "ModelPhysicalBoltzmann1"}) {
            Action(form, model)->trigger();
            Child<QPushButton>(form, "Button1")->click();
            shown << panel->text();
            fake->SaveAnswers << dir.filePath(QStringLiteral("set.np"));
            Action(form, "S1")->trigger();
            fake->OpenAnswers << dir.filePath(QStringLiteral("set.np"));
            Action(form, "Open1")->trigger();
            shown << panel->text();
        }
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 4);
        for (const QString& text : shown) {
            QCOMPARE(HasJapanese(text), !english);
            QVERIFY2(TextWidth(panel, text) <= TextRoom(panel), qPrintable(text));
        }
    }
}

// The model indicator and the marker of stale results, in either language
// and after a switch of language, each show their whole text, side by side
// inside the menu bar.
void LanguageTest::stateIndicatorsShowWhole() {
    for (const bool englishFirst : {false, true}) {
        QVERIFY(SetApplicationLanguage(englishFirst ? UiLanguage::English : UiLanguage::Japanese));
        TForm1 form;
        orvessa::ui::testing::InstallFake(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* model = Child<QLabel>(form, "ModelIndicator");
        auto* stale = Child<QLabel>(form, "ResultsStale");
        Action(form, "N4")->trigger();
        Child<QPushButton>(form, "Button1")->click();
        Action(form, "ModelPhysicalFD1")->trigger();  // the results now belong to other conditions
        QVERIFY(stale->isVisible());
        for (const bool english : {englishFirst, !englishFirst}) {
            QVERIFY(SetApplicationLanguage(english ? UiLanguage::English : UiLanguage::Japanese));
            QCOMPARE(HasJapanese(model->text()), !english);
            const auto whole = [&] {
                const QRect modelBox(model->mapTo(form.menuBar(), QPoint()), model->size());
                const QRect staleBox(stale->mapTo(form.menuBar(), QPoint()), stale->size());
                return model->width() >= model->sizeHint().width() &&
                       stale->width() >= stale->sizeHint().width() &&
                       !modelBox.intersects(staleBox) &&
                       form.menuBar()->rect().contains(modelBox.united(staleBox));
            };
            QTRY_VERIFY2(whole(), qPrintable(model->text()));
        }
    }
}

// Within one menu, and along the menu bar, no two items share an accelerator
// key in either language, or the key would not choose one.
void LanguageTest::acceleratorsAreUniqueInEachMenu() {
    const auto keyOf = [](const QString& text) {
        for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size();
             i = text.indexOf('&', i + 2))
            if (text[i + 1] != '&') return text[i + 1].toUpper();
        return QChar();
    };
    TForm1 form;
    for (const UiLanguage language : {UiLanguage::Japanese, UiLanguage::English}) {
        QVERIFY(SetApplicationLanguage(language));
        QList<QPair<QString, QList<QAction*>>> menus = {{"menu bar", form.menuBar()->actions()}};
        for (const QMenu* menu : form.findChildren<QMenu*>())
            menus.append({menu->objectName(), menu->actions()});
        for (const auto& [where, actions] : menus) {
            QHash<QChar, QString> taken;
            for (const QAction* a : actions) {
                const QString text = a->menu() ? a->menu()->title() : a->text();
                const QChar key = keyOf(text);
                if (key.isNull()) continue;
                QVERIFY2(!taken.contains(key), qPrintable(where + ": " + taken.value(key) +
                                                          " and " + text + " share &" + key));
                taken.insert(key, text);
            }
        }
    }
}

QTEST_MAIN(LanguageTest)
#include "test_language.moc"
