// Fuzzes the bulk marker editor's reading of stored marker documents (they
// come from other editions of the app and from the cloud backend) and its
// writing of edits back into them. Neither may fail: any exception is a
// finding. The input is a JSON array of marker documents; with every field
// edited, the written documents hold the edited values.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/markers/marker_bulk_edit_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  const nlohmann::json documents =
      orvane::base::parseJsonOrDiscarded(std::string(reinterpret_cast<const char*>(data), size));
  if (documents.is_discarded() || !documents.is_array() || documents.empty()) return 0;
  std::vector<BulkEditMarker> markers;
  for (const auto& document : documents) markers.push_back({"sid", document});

  for (const bool us : {false, true}) {
    MarkerBulkEditState state = initialBulkEditState(markers, us);
    // The shown numbers read back as numbers.
    for (const BulkNumberField* field : {&state.height, &state.baseHeight, &state.width}) {
      if (!field->text.empty() && !parseBulkNumber(field->text, us)) finding("a shown length does not read back");
    }
    state.name = {"  n ", false, true};
    state.baseHeight = {"", false, true};
    state.height = {"x", false, true};
    state.icon = {5, false, true};
    state.tagsEdited = true;
    for (const BulkEditMarker& marker : markers) {
      const nlohmann::json written = applyBulkEdits(state, marker.data, us);
      if (!written.is_object() || written.value("title", "") != "n" || written.contains("height") ||
          written.value("bottomHeight", -1.0) != 0.0 || written.value("icon", 0) != 5) {
        finding("edited fields are not written");
      }
    }
  }
  return 0;
}
