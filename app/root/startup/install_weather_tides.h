#pragma once

namespace orvane::root {

// The tide station choice at start-up and where others reach it: it is read
// back from the preferences once, opened plans pin their station (or the one
// nearest their tide site), and the plan writer reads the pinned one. Also
// gives the data cards' status footers their API activity sheet.
void installWeatherTidesPorts();

}  // namespace orvane::root
