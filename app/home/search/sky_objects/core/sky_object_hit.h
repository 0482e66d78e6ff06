#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/sky/core/catalogue_star.h"
#include "common/sky/core/constellation_table.h"
#include "common/sky/core/deep_sky_object.h"
#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"
#include "map/painters/core/alignment_diagram_layout.h"
#include "planning/meteors/core/meteor_shower.h"
#include "weather/bodies/core/small_body_elements.h"

namespace orvane::home {

using common::CatalogueStar;
using common::ConstellationEntry;
using common::DeepSkyObject;
using map::AlignmentSkyObjectKind;
using map::AlignmentTarget;
using map::SkyObjectEntry;
using MeteorShower = planning::MeteorShowerRecord;

using weather::SmallBodyElements;

// The orbital elements of one comet of the packaged comet list.
struct CometElementRecord {
  std::string fullName;          // "1P/Halley", "C/1861 G1 (Thatcher)"
  double perihelionTimeJd = 0;   // tp
  double eccentricity = 0;       // e
  double perihelionDistanceAu = 0;  // q
  double inclinationDeg = 0;     // i
  double nodeDeg = 0;            // om
  double perihelionArgumentDeg = 0;  // w
  double m1 = 8;
  double k1 = 10;
  bool operator==(const CometElementRecord&) const = default;
};

// A comet as the search offers it.
struct CometSearchRecord {
  std::string designation;  // "1P", "C/1861 G1"
  std::string fullName;
  CometElementRecord record;
  double m1 = 8;
  double k1 = 10;
  bool operator==(const CometSearchRecord&) const = default;
};


// One found sky object. The id is unique across all finders: "body:" + the
// English name of the Sun, the Moon or a planet, "milkyWayCore",
// "constellation:" + IAU abbreviation, "star:" + star name, "deepSky:" +
// catalogue id, "comet:" + designation, "asteroid:" + number, "meteor:" + IAU
// shower code. The skyObject's right ascension is in degrees; planets and the
// Milky-Way core carry 0, 0 (their place follows from kind and name).
struct SkyObjectHit {
  std::string id{};
  std::string label{};
  AlignmentTarget target = AlignmentTarget::sky;
  std::optional<SkyObjectEntry> skyObject{};
  std::optional<DeepSkyObject> deepSkyObject{};
  std::optional<ConstellationEntry> constellation{};
  std::optional<SmallBodyElements> asteroid{};
  std::optional<CometSearchRecord> comet{};
  std::optional<MeteorShower> meteorShower{};
};

}  // namespace orvane::home
