#pragma once

#include <unicode/messagepattern.h>

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/format/icu_date_text.h"

namespace orvane::l10n::testing {

inline constexpr std::array<std::string_view, 2> kNamespaces = {"cards", "viviz"};
inline constexpr std::array<std::string_view, 22> kLocales = {
    "ar", "cs", "de", "el", "en", "es", "fr", "he", "hu", "it", "ja",
    "ko", "nb", "pl", "pt", "ru", "sk", "sv", "th", "tr", "zh", "zh_Hant"};

// The texts of one namespace and locale as the data file gives them (the
// "@" descriptions of English left out); empty when there is no file.
inline std::map<std::string, std::string> readCatalogue(std::string_view ns, std::string_view locale) {
  const std::string path = std::string(ORVANE_L10N_DATA) + "/" + std::string(ns) + "/" + std::string(locale) + ".json";
  std::ifstream in(path);
  if (!in) return {};
  const nlohmann::json data = nlohmann::json::parse(in);
  std::map<std::string, std::string> texts;
  for (const auto& [key, value] : data.items()) {
    if (key.starts_with("@")) continue;
    if (!value.is_string()) throw std::runtime_error(path + ": " + key + " is not a text");
    texts.emplace(key, value.get<std::string>());
  }
  return texts;
}

// One argument of a pattern: its type and, for plural and select, the
// selectors of its forms ("one", "=0", "other").
struct PatternArgument {
  UMessagePatternArgType type = UMSGPAT_ARG_TYPE_NONE;
  std::set<std::string> selectors;
};

class PatternArguments {
 public:
  // Throws std::invalid_argument when `text` is not an ICU message pattern.
  explicit PatternArguments(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    pattern_ = std::make_unique<icu::MessagePattern>(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), &parseError,
        status);
    if (U_FAILURE(status)) throw std::invalid_argument(std::string("not a message pattern: ") + u_errorName(status));
    walk(0);
  }

  // By placeholder name. A name used as a simple argument and as a plural
  // keeps the plural.
  const std::map<std::string, PatternArgument>& arguments() const { return arguments_; }

 private:
  std::string text(int32_t part) const { return common::toUtf8(pattern_->getSubstring(pattern_->getPart(part))); }

  void walk(int32_t messageStart) {
    const int32_t limit = pattern_->getLimitPartIndex(messageStart);
    for (int32_t i = messageStart + 1; i < limit; ++i) {
      const icu::MessagePattern::Part& part = pattern_->getPart(i);
      if (part.getType() != UMSGPAT_PART_TYPE_ARG_START) continue;
      const int32_t argumentLimit = pattern_->getLimitPartIndex(i);
      PatternArgument& argument = arguments_[text(i + 1)];
      if (argument.type == UMSGPAT_ARG_TYPE_NONE || part.getArgType() != UMSGPAT_ARG_TYPE_NONE) {
        argument.type = part.getArgType();
      }
      for (int32_t j = i + 2; j < argumentLimit; ++j) {
        const UMessagePatternPartType type = pattern_->getPartType(j);
        if (type == UMSGPAT_PART_TYPE_ARG_SELECTOR) {
          argument.selectors.insert(text(j));
        } else if (type == UMSGPAT_PART_TYPE_MSG_START) {
          walk(j);
          j = pattern_->getLimitPartIndex(j);
        }
      }
      i = argumentLimit;
    }
  }

  std::unique_ptr<icu::MessagePattern> pattern_;
  std::map<std::string, PatternArgument> arguments_;
};

}  // namespace orvane::l10n::testing
