// The main window's controls, found by their object names as a user's tools
// would find them, for tests that drive the window.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <array>

#include "ui/main_window/status_panels.h"
#include "ui/results/chart_view.h"
#include "ui/results/result_grid_model.h"

namespace orvessa::ui::testing {

struct FormControls {
    explicit FormControls(QWidget* form) : Form(form) {
        for (int n = 1; n <= 8; ++n)
            Charts[static_cast<std::size_t>(n)] = find<ChartView>("Chart", n);
        GridModel = qobject_cast<ResultGridModel*>(StringGrid1->model());
    }

    template <typename T>
    T* find(const QString& name) const {
        T* found = Form->findChild<T*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    template <typename T>
    T* find(const char* stem, int n) const {
        return find<T>(QString::fromLatin1(stem) + QString::number(n));
    }

    QLineEdit* Edit(int n) const { return find<QLineEdit>("Edit", n); }
    QCheckBox* CheckBox(int n) const { return find<QCheckBox>("CheckBox", n); }
    QComboBox* ComboBox(int n) const { return find<QComboBox>("ComboBox", n); }
    QLabel* Label(int n) const { return find<QLabel>("Label", n); }

    // A user's edit of a field: the text is replaced and the edit reported.
    static void type(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->textEdited(text);
    }
    // A user's click on a check box, only if its state is not already `on`.
    static void setChecked(QAbstractButton* box, bool on) {
        if (box->isChecked() != on) box->click();
    }

    QWidget* Form;
#define ORVESSA_CONTROL(Type, Name) Type* Name = find<Type>(QStringLiteral(#Name));
    ORVESSA_CONTROL(StatusPanels, StatusBar1)
    ORVESSA_CONTROL(QTabWidget, PageControl1)
    ORVESSA_CONTROL(QWidget, TabSheet1)
    ORVESSA_CONTROL(QWidget, TabSheet2)
    ORVESSA_CONTROL(QWidget, TabSheet3)
    ORVESSA_CONTROL(QWidget, TabSheet4)
    ORVESSA_CONTROL(QFrame, Panel1)
    ORVESSA_CONTROL(QFrame, Panel5)
    ORVESSA_CONTROL(QProgressBar, ProgressBar1)
    ORVESSA_CONTROL(QMenu, PopupMenu1)
    ORVESSA_CONTROL(QAction, Open1)
    ORVESSA_CONTROL(QAction, S1)
    ORVESSA_CONTROL(QAction, E1)
    ORVESSA_CONTROL(QAction, N3)
    ORVESSA_CONTROL(QAction, N4)
    ORVESSA_CONTROL(QAction, N5)
    ORVESSA_CONTROL(QAction, N6)
    ORVESSA_CONTROL(QAction, About1)
    ORVESSA_CONTROL(QAction, P1)
    ORVESSA_CONTROL(QAction, Tutorial1)
    ORVESSA_CONTROL(QAction, Open2)
    ORVESSA_CONTROL(QAction, N7)
    ORVESSA_CONTROL(QAction, N9)
    ORVESSA_CONTROL(QAction, Tutorial2)
    ORVESSA_CONTROL(QAction, N12)
    ORVESSA_CONTROL(QAction, N21)
    ORVESSA_CONTROL(QAction, N31)
    ORVESSA_CONTROL(QAction, N41)
    ORVESSA_CONTROL(QGroupBox, RadioGroup1)
    ORVESSA_CONTROL(QRadioButton, RadioButton1)
    ORVESSA_CONTROL(QRadioButton, RadioButton2)
    ORVESSA_CONTROL(QRadioButton, RadioButton3)
    ORVESSA_CONTROL(QRadioButton, RadioButton4)
    ORVESSA_CONTROL(QRadioButton, RadioButton5)
    ORVESSA_CONTROL(QLineEdit, Edit9)
    ORVESSA_CONTROL(QLineEdit, Edit10)
    ORVESSA_CONTROL(QLineEdit, Edit11)
    ORVESSA_CONTROL(QLineEdit, Edit12)
    ORVESSA_CONTROL(QLineEdit, Edit13)
    ORVESSA_CONTROL(QPushButton, Button1)
    ORVESSA_CONTROL(QPushButton, Button2)
    ORVESSA_CONTROL(QPushButton, Button3)
    ORVESSA_CONTROL(QPushButton, Button4)
    ORVESSA_CONTROL(QCheckBox, CheckBox5)
    ORVESSA_CONTROL(QCheckBox, CheckBox6)
    ORVESSA_CONTROL(QCheckBox, CheckBox7)
    ORVESSA_CONTROL(QCheckBox, CheckBox8)
    ORVESSA_CONTROL(QLabel, Label13)
    ORVESSA_CONTROL(QPlainTextEdit, Memo1)
    ORVESSA_CONTROL(QTableView, StringGrid1)
#undef ORVESSA_CONTROL
    std::array<ChartView*, 9> Charts{};  // Chart1..Chart8 (index 0 unused)
    ResultGridModel* GridModel = nullptr;
};

}  // namespace orvessa::ui::testing
