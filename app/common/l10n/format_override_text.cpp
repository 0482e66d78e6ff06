#include "common/l10n/format_override_text.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "common/format/icu_date_text.h"

namespace orvane::common::inline l10n {
namespace {

icu::UnicodeString toUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

icu::Formattable toFormattable(const MessageArgument& argument) {
  struct Visitor {
    icu::Formattable operator()(std::monostate) const { return icu::Formattable(icu::UnicodeString()); }
    icu::Formattable operator()(std::int64_t value) const { return icu::Formattable(static_cast<int64_t>(value)); }
    icu::Formattable operator()(double value) const { return icu::Formattable(value); }
    icu::Formattable operator()(const std::string& value) const { return icu::Formattable(toUnicode(value)); }
    icu::Formattable operator()(const base::DateTime& value) const {
      return icu::Formattable(static_cast<UDate>(value.millisecondsSinceEpoch()), icu::Formattable::kIsDate);
    }
  };
  return std::visit(Visitor{}, argument);
}

// ICU leaves "{name}" in its output for an argument it is not given instead of
// failing, so every argument the pattern names, at any depth, is checked first.
bool namesOnlyGivenArguments(const icu::MessagePattern& pattern, const MessageArguments& arguments) {
  for (int32_t i = 0; i < pattern.countParts(); ++i) {
    const icu::MessagePattern::Part& part = pattern.getPart(i);
    const UMessagePatternPartType type = part.getType();
    if (type != UMSGPAT_PART_TYPE_ARG_NAME && type != UMSGPAT_PART_TYPE_ARG_NUMBER) continue;
    if (!arguments.contains(toUtf8(pattern.getSubstring(part)))) return false;
  }
  return true;
}

// Plural forms are chosen one way in every message: an exact count of 0, 1
// or 2 takes the zero, one or two form when the text has it, whatever the
// locale's category of that count (English has no zero category). ICU picks
// an explicit "=0" form first, so each such form is copied under its exact
// value, as the generated catalogues do. One plural at a time, parsing again
// after each, so that nested plurals inside a copied form are covered too.
icu::UnicodeString withExactPluralForms(icu::UnicodeString text) {
  constexpr std::array<std::pair<const char16_t*, const char16_t*>, 3> kExact = {
      {{u"zero", u"=0"}, {u"one", u"=1"}, {u"two", u"=2"}}};
  constexpr int kPassLimit = 64;
  for (int pass = 0; pass < kPassLimit; ++pass) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    const icu::MessagePattern pattern(text, &parseError, status);
    if (U_FAILURE(status)) return text;
    bool changed = false;
    for (int32_t i = 0; i < pattern.countParts() && !changed; ++i) {
      const icu::MessagePattern::Part& start = pattern.getPart(i);
      if (start.getType() != UMSGPAT_PART_TYPE_ARG_START || start.getArgType() != UMSGPAT_ARG_TYPE_PLURAL) continue;
      const int32_t limit = pattern.getLimitPartIndex(i);
      std::vector<icu::UnicodeString> selectors;
      std::vector<std::pair<icu::UnicodeString, icu::UnicodeString>> forms;  // selector, "{...}"
      int32_t firstSelectorAt = -1;
      for (int32_t j = i + 1; j < limit; ++j) {
        const icu::MessagePattern::Part& part = pattern.getPart(j);
        if (part.getType() != UMSGPAT_PART_TYPE_ARG_SELECTOR) continue;
        if (firstSelectorAt < 0) firstSelectorAt = part.getIndex();
        const icu::UnicodeString selector = pattern.getSubstring(part);
        int32_t message = j + 1;
        if (pattern.getPart(message).getType() != UMSGPAT_PART_TYPE_MSG_START) ++message;  // an explicit value
        const int32_t messageLimit = pattern.getLimitPartIndex(message);
        const int32_t from = pattern.getPart(message).getIndex();
        const int32_t to = pattern.getPart(messageLimit).getLimit();
        selectors.push_back(selector);
        forms.emplace_back(selector, text.tempSubStringBetween(from, to));
        j = messageLimit;
      }
      icu::UnicodeString added;
      for (const auto& [keyword, exact] : kExact) {
        const icu::UnicodeString exactSelector(exact);
        if (std::find(selectors.begin(), selectors.end(), exactSelector) != selectors.end()) continue;
        for (const auto& [selector, form] : forms) {
          if (selector == icu::UnicodeString(keyword)) added += exactSelector + form + u" ";
        }
      }
      if (added.isEmpty() || firstSelectorAt < 0) continue;
      text.insert(firstSelectorAt, added);
      changed = true;
    }
    if (!changed) return text;
  }
  return text;
}

std::optional<std::string> formatAsIcuPattern(std::string_view text, std::string_view localeName,
                                              const MessageArguments& arguments) {
  const icu::UnicodeString patternText = withExactPluralForms(toUnicode(text));
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  const icu::MessagePattern pattern(patternText, &parseError, status);
  if (U_FAILURE(status) || !namesOnlyGivenArguments(pattern, arguments)) return std::nullopt;

  const icu::Locale locale(std::string(localeName).c_str());
  icu::MessageFormat format(patternText, locale, parseError, status);
  if (U_FAILURE(status)) return std::nullopt;

  std::vector<icu::UnicodeString> names;
  std::vector<icu::Formattable> values;
  names.reserve(arguments.size());
  values.reserve(arguments.size());
  for (const auto& [name, value] : arguments) {
    names.push_back(toUnicode(name));
    values.push_back(toFormattable(value));
  }
  icu::UnicodeString result;
  format.format(names.data(), values.data(), static_cast<int32_t>(names.size()), result, status);
  if (U_FAILURE(status)) return std::nullopt;
  return toUtf8(result);
}

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string replacePlaceholders(std::string_view text, const MessageArguments& arguments) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      std::size_t end = i + 1;
      while (end < text.size() && isWordCharacter(text[end])) ++end;
      if (end > i + 1 && end < text.size() && text[end] == '}') {
        const auto found = arguments.find(text.substr(i + 1, end - i - 1));
        if (found != arguments.end()) {
          out += messageArgumentText(found->second);
        } else {
          out.append(text.substr(i, end - i + 1));
        }
        i = end + 1;
        continue;
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace

std::string messageArgumentText(const MessageArgument& argument) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(std::int64_t value) const { return std::to_string(value); }
    std::string operator()(double value) const {
      if (std::isnan(value)) return "NaN";
      if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
      std::array<char, 32> buffer{};
      const auto converted = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
      std::string text(buffer.data(), converted.ptr);
      if (text.find_first_of(".e") == std::string::npos) text += ".0";
      return text;
    }
    std::string operator()(const std::string& value) const { return value; }
    std::string operator()(const base::DateTime& value) const { return value.toString(); }
  };
  return std::visit(Visitor{}, argument);
}

std::string formatOverrideText(std::string_view text, std::string_view localeName, const MessageArguments& arguments) {
  if (auto formatted = formatAsIcuPattern(text, localeName, arguments)) return *std::move(formatted);
  return replacePlaceholders(text, arguments);
}

}  // namespace orvane::common::l10n
