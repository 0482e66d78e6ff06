#pragma once

#include <string>

#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"
#include "planning/photo_calculators/camera/core/camera_reach.h"
#include "planning/photo_calculators/camera/core/ramping_priority.h"

namespace orvane::planning {

// "RAW", "Compressed RAW", "JPEG", "HEIF" in the language of `texts`.
std::string captureFormatLabel(const l10n::cards::Messages& texts, common::CaptureFormat format);

// The name of one exposure setting: shutter, aperture or ISO.
std::string exposureControlLabel(const l10n::cards::Messages& texts, ExposureControl control);

// The order a ramping priority names, "Shutter → ISO → Aperture"; empty for
// an index outside 0 to 5.
std::string rampingPriorityLabel(const l10n::cards::Messages& texts, int priority);

std::string shootLimitFieldLabel(const l10n::cards::Messages& texts, ShootLimitField field);

// A limit's value as its field shows it: a shutter time or an f-number of the
// ladders ("1/8000", "f/2.8"), an ISO as a whole number.
std::string formatShootLimitValue(ShootLimitField field, double value);

// "camera cannot reach longest shutter: set 30\", camera 15\"" and its
// room-to-spare counterpart.
std::string shootLimitIssueText(const l10n::cards::Messages& texts, const ShootLimitIssue& issue);

}  // namespace orvane::planning
