#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::map {

// What the 3D view reports of the surfaces at a probed point (metres above
// sea level).
struct SurfaceProbeReport {
  std::optional<double> latitude;
  std::optional<double> longitude;
  // In the order reported, non-numbers and non-finite values left out.
  std::vector<double> surfaces;
  // The ground found around the point, and under it.
  std::optional<double> ringGround;
  std::optional<double> ground;
};

class SurfaceProbeReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the 3D view's report message: a JSON object with "requestedEyeM" or
// "eyeM", a list "pinSurfacesM" and the optional numbers "lat", "lng",
// "ringGroundM", "groundM". Throws SurfaceProbeReportError naming what was
// wrong for anything else.
SurfaceProbeReport parseSurfaceProbeReport(std::string_view text);

enum class SurfaceKind { none, disagree, gap, open, bridge, roof };

// The kind of surface at the point, the ground (metres) and the top: the
// roof or deck for roof and bridge, the surrounding ground for a gap.
struct SurfaceClassification {
  SurfaceKind kind = SurfaceKind::none;
  std::optional<double> ground;
  std::optional<double> top;
  friend bool operator==(const SurfaceClassification&, const SurfaceClassification&) = default;
};

// A structure stands out from the ground by more than 2.5 m; the 3D ground
// agrees with the elevation model when some reported height lies within
// 15 m of it.
inline constexpr double kStructureThresholdM = 2.5;
inline constexpr double kModelAgreementM = 15;

// Classifies a report against the elevation model's height at the point
// (none when unknown).
SurfaceClassification classifySurfaceProbe(const std::optional<SurfaceProbeReport>& report,
                                            std::optional<double> demElevation);

// The key the probe caches use: latitude and longitude with 6 decimals
// joined by ",".
std::string surfaceProbePlaceKey(common::GeoPoint point);

// Whether a report answers a probe of `requested`: both coordinates present
// and within 1e-7 degree of the request.
bool surfaceReportMatches(const SurfaceProbeReport& report, common::GeoPoint requested);

// One probe waiting for the 3D view's report.
struct PendingSurfaceProbe {
  common::GeoPoint requested{};
  bool completed = false;
  std::optional<SurfaceProbeReport> lastReport{};
};

// The 3D view's report for the pending probe: ignored without a pending
// probe, after it completed, or when the report is for another point;
// otherwise it becomes the probe's last report, and one that lists a
// surface completes the probe. True when it completed the probe.
bool acceptSurfaceReport(std::optional<PendingSurfaceProbe>& pending, const SurfaceProbeReport& report);

// What the probes learnt by place key: reports that listed a surface, and
// when a probe found none.
class SurfaceProbeCache {
 public:
  // A cached report of the place, if any.
  const SurfaceProbeReport* report(const std::string& key) const;
  // Whether the place is to be probed now (seconds on any steady clock): not
  // when a report is cached, nor within the retry time after a probe found
  // nothing, unless forced.
  bool shouldProbe(const std::string& key, double nowSeconds, bool force) const;
  // The outcome of a probe: a report with surfaces is kept, anything else
  // is remembered as a failure at that time.
  void record(const std::string& key, const std::optional<SurfaceProbeReport>& report, double nowSeconds);

 private:
  std::map<std::string, SurfaceProbeReport> reports_;
  std::map<std::string, double> failedAt_;
};

// The eye height a probe is sent with: the model's elevation plus 30 m.
inline constexpr double kSurfaceProbeEyeAboveModelM = 30;
// A place whose probe found no surfaces is left alone this long unless forced.
inline constexpr double kSurfaceProbeRetrySeconds = 900;

}  // namespace orvane::map
