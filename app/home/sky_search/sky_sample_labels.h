#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/format/format_context.h"
#include "home/sky_search/core/sky_sampler.h"

namespace orvane::home {

// The labels of the sky search's samples in the context's language: the Sun,
// the Moon and the planets from the shared body-name tables, the Milky-Way
// core's short name, and the stars through `skyName`, the locale's sky-name
// table of the deep-sky catalogue (stars keep their catalogue names when it is empty).
SkySampleLabels skySampleLabels(const common::FormatContext& context,
                                std::function<std::optional<std::string>(std::string_view key)> skyName = {});

}  // namespace orvane::home
