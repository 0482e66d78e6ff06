#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// A trace document whose "timestamp" is not a number or whose "trace" is not
// a list, or (for a merge) that lacks one of them; the message names it.
class AircraftTraceError : public std::runtime_error {
 public:
  explicit AircraftTraceError(const std::string& message) : std::runtime_error(message) {}
};

// A recorded trace of one aircraft from a public ADS-B network, with the
// address it was fetched from. The document's "timestamp" is seconds since
// the epoch; each point of its "trace" is a list whose first item is seconds
// after that time (the further items are kept as they are).
struct AircraftTraceDoc {
  nlohmann::ordered_json document;
  std::string address;

  bool operator==(const AircraftTraceDoc&) const = default;
};

// A fetched trace body read as a document. Throws AircraftTraceError
// ("trace: ...") for a body that is no JSON object.
AircraftTraceDoc parseAircraftTraceDoc(std::string_view body, std::string address);

// Whether the trace's points reach within 15 minutes of `timeSec` (seconds
// since the epoch); false without a time stamp or a usable point.
bool traceCoversTime(const nlohmann::ordered_json& document, double timeSec);

// Whether the trace goes on at least 30 s past `timeSec`; false without a
// time stamp or a usable point.
bool traceReachesBeyond(const nlohmann::ordered_json& document, double timeSec);

// The full trace with the recent one's points laid over it (moved to the full
// trace's time stamp; a recent point at the same millisecond wins), under the
// full trace's address. Either may be missing: the other is given as it is.
std::optional<AircraftTraceDoc> mergeAircraftTraces(const std::optional<AircraftTraceDoc>& full,
                                                    const std::optional<AircraftTraceDoc>& recent);

}  // namespace orvane::aerospace
