// Fuzzes the aircraft trace reader and operations on any bytes: the document
// read, its coverage tested, and merged with itself as the recent trace.
// Failures must be AircraftTraceError; a merged trace must be in time order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/aircraft/core/aircraft_trace.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  try {
    const AircraftTraceDoc doc = parseAircraftTraceDoc(body, "https://trace.test/full");
    traceCoversTime(doc.document, 1'767'000'000);
    traceReachesBeyond(doc.document, 1'767'000'000);
    AircraftTraceDoc recent = doc;
    recent.address = "https://trace.test/recent";
    const auto merged = mergeAircraftTraces(doc, recent);
    if (!merged || merged->address != doc.address) orvane::fuzz::finding("the merge lost the full trace");
    double previous = -1e300;
    for (const auto& point : merged->document.at("trace")) {
      const double t = point.at(0).get<double>();
      if (t < previous) orvane::fuzz::finding("a merged trace out of order");
      previous = t;
    }
  } catch (const AircraftTraceError&) {
  }
  return 0;
}
