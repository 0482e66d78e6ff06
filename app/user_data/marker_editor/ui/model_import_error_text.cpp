/*
 * Turns the reason a model was refused into a translated message; an absent issue, like any
 * unlisted one, falls back to the no-geometry text.
 */
#include "user_data/marker_editor/ui/model_import_error_text.h"

namespace orvane::user_data {

std::string modelImportErrorText(const l10n::viviz::Messages& texts, std::optional<map::ModelMeshIssue> issue) {
  if (issue == map::ModelMeshIssue::tooLarge) return texts.meModelTooLarge();
  if (issue == map::ModelMeshIssue::tooManyFaces) {
    return texts.meModelTooManyFaces(static_cast<std::int64_t>(map::kMaxPublishedModelFaces));
  }
  return texts.meModelNoGeometry();
}

}  // namespace orvane::user_data
