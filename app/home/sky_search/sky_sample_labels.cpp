#include "home/sky_search/sky_sample_labels.h"

#include <utility>

#include "common/format/body_names.h"

namespace orvane::home {

SkySampleLabels skySampleLabels(const common::FormatContext& context,
                                std::function<std::optional<std::string>(std::string_view key)> skyName) {
  return {
      .sun = common::localizedBodyName(context, "Sun"),
      .moon = common::localizedBodyName(context, "Moon"),
      .milkyWayCore = common::milkyWayCoreLabel(context),
      .planet = [context](std::string_view englishName) { return common::localizedBodyName(context, englishName); },
      .skyName = std::move(skyName),
  };
}

}  // namespace orvane::home
