/*
 * Turns the backend's JSON reply into a placement, or into nothing when a required part is absent
 * or has the wrong type. The helpers test the type before they read, so a malformed field gives an
 * empty result instead of an exception.
 */
#include "home/model_review/core/approved_model.h"

#include <cmath>

namespace orvane::home {

namespace {

std::optional<double> numberAt(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  // A non-finite number counts as absent. The range test on the coordinates relies on this, since
  // NaN compares false with any limit and would pass it.
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Nothing is converted: an id sent as the number 12 counts as missing.
std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

std::optional<ApprovedModelPlacement> decodeApprovedModel(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto location = reply.find("location");
  if (location == reply.end() || !location->is_object()) return std::nullopt;
  const std::optional<double> latitude = numberAt(*location, "latitude");
  const std::optional<double> longitude = numberAt(*location, "longitude");
  // The limits themselves are accepted: latitude 90 and longitude -180 pass, 90.1 does not.
  if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
  const auto model = reply.find("model");
  if (model == reply.end() || !model->is_object()) return std::nullopt;
  const std::optional<std::string> modelId = textAt(*model, "objectId");
  if (!modelId) return std::nullopt;
  // A missing marker id does not fail the decoding but becomes empty, which leaves it to the
  // caller to compare ids. Sizes are passed on without a range check.
  return ApprovedModelPlacement{.markerId = textAt(reply, "markerId").value_or(""),
                                .modelId = *modelId,
                                .latitude = *latitude,
                                .longitude = *longitude,
                                .height = numberAt(reply, "height"),
                                .width = numberAt(reply, "width"),
                                .heightAbove = numberAt(reply, "heightAbove"),
                                .radius = numberAt(reply, "radius"),
                                .model = *model};
}

}  // namespace orvane::home
