// Fuzzes the check of the backend's model rows: the input is decoded as JSON
// and checked with and without requested ids and a required model. It throws
// only its format error; every row it keeps is an object under its own
// non-empty objectId.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "support/finding.h"
#include "viewfinder/scene/core/model_rows.h"

namespace {

void check(const nlohmann::json& rows, const std::optional<std::set<std::string>>& ids, bool modelRequired) {
  using namespace orvane::viewfinder;
  try {
    for (const auto& [id, row] : checkModelRows(rows, ids, modelRequired)) {
      if (id.empty() || !row.is_object() || row.value("objectId", std::string()) != id) {
        orvane::fuzz::finding("a row kept under another id");
      }
      if (ids && !ids->contains(id)) orvane::fuzz::finding("a row that was not asked for");
    }
  } catch (const ModelRowsFormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json rows = orvane::base::parseJsonOrDiscarded<nlohmann::json>(text);
  if (rows.is_discarded()) return 0;
  check(rows, std::nullopt, false);
  check(rows, std::set<std::string>{"a", "b"}, true);
  return 0;
}
