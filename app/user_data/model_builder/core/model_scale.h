#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "user_data/model_builder/core/block_catalogue.h"

namespace orvane::user_data {

// The scale of a marker's 3D model: one factor for both horizontal axes and
// one for the vertical axis. The identity is (1, 1).
struct ModelScale {
  double horizontal = 1;
  double vertical = 1;
  bool operator==(const ModelScale&) const = default;
};

// Whether either factor differs from 1 by more than 1e-8.
bool isModelScaleChanged(const ModelScale& scale);

// A parameter value of a block command scaled by the axis factors: counts
// unchanged, lengths along x by fx, along y by fy, vertical ones by fz,
// radii and the single top offset by the mean of fx and fy, anything else
// (the angle) unchanged.
double rescaleFactorForParameter(const BlockParameter& parameter, double value, double fx, double fy, double fz);

// The model script with every block command's numbers scaled (the form as the
// builder reads it; numbers beyond the form kept, each written by
// formatModelNumber); blank and comment lines and lines that are no block
// command (materials, custom geometry, unit and map lines) stay as they are.
std::string rescaleModelScript(std::string_view text, double fx, double fy, double fz);

// The OBJ text with every "v" line's coordinates multiplied by (fx, fy, fz)
// and every "vn" normal divided by them and normalised; the rest of each line
// is kept as it was and the numbers are written in their shortest exact form
// with a fraction or exponent (20.0). A text that reads as a model script once
// its unit lines are blanked is replaced by the OBJ text of its scaled mesh.
// None for a factor that is not finite or not above 0, or when no vertex
// could be scaled.
std::optional<std::string> rescaleObjModelText(std::string_view text, double fx, double fy, double fz);

}  // namespace orvane::user_data
