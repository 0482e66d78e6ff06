/*
 * Turns a tide tool into its entry id and holds the single, initially empty action that callers
 * read or replace through the same reference.
 */
#include "weather/tides/tide_tool_actions.h"

namespace orvane::weather {

std::string_view tideToolEntryId(TideCardKind kind) {
  switch (kind) {
    case TideCardKind::model: return "tides";
    case TideCardKind::station: return "noaa_tides";
    case TideCardKind::search: return "tide_search";
  }
  return "tides";
}

std::function<void(const QWidget* context, TideCardKind kind)>& openTideToolOnMainPage() {
  static std::function<void(const QWidget*, TideCardKind)> action;
  return action;
}

}  // namespace orvane::weather
