// The core's texts in the language of the interface. The core gives its
// texts in Japanese (run messages, table headers, verdicts, selector and
// duplicate texts, conversion messages); the window translates them here, in
// the translation context "core", from the Japanese text itself.
#pragma once

#include <QString>
#include <span>
#include <string>
#include <string_view>

namespace orvessa {
class ConversionError;
}

namespace orvessa::ui {

inline constexpr const char* kCoreContext = "core";

QString CoreText(const char* japanese);
QString CoreText(const QString& japanese);

// A conversion failure's message, translated, with the offending text in place.
QString CoreMessage(const ConversionError& error);

// The text a selector shows for a core item text ("指定なし" reads "(none)"
// in English), and back: the core text that a shown text stands for.
QString SelectorShownText(std::string_view coreText);
std::string SelectorCoreText(const QString& shown);

// Every core text, as listed for the translation tools.
std::span<const char* const> ListedCoreTexts();

}  // namespace orvessa::ui
