#pragma once

#include "aerospace/rockets/core/launch_shootability.h"

namespace orvane::aerospace {

// The message keys of the photo opportunity card's judgements.

// Why the twilight plume is (not) shootable; a value that is not a number
// fails its comparison, so the next test decides.
const char* twilightReasonKey(const LaunchShootability& shootability);
const char* trailReasonKey(const LaunchShootability& shootability);
// The label of the bodies up at liftoff; none for LaunchTransitBodies::none.
const char* transitLabelKey(LaunchTransitBodies bodies);
const char* verdictLabelKey(PhotoVerdict verdict);

// Which hint goes under the twilight row.
enum class TwilightHint { none, travel, notFullyDark };
TwilightHint twilightHint(const LaunchShootability& shootability);

// The sentence of the ascent chart about what the observer can see.
enum class TrackVisibilitySentence { look, notLit, litBelow };
TrackVisibilitySentence trackVisibilitySentence(const RocketAscentTrack& track);

// Estimated profiles carry the provisional note, the others the disclaimer.
bool showsProvisionalNote(TrajConfidence confidence);

}  // namespace orvane::aerospace
