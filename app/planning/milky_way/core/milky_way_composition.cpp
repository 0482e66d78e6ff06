#include "planning/milky_way/core/milky_way_composition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/galactic_frame.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

namespace {

constexpr double kMemoLatitudeTolerance = 0.05;
constexpr int kScanSamples = 391;  // every 4 minutes over 26 hours
constexpr int kScanStepMinutes = 4;
constexpr int kBisections = 22;
constexpr double kVerticalArchTop = 88.0;
constexpr double kNearestLimitHours = 0.15;

double hoursModulo24(double hours) { return hours - 24.0 * std::floor(hours / 24.0); }

std::int64_t minutesAfter(std::int64_t epochMs, double minutes) {
  return epochMs + static_cast<std::int64_t>(std::llround(minutes * 60000.0));
}

std::pair<double, double> horizontalOf(const astro::RotationMatrix& toHorizon, const astro::AstroTime& time,
                                       double ra, double dec) {
  const astro::AstroVector j2000 = astro::vectorFromSpherical({dec, 15.0 * ra, 1.0}, time);
  const astro::SphericalCoordinates s = astro::horizonSphericalFromVector(astro::rotateVector(toHorizon, j2000));
  return {s.lat, s.lon};
}

struct Memo {
  std::mutex mutex;
  std::optional<std::int64_t> epochMs;
  double latitude = 0;
  std::vector<MilkyWayComposition> catalogue;
};

Memo& memo() {
  static Memo instance;
  return instance;
}

class CatalogueBuilder {
 public:
  void add(MilkyWayComposition entry) {
    entry.id = compositionId(entry.kind, entry.angle, entry.winter, entry.reversed);
    const bool seen = std::any_of(entries_.begin(), entries_.end(),
                                  [&entry](const MilkyWayComposition& e) { return e.id == entry.id; });
    if (!seen) entries_.push_back(std::move(entry));
  }
  std::vector<MilkyWayComposition> sorted() && {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const MilkyWayComposition& a, const MilkyWayComposition& b) {
                       return a.siderealTime < b.siderealTime;
                     });
    return std::move(entries_);
  }

 private:
  std::vector<MilkyWayComposition> entries_;
};

std::vector<MilkyWayComposition> buildCatalogue(std::int64_t epochMs, double latitude) {
  const astro::Observer observer{latitude, 0.0, 0.0};
  const auto sampleAt = [&](double minutes) {
    return archTopSample(astro::astroTimeFromEpochMillis(minutesAfter(epochMs, minutes)), observer);
  };
  const auto gastAt = [&](double minutes) {
    return hoursModulo24(astro::siderealTime(astro::astroTimeFromEpochMillis(minutesAfter(epochMs, minutes))));
  };
  std::vector<double> archTop(kScanSamples);
  std::vector<double> coreAlt(kScanSamples);
  std::vector<double> lst(kScanSamples);
  for (int j = 0; j < kScanSamples; ++j) {
    const ArchTop sample = sampleAt(kScanStepMinutes * j);
    archTop[j] = sample.altitude;
    coreAlt[j] = sample.coreAltitude;
    lst[j] = gastAt(kScanStepMinutes * j);
  }
  CatalogueBuilder builder;
  for (int v = 10; v <= 80; v += 10) {
    for (int l = 1; l < kScanSamples; ++l) {
      const double p = archTop[l - 1];
      const double n = archTop[l];
      if (!((p < v && v <= n) || (p > v && v >= n))) continue;
      double lo = kScanStepMinutes * (l - 1);
      double hi = kScanStepMinutes * l;
      // Each end keeps its side of the threshold, so the low end's side is the scan's.
      const bool loBelow = p - v < 0.0;
      for (int i = 0; i < kBisections; ++i) {
        const double mid = (lo + hi) / 2.0;
        const bool midBelow = sampleAt(mid).altitude - v < 0.0;
        (midBelow == loBelow ? lo : hi) = mid;
      }
      const double crossing = (lo + hi) / 2.0;
      builder.add({{}, v >= 60 ? MwCompKind::tilted : MwCompKind::arch, v, sampleAt(crossing).coreAltitude < 0.0,
                   p > n, gastAt(crossing)});
    }
  }
  for (int j = 1; j < kScanSamples - 1; ++j) {
    if (archTop[j] >= archTop[j - 1] && archTop[j] >= archTop[j + 1] && archTop[j] >= kVerticalArchTop) {
      builder.add({{}, MwCompKind::vertical, 90, coreAlt[j] < 0.0, false, lst[j]});
    }
  }
  const auto [dec, ra] = astro::precessToDate(base::ZonedDateTime::fromMillisecondsSinceEpoch(epochMs),
                                              astro::kGalacticCoreRa, astro::kGalacticCoreDec);
  const double c = -base::tanDegrees(latitude) * base::tanDegrees(dec);
  if (c >= -1.0 && c <= 1.0) {
    const double h = std::acos(c) * base::kRadiansToDegrees / 15.0;
    builder.add({{}, MwCompKind::mwcRise, 0, false, false, hoursModulo24(ra - h)});
    builder.add({{}, MwCompKind::mwcSet, 0, false, false, hoursModulo24(ra + h)});
  }
  return std::move(builder).sorted();
}

}  // namespace

