#include "user_data/marker_editor/core/marker_draft_key.h"

#include "base/number_text.h"

namespace orvane::user_data {

std::string markerDraftKey(const std::optional<std::string>& sid, double latitude, double longitude,
                           std::string_view purposeCode) {
  std::string key = "marker_editor_draft_";
  if (sid && !sid->empty()) return key + *sid;
  return key + base::fixedTextTiesAway(latitude, 5) + "_" + base::fixedTextTiesAway(longitude, 5) + "_" +
         std::string(purposeCode);
}

}  // namespace orvane::user_data
