#pragma once

#include <optional>

#include "planning/deep_sky/core/embedded_star.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The star the ephemeris page and the map embed, application-wide. Whether
// the embed is active is the astro-target slots' star fields (the star kind
// shown on the map and a star chosen), which the ephemeris page follows.
// UI thread only.

// The embedded star (none at start).
platform::ValueNotifier<std::optional<EmbeddedStar>>& embeddedStarNotifier();

// Whether a star embed is active: the star kind shown and a star chosen.
bool starEmbedActive();

// The embedded star while the embed is active; else none.
std::optional<EmbeddedStar> currentEmbeddedStar();

// Embeds `star`: the star first, then the embed switched on.
void embedStar(const EmbeddedStar& star);

// Whether the ephemeris page has started in this run, so that the stars card
// embeds a tapped star.
bool starWorkspaceActive();

}  // namespace orvane::planning
