#pragma once

namespace orvane::root {

// The ephemeris page's aerospace tools: the station pass and transit views
// and the rocket launch list, each with its clean-up, the sky-objects tab's
// next launch and satellite pass search, and the transit preview's hold on
// the live aircraft feed.
void connectAerospaceToPlanning();

}  // namespace orvane::root
