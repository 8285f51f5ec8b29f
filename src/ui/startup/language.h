// The language of the interface: Japanese (the default, whatever the system
// locale) or English, chosen at start with --lang and switched from the
// Options menu while the program runs.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvessa::ui {

enum class UiLanguage { Japanese, English };

// Installs the translators of `language` and removes the others: in Japanese
// Qt's own Japanese texts, in English the program's English texts and none of
// Qt's (its own texts are English). Every open window receives its
// QEvent::LanguageChange before this returns. Returns false when a
// translation could not be loaded; the language then stays as it was, except
// that Japanese without Qt's Japanese texts is still Japanese.
bool SetApplicationLanguage(UiLanguage language);

UiLanguage CurrentLanguage();

// "--lang ja", "--lang en", "--lang=ja" or "--lang=en" among the program's
// arguments. Removes every such option from `arguments`; the last one wins.
struct LanguageArgument {
    std::optional<UiLanguage> Language;  // nothing when no option was given
    QString Error;                       // set when a value is missing or unknown
};
LanguageArgument LanguageFromArguments(QStringList& arguments);

}  // namespace orvessa::ui