std::string compositionId(MwCompKind kind, int angle, bool winter, bool reversed) {
  switch (kind) {
    case MwCompKind::mwcRise:
      return "mwc_rise";
    case MwCompKind::mwcSet:
      return "mwc_set";
    case MwCompKind::vertical:
      return winter ? "vertical_w" : "vertical_s";
    case MwCompKind::arch:
    case MwCompKind::tilted:
      break;
  }
  return std::string(kind == MwCompKind::arch ? "arch_" : "tilted_") + std::to_string(angle) + (winter ? "_w" : "_s") +
         (reversed ? "_r" : "_f");
}

ArchTop archTopSample(const astro::AstroTime& time, const astro::Observer& observer) {
  const astro::RotationMatrix toHorizon = astro::inverseRotation(astro::rotationHorizontalToJ2000(time, observer));
  ArchTop top{-91.0, 0.0, 0.0};
  for (const astro::GalacticEquatorPoint& point : astro::galacticEquatorPoints()) {
    const auto [altitude, azimuth] = horizontalOf(toHorizon, time, point.ra, point.dec);
    if (altitude > top.altitude) {
      top.altitude = altitude;
      top.azimuth = azimuth;
    }
  }
  top.coreAltitude = horizontalOf(toHorizon, time, astro::kGalacticCoreRa, astro::kGalacticCoreDec).first;
  return top;
}

double localSiderealTime(std::int64_t epochMs, double longitude) {
  return hoursModulo24(astro::siderealTime(astro::astroTimeFromEpochMillis(epochMs)) + longitude / 15.0);
}

std::int64_t compositionEpoch(std::int64_t referenceMs) {
  const std::int64_t year = base::ZonedDateTime::fromMillisecondsSinceEpoch(referenceMs).year();
  const std::int64_t epochYear = static_cast<std::int64_t>(std::llround(static_cast<double>(year) / 25.0)) * 25;
  return base::ZonedDateTime::utc(epochYear, 3, 21).millisecondsSinceEpoch();
}

std::vector<MilkyWayComposition> compositionCatalogue(std::int64_t epochMs, double latitude) {
  Memo& m = memo();
  {
    const std::lock_guard lock(m.mutex);
    if (m.epochMs == epochMs && std::abs(m.latitude - latitude) < kMemoLatitudeTolerance) return m.catalogue;
  }
  std::vector<MilkyWayComposition> catalogue = buildCatalogue(epochMs, latitude);
  const std::lock_guard lock(m.mutex);
  m.epochMs = epochMs;
  m.latitude = latitude;
  m.catalogue = catalogue;
  return catalogue;
}

std::optional<MilkyWayComposition> nearestComposition(const std::vector<MilkyWayComposition>& catalogue,
                                                      double siderealTime) {
  const MilkyWayComposition* best = nullptr;
  double bestDistance = kNearestLimitHours;
  for (const MilkyWayComposition& entry : catalogue) {
    double d = std::fmod(std::abs(siderealTime - entry.siderealTime), 24.0);
    if (d > 12.0) d = 24.0 - d;
    if (d < bestDistance) {
      bestDistance = d;
      best = &entry;
    }
  }
  return best ? std::optional(*best) : std::nullopt;
}

const std::vector<MilkyWayComposition>& CompositionCatalogues::forPlace(double latitude, std::int64_t epochMs) {
  const std::string key = keyOf(latitude, epochMs);
  auto it = catalogues_.find(key);
  if (it == catalogues_.end()) it = catalogues_.emplace(key, compositionCatalogue(epochMs, latitude)).first;
  return it->second;
}

std::string CompositionCatalogues::keyOf(double latitude, std::int64_t epochMs) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", latitude);
  return std::string(text) + ":" + std::to_string(epochMs);
}

}  // namespace orvane::planning
