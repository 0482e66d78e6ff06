#include "community/feedback/core/plan_file_name.h"

#include <string_view>

#include "base/text_trim.h"

namespace orvane::community {

namespace {

constexpr const char* kFallbackName = "Plan";

// Characters that file systems refuse in names. UTF-8 continuation bytes are
// never below 0x80, so a byte test is exact for the control characters.
bool isReserved(char c) {
  static constexpr std::string_view kReserved = "\\/:*?\"<>|";
  return static_cast<unsigned char>(c) < 0x20 || kReserved.find(c) != std::string_view::npos;
}

}  // namespace

std::string planFileName(const std::optional<std::string>& title) {
  if (!title) return kFallbackName;
  const std::string_view trimmed = base::trimmedText(*title);
  if (trimmed.empty()) return kFallbackName;
  // Reserved characters and underscores both collapse into one "_" per run;
  // a run of only underscores is folded the same way.
  std::string name;
  name.reserve(trimmed.size());
  for (const char c : trimmed) {
    const bool separator = c == '_' || isReserved(c);
    if (separator) {
      if (name.empty() || name.back() != '_') name.push_back('_');
    } else {
      name.push_back(c);
    }
  }
  if (!name.empty() && name.front() == '_') name.erase(0, 1);
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? std::string(kFallbackName) : name;
}

FeedbackAttachment planAttachment(const std::optional<std::string>& title, std::string planJson) {
  return FeedbackAttachment{.name = planFileName(title) + ".ruv",
                            .url = {},
                            .bytes = std::move(planJson),
                            .mediaType = "application/json"};
}

}  // namespace orvane::community
