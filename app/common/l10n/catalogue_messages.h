#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/app_localizations.h"

U_NAMESPACE_BEGIN
class MessageFormat;
U_NAMESPACE_END

namespace orvane::common::inline l10n {

// One placeholder of a catalogue message. A counted placeholder chooses plural
// forms; its value reaches the text as plain decimal digits.
struct CataloguePlaceholder {
  std::string_view name;
  bool counted = false;
};

// One message key of a catalogue with its placeholders in the order of the
// English text; a key without placeholders is a constant text in every locale.
struct CatalogueKey {
  std::string_view key;
  std::span<const CataloguePlaceholder> placeholders;
};

// The keys of one namespace, sorted by key (byte order).
struct CatalogueTable {
  std::string_view messageNamespace;
  std::span<const CatalogueKey> keys;
};

// The texts of one locale, parallel to the table's keys. A constant text is
// stored as it is shown; a text with placeholders as an ICU message pattern in
// which every counted placeholder named "n" also appears as "n__text", its
// digits, and exact =0, =1 and =2 forms stand beside the zero, one and two
// keywords. A null entry is a text the locale still lacks.
struct CatalogueLocaleTexts {
  std::string_view localeName;
  std::span<const char* const> texts;
};

// The generated messages of one namespace in one application locale, over the
// compiled-in tables that tools/l10n writes. A missing text of the locale falls
// back to `fallback` (the English texts). Formats are built on first use and
// kept; lookups may come from any thread.
class CatalogueMessages : public AppLocalizations {
 public:
  CatalogueMessages(const CatalogueTable& table, const CatalogueLocaleTexts& texts, const CatalogueLocaleTexts& fallback);
  ~CatalogueMessages() override;

  std::string_view messageNamespace() const override { return table_.messageNamespace; }
  std::string localeName() const override { return std::string(texts_.localeName); }
  // A constant text as it is; a text with placeholders formatted as if every
  // placeholder were given the empty text.
  std::string message(std::string_view key) const override;
  // Text placeholders take the argument's text form (messageArgumentText);
  // counted ones choose the form by the locale's CLDR plural rules (an exact
  // zero, one or two form first) and show their value in plain digits. A
  // missing argument is the empty text and selects the "other" form.
  std::string formatMessage(std::string_view key, const MessageArguments& arguments) const override;

  // Whether the locale has its own text for `key` (false when it falls back).
  bool hasOwnText(std::string_view key) const;

 private:
  std::size_t indexOf(std::string_view key) const;
  const icu::MessageFormat& formatAt(std::size_t index) const;
  // The count that stands for a missing one in the locale of the text at index.
  double otherCountAt(std::size_t index) const;

  const CatalogueTable& table_;
  const CatalogueLocaleTexts& texts_;
  const CatalogueLocaleTexts& fallback_;
  mutable std::mutex mutex_;
  mutable std::vector<std::unique_ptr<icu::MessageFormat>> formats_;
  mutable std::optional<double> ownOtherCount_;
  mutable std::optional<double> fallbackOtherCount_;
};

}  // namespace orvane::common::l10n
