#pragma once

namespace orvane::common::inline settings {

// How moonlight limits night targets; stored by index.
enum class MoonlightPolicy {
  modeled,       // the caller's own model of the Moon decides
  unrestricted,  // the Moon never forbids
  belowHorizon,  // only while the Moon is down
  lowMoonlight,  // a dim Moon far enough from the target
};

// The moonlight settings together.
struct MoonlightFilter {
  MoonlightPolicy policy = MoonlightPolicy::modeled;
  double maxIllumination = 0.25;  // largest illuminated fraction accepted, 0..1
  double minSeparation = 30;      // smallest Moon-target angle accepted, degrees
};

// Whether the filter lets the target be observed: always while the Moon is at
// or below the horizon, else by the policy (`modelledVerdict` is the caller's
// own answer for the modeled policy). A NaN altitude counts as up, and a NaN
// illumination or separation fails the low-moonlight test.
bool moonlightFilterAllows(const MoonlightFilter& filter, bool modelledVerdict, double moonAltitude,
                           double moonIllumination, double moonTargetSeparation);

}  // namespace orvane::common::settings
