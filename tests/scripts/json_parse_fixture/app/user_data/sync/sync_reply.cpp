#include <nlohmann/json.hpp>
#include <sstream>

#include "base/json_parse.h"
#include "common/backend/backend_json.h"

namespace orvane::user_data {

using Json = common::BackendJson;  // an alias of an alias

// Json::parse(text) in a comment, nlohmann::json::parse(text) in a string, and
// a raw string are no reads.
const char* kNote = "nlohmann::json::parse(text)";
const char* kRaw = R"(Json::parse(")";
const int kCount = 1'000;

Json readReply(std::string_view body) {
  if (body.empty()) return Json::parse(body);
  return base::parseJson<Json>(body);
}

nlohmann::json readBinary(const std::vector<std::uint8_t>& bytes) {
  return nlohmann::json::from_cbor(bytes);
}

bool looksLikeJson(std::string_view text) { return nlohmann::ordered_json::accept(text); }

nlohmann::json fromStream(std::istream& in) {
  nlohmann::json value;
  in >> value;
  return value;
}

// A template's closing ">>" before a name is no stream read.
void other() { std::map<int, std::vector<int>> value; }

auto literal = R"({"a":1})"_json;
const base::DateTime when = base::DateTime::parse("2026-01-01T00:00:00Z");
std::vector<std::vector<int>> value2;

}  // namespace orvane::user_data
