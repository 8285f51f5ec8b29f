// A scripted stand-in for message boxes and file dialogs.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "ui/startup/user_interaction.h"

namespace orvessa::ui::testing {

struct ShownMessage {
    QString Caption;
    QString Text;
    MessageIcon Icon;
};

class FakeInteraction : public UserInteraction {
  public:
    std::vector<ShownMessage> Messages;
    QStringList Errors;
    MessageResult Answer = MessageResult::Ok;
    // Answers of the file dialogs in turn; a null QString() cancels.
    QStringList OpenAnswers, SaveAnswers;
    QStringList OpenOffered, SaveOffered;  // the names each dialog offered
    // Answers of the export dialog in turn; a null file name cancels.
    std::vector<ExportChoice> ExportAnswers;
    std::vector<ExportRequest> ExportOffered;  // what each export dialog offered
    // Answers of the measured-data dialog in turn (a null QString() cancels),
    // and of the carrier question (Unknown cancels).
    QStringList MeasuredAnswers, MeasuredOffered;
    std::vector<MeasuredCarrier> CarrierAnswers;
    QStringList CarrierAsked;             // the file each carrier question named
    std::vector<ShownMessage> Questions;  // every yes/no question asked
    bool YesAnswer = false;

    MessageResult showMessage(QWidget*, const QString& caption, const QString& text,
                              MessageIcon icon) override {
        Messages.push_back({caption, text, icon});
        return Answer;
    }
    void showError(QWidget*, const QString& text) override { Errors << text; }
    std::optional<QString> askOpenFileName(QWidget*, const QString& lastName) override {
        OpenOffered << lastName;
        return take(OpenAnswers);
    }
    std::optional<QString> askSaveFileName(QWidget*, const QString& lastName) override {
        SaveOffered << lastName;
        return take(SaveAnswers);
    }
    std::optional<ExportChoice> askExportFileName(QWidget*, const ExportRequest& request) override {
        ExportOffered.push_back(request);
        if (ExportAnswers.empty()) return std::nullopt;
        const ExportChoice a = ExportAnswers.front();
        ExportAnswers.erase(ExportAnswers.begin());
        if (a.FileName.isNull()) return std::nullopt;
        return a;
    }

    std::optional<QString> askMeasuredFileName(QWidget*, const QString& lastName) override {
        MeasuredOffered << lastName;
        return take(MeasuredAnswers);
    }
    bool askYesNo(QWidget*, const QString& caption, const QString& text) override {
        Questions.push_back({caption, text, MessageIcon::Information});
        return YesAnswer;
    }
    MeasuredCarrier askMeasuredCarrier(QWidget*, const QString& fileName) override {
        CarrierAsked << fileName;
        if (CarrierAnswers.empty()) return MeasuredCarrier::Unknown;
        const MeasuredCarrier a = CarrierAnswers.front();
        CarrierAnswers.erase(CarrierAnswers.begin());
        return a;
    }

  private:
    static std::optional<QString> take(QStringList& answers) {
        if (answers.isEmpty()) return std::nullopt;
        const QString a = answers.takeFirst();
        if (a.isNull()) return std::nullopt;
        return a;
    }
};

// Gives the window a fake and returns it (the window owns it).
template <typename Window>
FakeInteraction* InstallFake(Window& window) {
    auto fake = std::make_unique<FakeInteraction>();
    FakeInteraction* raw = fake.get();
    window.setUserInteraction(std::move(fake));
    return raw;
}

}  // namespace orvessa::ui::testing
