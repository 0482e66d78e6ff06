#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/sky/core/deep_sky_object.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The deep-sky object the map and the ephemeris page show as the selected
// sky target, application-wide. The selected object is kept here; the
// selection flag (the deep-sky kind shown on the map), whether an object is
// chosen and the source ("catalog" or "night") are the astro-target slots'
// deep-sky fields, which the ephemeris page follows. UI thread only.

inline constexpr std::string_view kDeepSkySourceCatalogue = "catalog";
inline constexpr std::string_view kDeepSkySourceNight = "night";

// The selected object (none at start).
platform::ValueNotifier<std::optional<common::DeepSkyObject>>& selectedDeepSkyObject();

// The selection as the deep-sky pages read it at their start.
struct DeepSkySelectionState {
  std::optional<common::DeepSkyObject> object;  // none unless an object is selected and chosen
  bool flag = false;
  std::optional<std::string> source;
};
DeepSkySelectionState currentDeepSkySelection();

// Makes `object` the selected sky target, chosen from `source`: the object,
// then the source, the choice and the selection flag on.
void selectDeepSkyObject(const common::DeepSkyObject& object, std::string_view source);

// Whether the ephemeris page of the desktop home workspace has started, so
// that the deep-sky pages offer map selection and their selected-target mode.
bool deepSkyWorkspaceActive();

}  // namespace orvane::planning
