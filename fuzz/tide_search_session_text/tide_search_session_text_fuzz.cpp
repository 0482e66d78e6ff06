// Fuzzes the stored tide search session: any stored text applies or is
// refused with a TideSearchSessionFormatError, and what was applied keeps the
// session's promises (a selection inside the hits, searched only with hits,
// a window of 30, 90 or 365 days).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/tides/core/tide_search_session_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  using orvane::fuzz::finding;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json stored;
  try {
    stored = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  TideSearchSessionState state;
  try {
    applyTideSearchSessionJson(state, stored);
  } catch (const TideSearchSessionFormatError&) {
    return 0;
  } catch (const std::exception& error) {
    finding(std::string("unexpected exception: ") + error.what());
  }
  if (state.selectedIndex && (*state.selectedIndex < 0 || *state.selectedIndex >= static_cast<int>(state.hits.size()))) {
    finding("a selection outside the hits");
  }
  if (state.searched && state.hits.empty()) finding("searched without hits");
  if (state.noaaDays != 30 && state.noaaDays != 90 && state.noaaDays != 365) finding("a window of other days");
  // What was applied writes and reads back the same.
  TideSearchSessionState back;
  applyTideSearchSessionJson(back, orvane::base::parseJson(tideSearchSessionToJson(state).dump()));
  if (back.hits.size() != state.hits.size() || back.selectedIndex != state.selectedIndex) {
    finding("the session does not read back");
  }
  return 0;
}
