#pragma once

#include <optional>
#include <string>

#include "l10n/generated/viviz_messages.h"
#include "map/pins/core/model_mesh_check.h"

namespace orvane::user_data {

// The message of a refused model import: too large, too many faces (with the
// face limit), else no geometry.
std::string modelImportErrorText(const l10n::viviz::Messages& texts, std::optional<map::ModelMeshIssue> issue);

}  // namespace orvane::user_data
