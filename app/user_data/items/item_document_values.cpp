#include "user_data/items/item_document_values.h"

#include <algorithm>

#include "base/text_trim.h"
#include "common/format/value_readers.h"
#include "user_data/store/document_values.h"

namespace orvane::user_data {
namespace {

bool isTagSeparator(char c) { return c == '\n' || c == '\r' || c == ',' || c == ';'; }

std::vector<std::string> splitText(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !isTagSeparator(text[end])) ++end;
    const std::string_view part = base::trimmedText(text.substr(start, end - start));
    if (!part.empty()) parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

}  // namespace

nlohmann::json itemDocument(std::string_view data) { return common::decodeJsonObjectOrEmpty(data); }

std::optional<double> itemNumber(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  return common::parseLooseNumber(*found);
}

std::optional<std::string> itemText(const nlohmann::json& value) { return common::trimmedTextOrNull(value); }

std::optional<std::int64_t> itemInteger(const nlohmann::json& value) { return documentInteger(value); }

std::optional<bool> itemFlag(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (!value.is_string()) return std::nullopt;
  std::string text(base::trimmedText(value.get_ref<const std::string&>()));
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (text == "true" || text == "1" || text == "yes") return true;
  if (text == "false" || text == "0" || text == "no") return false;
  return std::nullopt;
}

std::vector<std::string> splitItemTags(std::string_view text) {
  std::vector<std::string> tags;
  for (auto& part : splitText(text)) {
    if (std::find(tags.begin(), tags.end(), part) == tags.end()) tags.push_back(std::move(part));
  }
  return tags;
}

}  // namespace orvane::user_data
