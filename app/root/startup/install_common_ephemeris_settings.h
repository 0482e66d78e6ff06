#pragma once

namespace orvane::root {

// Gives the night-sky views the opening of the ephemeris settings page.
void installEphemerisSettingsPorts();

}  // namespace orvane::root
