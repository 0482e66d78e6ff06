#pragma once

#include <memory>
#include <string>

#include "common/models/core/mesh_model.h"

namespace orvane::viewfinder {

// The vehicle model of a name (an aircraft kind or a rocket stage), read as
// OBJ text from the asset ":/tracks/<name>.obj", or with `highDetail` from
// ":/tracks/hi/<name>.obj", which falls back to the normal one when it is
// missing, fails or is empty. Kept per name and variant once read; null for
// a missing or empty normal model, which is not kept. UI loop.
std::shared_ptr<const common::MeshModel> loadVehicleModel(const std::string& name, bool highDetail = false);

// Forgets the models read (tests).
void resetVehicleModelsForTesting();

}  // namespace orvane::viewfinder
