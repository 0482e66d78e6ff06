/*
 * Reads recorded flight traces as JSON, tests which times they cover, and merges a full trace with
 * a recent one. The tests and the merge go through traceParts, which throws on a wrongly typed
 * member but returns none for an absent one; the tests turn that into false, while the merge turns
 * it into an error through requiredParts. Point offsets are relative to their own document's time
 * stamp, so they must be shifted before points of two documents can be compared. Unusable points
 * are skipped rather than reported.
 */
#include "aerospace/aircraft/core/aircraft_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "base/json_parse.h"

namespace orvane::aerospace {
namespace {

using nlohmann::ordered_json;

bool isValidPoint(const ordered_json& point) { return point.is_array() && !point.empty() && point[0].is_number(); }

// The time stamp and the trace list, checked; none when either is missing.
struct TraceParts {
  double timestamp = 0;
  // Points into the document that was checked and owns nothing, so that document must outlive this
  // struct.
  const ordered_json* trace = nullptr;
};

std::optional<TraceParts> traceParts(const ordered_json& document) {
  if (!document.is_object()) throw AircraftTraceError("trace: not an object");
  const auto stamp = document.find("timestamp");
  const auto trace = document.find("trace");
  // Types are checked before absence, so a wrongly typed member throws even when the other one is
  // missing.
  if (stamp != document.end() && !stamp->is_number()) throw AircraftTraceError("trace: \"timestamp\" is not a number");
  if (trace != document.end() && !trace->is_array()) throw AircraftTraceError("trace: \"trace\" is not a list");
  if (stamp == document.end() || trace == document.end()) return std::nullopt;
  return TraceParts{stamp->get<double>(), &*trace};
}

// The smallest and largest point offsets; none without a usable point.
std::optional<std::pair<double, double>> offsetRange(const ordered_json& trace) {
  std::optional<std::pair<double, double>> range;
  // Looks at the whole list instead of its first and last points, so the points need not be in
  // time order.
  for (const ordered_json& point : trace) {
    if (!isValidPoint(point)) continue;
    const double offset = point[0].get<double>();
    if (!range) {
      range.emplace(offset, offset);
    } else {
      range->first = std::min(range->first, offset);
      range->second = std::max(range->second, offset);
    }
  }
  return range;
}

TraceParts requiredParts(const ordered_json& document) {
  const auto parts = traceParts(document);
  if (!parts) throw AircraftTraceError("trace: \"timestamp\" or \"trace\" is missing");
  return *parts;
}

}  // namespace

AircraftTraceDoc parseAircraftTraceDoc(std::string_view body, std::string address) {
  ordered_json document = base::parseJsonOrDiscarded<ordered_json>(body);
  if (document.is_discarded()) throw AircraftTraceError("trace: body is not JSON");
  // Valid JSON such as a list or a bare number is refused here, so a returned document is an
  // object, though its members are still unchecked.
  if (!document.is_object()) throw AircraftTraceError("trace: not an object");
  return {std::move(document), std::move(address)};
}

bool traceCoversTime(const ordered_json& document, double timeSec) {
  const auto parts = traceParts(document);
  if (!parts) return false;
  const auto range = offsetRange(*parts->trace);
  if (!range) return false;
  const double relative = timeSec - parts->timestamp;
  // The 900 seconds widen both ends. With time stamp 1000 and offsets 0 to 600, times from 100 to
  // 2500 count as covered; gaps between points are not looked at.
  return range->first - 900 <= relative && relative <= range->second + 900;
}

bool traceReachesBeyond(const ordered_json& document, double timeSec) {
  const auto parts = traceParts(document);
  if (!parts) return false;
  const auto range = offsetRange(*parts->trace);
  if (!range) return false;
  // With time stamp 1000 and a last offset of 600, this holds for times up to 1570.
  return range->second >= timeSec - parts->timestamp + 30;
}

std::optional<AircraftTraceDoc> mergeAircraftTraces(const std::optional<AircraftTraceDoc>& full,
                                                    const std::optional<AircraftTraceDoc>& recent) {
  // A lone trace is returned without checking its members, so it cannot raise the errors a merge
  // can; with both missing the result is none.
  if (!full) return recent;
  if (!recent) return full;
  const TraceParts fullParts = requiredParts(full->document);
  const TraceParts recentParts = requiredParts(recent->document);
  // Added to recent offsets to express them against the full trace's time stamp. With stamps 1000
  // and 1600 the shift is 600, so a recent offset of 5 becomes 605 and gets key 605000.
  const double shift = recentParts.timestamp - fullParts.timestamp;

  // Keyed by whole milliseconds, so a recent point at the same moment replaces the full one.
  std::map<std::int64_t, ordered_json> points;
  const auto lay = [&points](const ordered_json& trace, double offset) {
    for (const ordered_json& point : trace) {
      if (!isValidPoint(point)) continue;
      const double t = point[0].get<double>() + offset;
      const double millis = std::round(t * 1000);
      // Beyond the range of the key no real trace goes; such a point is dropped, not wrapped.
      if (!std::isfinite(millis) || std::abs(millis) > 9e18) continue;
      // The point is rebuilt with its shifted, unrounded offset in front; rounding affects the key
      // alone.
      ordered_json moved = ordered_json::array({t});
      for (std::size_t i = 1; i < point.size(); ++i) moved.push_back(point[i]);
      points[static_cast<std::int64_t>(millis)] = std::move(moved);
    }
  };
  lay(*fullParts.trace, 0);
  // This must come after the full trace, because the later assignment to a key wins.
  lay(*recentParts.trace, shift);

  // Starting from a copy keeps the full document's time stamp, other members and address; its
  // trace is the one member replaced.
  AircraftTraceDoc merged = *full;
  ordered_json trace = ordered_json::array();
  // The map iterates by ascending key, so the merged points come out in time order whatever order
  // they arrived in.
  for (auto& [key, point] : points) trace.push_back(std::move(point));
  merged.document["trace"] = std::move(trace);
  return merged;
}

}  // namespace orvane::aerospace
