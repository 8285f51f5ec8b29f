// Answers the program's real message boxes without a timer: a box is read
// and closed with OK once it has become the active window, that is once it
// has taken the focus the way it does for a user.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <vector>

namespace orvessa::ui::testing {

struct RealBox {
    QString Text;
    Qt::TextFormat Format;       // the box's
    Qt::TextFormat LabelFormat;  // the label that shows the text
    bool LabelShowsRichText;     // what the label made of the text
};

class RealBoxAnswerer : public QObject {
  public:
    RealBoxAnswerer() { qApp->installEventFilter(this); }
    ~RealBoxAnswerer() override { qApp->removeEventFilter(this); }
    RealBoxAnswerer(const RealBoxAnswerer&) = delete;
    RealBoxAnswerer& operator=(const RealBoxAnswerer&) = delete;

    std::vector<RealBox> Boxes;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || box->property(kAnswered).toBool()) return false;
        box->setProperty(kAnswered, true);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        Boxes.push_back(
            {box->text(), box->textFormat(), label ? label->textFormat() : Qt::AutoText,
             label && label->textFormat() != Qt::PlainText &&
                 (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))});
        // Closed from the box's own event loop, after this activation.
        QMetaObject::invokeMethod(box, &QMessageBox::accept, Qt::QueuedConnection);
        return false;
    }

  private:
    static constexpr const char* kAnswered = "answeredByTest";
};

}  // namespace orvessa::ui::testing
