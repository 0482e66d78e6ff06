#include "home/update_check/core/update_record.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::home {

namespace {

using nlohmann::json;
using Kind = UpdateRecordError::Kind;

std::optional<std::string> linkOf(const json& value) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    if (!text.empty()) return text;
    return std::nullopt;
  }
  if (value.is_object()) {
    const auto url = value.find("url");
    if (url == value.end() || url->is_null()) return std::nullopt;
    std::string text = url->is_string() ? url->get<std::string>() : url->dump();
    if (!text.empty()) return text;
  }
  return std::nullopt;
}

void addGroup(std::vector<std::vector<std::string>>& groups, std::vector<std::string> group) {
  if (group.empty()) return;
  for (const auto& existing : groups) {
    if (existing == group) return;
  }
  groups.push_back(std::move(group));
}

}  // namespace

std::optional<UpdateRecord> readUpdateRecordReply(std::string_view body, std::string_view source) {
  const std::string where = "update record from " + std::string(source);
  json reply;
  try {
    reply = base::parseJson(body);
  } catch (const json::parse_error& error) {
    throw UpdateRecordError(Kind::notJson, where + ": not JSON (" + error.what() + ")");
  }
  if (!reply.is_object()) throw UpdateRecordError(Kind::badShape, where + ": the reply is not an object");
  const auto results = reply.find("results");
  if (results == reply.end() || !results->is_array()) {
    throw UpdateRecordError(Kind::badShape, where + ": the reply has no \"results\" list");
  }
  if (results->empty()) return std::nullopt;
  const json& first = (*results)[0];
  if (!first.is_object()) throw UpdateRecordError(Kind::badShape, where + ": the first result is not an object");

  UpdateRecord record;
  const auto code = first.find("versionCode");
  if (code == first.end() || !code->is_number()) {
    throw UpdateRecordError(Kind::badVersionCode, where + ": \"versionCode\" is not a number");
  }
  const double number = code->get<double>();
  if (!std::isfinite(number) || std::abs(number) > 9.0e15) {
    throw UpdateRecordError(Kind::badVersionCode, where + ": \"versionCode\" is out of range");
  }
  record.versionCode = code->is_number_integer() ? code->get<std::int64_t>() : static_cast<std::int64_t>(number);
  if (const auto version = first.find("version"); version != first.end() && !version->is_null()) {
    record.version = version->is_string() ? version->get<std::string>() : version->dump();
  }
  const auto single = [&](const char* key) {
    std::vector<std::string> group;
    if (const auto value = first.find(key); value != first.end()) {
      if (auto link = linkOf(*value)) group.push_back(std::move(*link));
    }
    addGroup(record.linkGroups, std::move(group));
  };
  const auto parts = [&](const char* key) {
    std::vector<std::string> group;
    if (const auto value = first.find(key); value != first.end() && value->is_array()) {
      for (const json& element : *value) {
        if (auto link = linkOf(element)) group.push_back(std::move(*link));
      }
    }
    addGroup(record.linkGroups, std::move(group));
  };
  single("cdnUrl");
  single("downloadUrl");
  parts("artifactParts");
  parts("apkParts");
  single("apk");
  single("artifact");
  single("file");
  return record;
}

std::string updateVersionLabel(const std::string& version, std::int64_t versionCode) {
  const std::string code = std::to_string(versionCode);
  if (version.empty()) return code;
  const std::string suffix = "+" + code;
  if (version.size() >= suffix.size() && version.compare(version.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return version;
  }
  return version + suffix;
}

std::vector<std::string> singleFileLinks(const std::vector<std::vector<std::string>>& linkGroups) {
  std::vector<std::string> links;
  for (const auto& group : linkGroups) {
    if (group.size() == 1) links.push_back(group.front());
  }
  return links;
}

}  // namespace orvane::home
