#include "ui/startup/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace orvessa::ui {

namespace {

UiLanguage Current = UiLanguage::Japanese;
QPointer<QTranslator> QtJapanese;      // Qt's own texts in Japanese
QPointer<QTranslator> ProgramEnglish;  // the program's texts in English

// The translator in `slot`, loaded on first use and owned by the application.
QTranslator* Loaded(QPointer<QTranslator>& slot, const QString& file, const QString& directory) {
    if (!slot) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(file, directory)) {
            delete translator;
            return nullptr;
        }
        slot = translator;
    }
    return slot;
}

void Remove(QTranslator* translator) {
    if (translator) QCoreApplication::removeTranslator(translator);
}

}  // namespace

bool SetApplicationLanguage(UiLanguage language) {
    bool loaded = true;
    if (language == UiLanguage::English) {
        QTranslator* english =
            Loaded(ProgramEnglish, QStringLiteral("orvessa_en"), QStringLiteral(":/i18n"));
        if (!english) return false;
        Remove(QtJapanese);
        Remove(english);  // installed once only, also when chosen again
        QCoreApplication::installTranslator(english);
    } else {
        Remove(ProgramEnglish);
        QTranslator* qtTexts = Loaded(QtJapanese, QStringLiteral("qtbase_ja"),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (qtTexts) {
            Remove(qtTexts);
            QCoreApplication::installTranslator(qtTexts);
        }
        loaded = qtTexts != nullptr;
    }
    Current = language;
    // The change reaches the windows as posted events; deliver them now so
    // that every window reads in the new language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return loaded;
}

UiLanguage CurrentLanguage() { return Current; }

LanguageArgument LanguageFromArguments(QStringList& arguments) {
    LanguageArgument result;
    const QString option = QStringLiteral("--lang");
    for (qsizetype i = 0; i < arguments.size();) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) break;  // everything after it is a file name
        QString value;
        qsizetype taken = 1;
        if (a == option) {
            if (i + 1 >= arguments.size()) {
                result.Error = QStringLiteral("--lang needs a value: ja or en");
                arguments.remove(i);
                continue;
            }
            value = arguments[i + 1];
            taken = 2;
        } else if (a.startsWith(option + QLatin1Char('='))) {
            value = a.mid(option.size() + 1);
        } else {
            ++i;
            continue;
        }
        arguments.remove(i, taken);
        if (value == QLatin1String("ja")) {
            result.Language = UiLanguage::Japanese;
        } else if (value == QLatin1String("en")) {
            result.Language = UiLanguage::English;
        } else {
            result.Error = QStringLiteral("unknown language '%1' (ja or en)").arg(value);
        }
    }
    return result;
}

}  // namespace orvessa::ui
