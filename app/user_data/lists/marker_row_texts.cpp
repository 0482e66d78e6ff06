/*
 * Composes the secondary text of a marker row. The subtitle starts from the category label and
 * adds at most one extra part, which depends on the list state: the value of the chosen sort, or
 * the modified time. Both routes format times through the same function, so they look alike.
 */
#include "user_data/lists/marker_row_texts.h"

#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "user_data/lists/core/list_row_texts.h"
#include "user_data/lists/user_marker_list_state.h"

namespace orvane::user_data {

// The local clock fields are copied into a UTC DateTime so that no second zone shift applies. An
// instant of 12:00 UTC in a zone two hours ahead becomes 14:00, and 14:00 is what gets formatted.
std::string formatModifiedDateTime(std::int64_t modifiedMs, const common::FormatContext& format) {
  const base::WallClock w = defaultZonedTimeFormatter().zonedDateTime(modifiedMs).wallClock();
  const base::DateTime t =
      base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond, w.microsecond);
  return common::formatDisplayDate(format, t) + " " + formatClockTimeCompact(format, t);
}

std::optional<std::string> markerSortValueText(const UserMarkerListState& state, const common::FormatContext& format,
                                               const UserDataListRow& row) {
  switch (state.filters().sortKey) {
    case MarkerSort::name: return std::nullopt;
    case MarkerSort::distance: {
      const double distance = state.distanceFromReference(row);
      if (!std::isfinite(distance)) return std::nullopt;
      return common::formatDistanceMeters(distance);
    }
    case MarkerSort::height: return common::formatDistanceMeters(row.height);
    case MarkerSort::modified: return formatModifiedDateTime(row.modifiedAt, format);
    case MarkerSort::size: return formatByteSize(row.modelSize);
  }
  return std::nullopt;
}

std::string markerRowSubtitle(const UserMarkerListState& state, const common::FormatContext& format,
                              const common::AppLocalizations& messages, const UserDataListRow& row) {
  std::string subtitle = markerCategoryLabel(state.texts(), row.iconId);
  std::optional<std::string> extra;
  // An explicit sort takes precedence over the recent tab. When it is by name there is no extra
  // text, and the modified time is not shown instead.
  if (state.filters().explicitSort) {
    extra = markerSortValueText(state, format, row);
  } else if (!state.online() && state.currentTab() == MarkerTab::recent) {
    extra = messages.formatMessage("library_modified_at", {{"when", formatModifiedDateTime(row.modifiedAt, format)}});
  }
  if (extra) subtitle += " \u00B7 " + *extra;
  return subtitle;
}

}  // namespace orvane::user_data
