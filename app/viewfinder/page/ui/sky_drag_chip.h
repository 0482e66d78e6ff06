#pragma once

#include <QSize>
#include <cstdint>
#include <functional>
#include <string>

#include "viewfinder/overlays/ui/sky_drag_prompts.h"
#include "viewfinder/page/core/sky_drag_status.h"

namespace orvane::l10n::viviz {
class Messages;
}

namespace orvane::viewfinder {

// The sky-drag chip's content for a status, in the messages' language: the
// progress ring while searching, the amber detail for a failure. The found
// spot's time is written by `formatTime` (the page's display zone and date
// format); the distance as the app writes metres.
SkyDragBannerContent skyDragBannerContent(const SkyDragStatus& status, const l10n::viviz::Messages& messages,
                                          const std::function<std::string(std::int64_t timeMicros)>& formatTime,
                                          std::function<void()> onClose);

// Puts the chip at the bottom centre of an area of `area`, by
// skyDragChipPlacement, no wider than the chip allows.
void placeSkyDragChip(SkyDragBanner& chip, QSize area, double bottomOccupancy, double bottomInset);

}  // namespace orvane::viewfinder
