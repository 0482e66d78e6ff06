#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "common/state/core/port_registry.h"
#include "map/pins/core/mesh_model.h"

namespace orvane::map {

// The interpreter of the model script language (the model builder's
// subsystem). While it is missing, a model script reads as a mesh without
// geometry, so checks refuse it as having none.
struct ModelScriptPort {
  // The mesh of a model script, read with the default grammar; never throws
  // for bad script text.
  std::function<MeshModel(std::string_view text)> parseObjExScript{};
  // The same, appending to `faceLines` the 0-based text line of each face.
  std::function<MeshModel(std::string_view text, std::vector<int>& faceLines)> parseObjExScriptWithLines{};
};
inline common::Port<ModelScriptPort> modelScriptPort{"map/pins/core/ModelScriptPort", common::PortNeed::optional};

// The mesh of a model text: a model script through the interpreter (an empty
// mesh without one), anything else as OBJ.
MeshModel readModelText(std::string_view text);

// Whether a model script interpreter is installed.
bool modelScriptReaderAvailable();

}  // namespace orvane::map
