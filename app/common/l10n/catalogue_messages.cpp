#include "common/l10n/catalogue_messages.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/format/icu_date_text.h"
#include "common/l10n/format_override_text.h"

namespace orvane::common::inline l10n {
namespace {

icu::UnicodeString toUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// A count in the locale's "other" category that no exact form names; ICU
// cannot choose a form for NaN. Russian and Polish whole numbers are never
// "other", so decimals are tried too.
double otherCount(std::string_view localeName) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::PluralRules> rules(
      icu::PluralRules::forLocale(icu::Locale(std::string(localeName).c_str()), status));
  if (U_SUCCESS(status)) {
    for (const double candidate : {3.0, 100.0, 1.5, 0.5, 100.5}) {
      if (rules->select(candidate) == UNICODE_STRING_SIMPLE("other")) return candidate;
    }
  }
  return 3.0;
}

// The number a counted placeholder chooses its form by, or none for a value
// that is not a number (a missing one included).
std::optional<icu::Formattable> countOf(const MessageArgument* argument) {
  if (argument == nullptr) return std::nullopt;
  if (const auto* value = std::get_if<std::int64_t>(argument)) return icu::Formattable(static_cast<int64_t>(*value));
  if (const auto* value = std::get_if<double>(argument)) {
    if (std::isfinite(*value)) return icu::Formattable(*value);
    return std::nullopt;
  }
  if (const auto* text = std::get_if<std::string>(argument)) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error == std::errc() && end == text->data() + text->size()) return icu::Formattable(static_cast<int64_t>(value));
  }
  return std::nullopt;
}

}  // namespace

CatalogueMessages::CatalogueMessages(const CatalogueTable& table, const CatalogueLocaleTexts& texts,
                                     const CatalogueLocaleTexts& fallback)
    : table_(table), texts_(texts), fallback_(fallback), formats_(table.keys.size()) {
  if (texts.texts.size() != table.keys.size() || fallback.texts.size() != table.keys.size()) {
    throw std::invalid_argument("catalogue texts of " + std::string(texts.localeName) + " do not match the keys of " +
                                std::string(table.messageNamespace));
  }
}

CatalogueMessages::~CatalogueMessages() = default;

std::size_t CatalogueMessages::indexOf(std::string_view key) const {
  const auto found = std::lower_bound(table_.keys.begin(), table_.keys.end(), key,
                                      [](const CatalogueKey& entry, std::string_view wanted) { return entry.key < wanted; });
  if (found == table_.keys.end() || found->key != key) {
    throw std::out_of_range("no message \"" + std::string(key) + "\" in the " + std::string(table_.messageNamespace) +
                            " catalogue");
  }
  return static_cast<std::size_t>(found - table_.keys.begin());
}

bool CatalogueMessages::hasOwnText(std::string_view key) const { return texts_.texts[indexOf(key)] != nullptr; }

const icu::MessageFormat& CatalogueMessages::formatAt(std::size_t index) const {
  std::unique_ptr<icu::MessageFormat>& format = formats_[index];
  if (format) return *format;
  const bool own = texts_.texts[index] != nullptr;
  const char* pattern = own ? texts_.texts[index] : fallback_.texts[index];
  const std::string_view locale = own ? texts_.localeName : fallback_.localeName;
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  auto built = std::make_unique<icu::MessageFormat>(toUnicode(pattern), icu::Locale(std::string(locale).c_str()),
                                                    parseError, status);
  // The generator only writes patterns that parse; failing here is a defect of
  // the generated tables, not of any input.
  if (U_FAILURE(status)) {
    throw std::logic_error("generated message \"" + std::string(table_.keys[index].key) + "\" of " +
                           std::string(locale) + " does not parse: " + u_errorName(status));
  }
  format = std::move(built);
  return *format;
}

double CatalogueMessages::otherCountAt(std::size_t index) const {
  const bool own = texts_.texts[index] != nullptr;
  std::optional<double>& count = own ? ownOtherCount_ : fallbackOtherCount_;
  if (!count) count = otherCount(own ? texts_.localeName : fallback_.localeName);
  return *count;
}

std::string CatalogueMessages::message(std::string_view key) const { return formatMessage(key, {}); }

std::string CatalogueMessages::formatMessage(std::string_view key, const MessageArguments& arguments) const {
  const std::size_t index = indexOf(key);
  const CatalogueKey& entry = table_.keys[index];
  if (entry.placeholders.empty()) {
    const char* own = texts_.texts[index];
    return own != nullptr ? own : fallback_.texts[index];
  }

  const std::lock_guard lock(mutex_);
  const icu::MessageFormat& format = formatAt(index);
  std::vector<icu::UnicodeString> names;
  std::vector<icu::Formattable> values;
  names.reserve(entry.placeholders.size() * 2);
  values.reserve(entry.placeholders.size() * 2);
  for (const CataloguePlaceholder& placeholder : entry.placeholders) {
    const auto found = arguments.find(placeholder.name);
    const MessageArgument* argument = found == arguments.end() ? nullptr : &found->second;
    const icu::UnicodeString text = toUnicode(argument == nullptr ? std::string() : messageArgumentText(*argument));
    if (placeholder.counted) {
      names.push_back(toUnicode(placeholder.name));
      const std::optional<icu::Formattable> count = countOf(argument);
      values.push_back(count ? *count : icu::Formattable(otherCountAt(index)));
      names.push_back(toUnicode(std::string(placeholder.name) + "__text"));
    } else {
      names.push_back(toUnicode(placeholder.name));
    }
    values.emplace_back(text);
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString result;
  format.format(names.data(), values.data(), static_cast<int32_t>(names.size()), result, status);
  if (U_FAILURE(status)) {
    throw std::logic_error("generated message \"" + std::string(key) + "\" failed to format: " + u_errorName(status));
  }
  return toUtf8(result);
}

}  // namespace orvane::common::l10n
