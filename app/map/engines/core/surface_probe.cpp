/*
 * Turns the 3D view's JSON report of heights at a probed point into a classified surface, and
 * remembers which places have been probed. A text is read by parseSurfaceProbeReport, matched to
 * the waiting probe by acceptSurfaceReport and judged against the elevation model by
 * classifySurfaceProbe. SurfaceProbeCache stores outcomes by place key, so that shouldProbe can
 * hold back repeats. The caller supplies the time; the cache reads no clock.
 */
#include "map/engines/core/surface_probe.h"

#include <cmath>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::map {
namespace {

// A missing, wrongly typed or non-finite value becomes none, so a bad optional number does not
// reject the whole report.
std::optional<double> finiteNumber(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

bool within(double a, double b, double limit) { return std::abs(a - b) <= limit; }

}  // namespace

SurfaceProbeReport parseSurfaceProbeReport(std::string_view text) {
  const nlohmann::json json = base::parseJsonOrDiscarded(text);
  if (json.is_discarded()) throw SurfaceProbeReportError("3D surface report: not JSON");
  if (!json.is_object()) throw SurfaceProbeReportError("3D surface report: not a JSON object");
  if (!json.contains("requestedEyeM") && !json.contains("eyeM")) {
    throw SurfaceProbeReportError("3D surface report: neither \"requestedEyeM\" nor \"eyeM\" is given");
  }
  // The list must be present but may be empty: that is a valid report of no surface, which
  // acceptSurfaceReport and record treat as not yet successful.
  const auto surfaces = json.find("pinSurfacesM");
  if (surfaces == json.end() || !surfaces->is_array()) {
    throw SurfaceProbeReportError("3D surface report: \"pinSurfacesM\" is not a list");
  }
  SurfaceProbeReport report;
  report.latitude = finiteNumber(json, "lat");
  report.longitude = finiteNumber(json, "lng");
  report.ringGround = finiteNumber(json, "ringGroundM");
  report.ground = finiteNumber(json, "groundM");
  for (const nlohmann::json& value : *surfaces) {
    if (value.is_number() && std::isfinite(value.get<double>())) report.surfaces.push_back(value.get<double>());
  }
  return report;
}

SurfaceClassification classifySurfaceProbe(const std::optional<SurfaceProbeReport>& report,
                                            std::optional<double> demElevation) {
  if (!report || !report->ground) return {};
  const double ground = *report->ground;
  if (demElevation) {
    // One height near the model is enough: with the model at 50, ground at 70 and a surface at 60
    // the report agrees, since 10 is within 15.
    bool agrees = within(ground, *demElevation, kModelAgreementM);
    for (const double surface : report->surfaces) agrees = agrees || within(surface, *demElevation, kModelAgreementM);
    if (report->ringGround) agrees = agrees || within(*report->ringGround, *demElevation, kModelAgreementM);
    if (!agrees) return {SurfaceKind::disagree, ground, std::nullopt};
  }
  // The first surface stands for the top. Nothing is sorted here, so the result depends on the
  // order reported.
  const bool raised = !report->surfaces.empty() && report->surfaces.front() - ground > kStructureThresholdM;
  if (!raised) {
    // Ground 40 with surrounding ground 45 is a gap with top 45, as 5 exceeds 2.5.
    if (report->ringGround && *report->ringGround - ground > kStructureThresholdM) {
      return {SurfaceKind::gap, ground, report->ringGround};
    }
    return {SurfaceKind::open, ground, std::nullopt};
  }
  const double top = report->surfaces.front();
  // A further surface near the ground tells a deck from a roof: ground 100 with surfaces 106 and
  // 101 is a bridge, with 106 alone a roof.
  for (const double surface : report->surfaces) {
    if (within(surface, ground, kStructureThresholdM)) return {SurfaceKind::bridge, ground, top};
  }
  return {SurfaceKind::roof, ground, top};
}

std::string surfaceProbePlaceKey(common::GeoPoint point) {
  // Locale-free: the key must not change with the user's number format.
  const auto fixed = [](double value) {
    std::array<char, 48> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 6).ptr;
    return std::string(text.data(), end);
  };
  return fixed(point.latitude) + "," + fixed(point.longitude);
}

bool surfaceReportMatches(const SurfaceProbeReport& report, common::GeoPoint requested) {
  return report.latitude && report.longitude && std::abs(*report.latitude - requested.latitude) <= 1e-7 &&
         std::abs(*report.longitude - requested.longitude) <= 1e-7;
}

bool acceptSurfaceReport(std::optional<PendingSurfaceProbe>& pending, const SurfaceProbeReport& report) {
  if (!pending || pending->completed || !surfaceReportMatches(report, pending->requested)) return false;
  pending->lastReport = report;
  // The report is kept in lastReport, but the probe stays open for a later one.
  if (report.surfaces.empty()) return false;
  pending->completed = true;
  return true;
}

// The pointer refers to the stored entry, whose content a later record() for the same key
// overwrites.
const SurfaceProbeReport* SurfaceProbeCache::report(const std::string& key) const {
  const auto found = reports_.find(key);
  return found == reports_.end() ? nullptr : &found->second;
}

bool SurfaceProbeCache::shouldProbe(const std::string& key, double nowSeconds, bool force) const {
  if (force) return true;
  if (reports_.contains(key)) return false;
  const auto failed = failedAt_.find(key);
  return failed == failedAt_.end() || nowSeconds - failed->second >= kSurfaceProbeRetrySeconds;
}

void SurfaceProbeCache::record(const std::string& key, const std::optional<SurfaceProbeReport>& report,
                               double nowSeconds) {
  if (report && !report->surfaces.empty()) {
    reports_[key] = *report;
    failedAt_.erase(key);
  } else {
    // An earlier good report stays, so report() still returns it after a forced probe that found
    // nothing.
    failedAt_[key] = nowSeconds;
  }
}

}  // namespace orvane::map
