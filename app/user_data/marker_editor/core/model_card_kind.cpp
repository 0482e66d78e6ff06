/*
 * Classifies a marker's model for its card and words the size of the model text.
 */
#include "user_data/marker_editor/core/model_card_kind.h"

#include "base/number_text.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {

ModelCardKind modelCardKind(const std::optional<std::string>& model, bool imported) {
  // Tested first, so a KML reference wins even when the model is flagged as imported.
  if (isKmlModelReference(model)) return ModelCardKind::kmlArea;
  if (!model) return ModelCardKind::none;
  return imported ? ModelCardKind::imported : ModelCardKind::blockModel;
}

std::string formatByteSize(std::size_t characters) {
  if (characters < 1024) return std::to_string(characters) + " B";
  // The unit is chosen before rounding: 1048575 gives "1024.0 KB", 1048576 gives "1.0 MB".
  if (characters > 1048575) return base::fixedTextTiesAway(static_cast<double>(characters) / 1048576, 1) + " MB";
  return base::fixedTextTiesAway(static_cast<double>(characters) / 1024, 1) + " KB";
}

}  // namespace orvane::user_data
