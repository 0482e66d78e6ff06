// Fuzzes the SBS receiver's stream reading on any bytes: the bytes cut into
// chunks at every NUL, decoded into lines and merged into aircraft states.
// Failures must be SbsStreamError; no line may be longer than the decoder's
// limit, and every state must carry an upper-case address.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aerospace/aircraft/core/sbs_aircraft_state.h"
#include "aerospace/aircraft/core/sbs_line_decoder.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto now = orvane::base::DateTime::fromMillisecondsSinceEpoch(1'767'000'000'000, true);
  SbsLineDecoder decoder;
  SbsAircraftStates states;
  const auto take = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (line.size() > SbsLineDecoder::kMaxLineBytes) orvane::fuzz::finding("a line over the limit");
      applySbsLine(line, states, now);
    }
  };
  try {
    while (!bytes.empty()) {
      const std::size_t cut = bytes.find('\0');
      take(decoder.push(bytes.substr(0, cut)));
      bytes = cut == std::string_view::npos ? std::string_view{} : bytes.substr(cut + 1);
    }
    take(decoder.finish());
  } catch (const SbsStreamError&) {
  }
  for (const auto& [hex, state] : states) {
    if (hex.empty() || hex != state.hex) orvane::fuzz::finding("a state under the wrong key");
    for (const char c : hex) {
      if (std::islower(static_cast<unsigned char>(c))) orvane::fuzz::finding("an address not in upper case");
    }
  }
  for (const LiveAircraft& a : takeSbsSnapshot(states, now)) {
    if (a.icao.empty()) orvane::fuzz::finding("an aircraft without an address");
  }
  return 0;
}
