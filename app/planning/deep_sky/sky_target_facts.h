#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/horizon.h"
#include "base/date_time.h"
#include "planning/deep_sky/core/sky_target_ref.h"

namespace orvane::planning {

// The recommended moment of a fixed sky target and where it stands then.
struct SkyTargetBestPoint {
  base::DateTime time{};
  astro::AltAz position{};
};

// What the card of a fixed sky target that is not a catalogue object (a
// star, a constellation) shows.
struct SkyTargetFacts {
  double ra = 0;   // degrees
  double dec = 0;  // degrees
  SkyTargetBestPoint bestPoint{};
  SkyTargetRef target{};
  std::string title;
  std::vector<std::string> aliases;
  std::optional<double> magnitude;
};

struct FactText {
  QString label;
  QString value;
  bool operator==(const FactText&) const = default;
};

// The facts of the card, labels from the messages seen by `context`: right
// ascension and declination; with the planning context set up, where the
// target stands now and its local peak, in whole degrees; the recommended
// clock time (display zone) and the position then; the magnitude with one
// decimal when known. UI thread only.
std::vector<FactText> skyTargetFactTexts(const QObject* context, const SkyTargetFacts& facts);

}  // namespace orvane::planning
