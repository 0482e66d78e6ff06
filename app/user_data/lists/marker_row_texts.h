#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

class UserMarkerListState;

// A modified time in the device's zone: the date by the user's date format
// (else the locale's "yMMMd"), a space and the compact clock time.
std::string formatModifiedDateTime(std::int64_t modifiedMs, const common::FormatContext& format);

// The value an explicit sort orders a marker row by, as the row shows it
// after its category: none for name and for an unknown distance; the
// distance, the height, the modified date and time or the model size.
std::optional<std::string> markerSortValueText(const UserMarkerListState& state, const common::FormatContext& format,
                                               const UserDataListRow& row);

// The marker row's subtitle: its category label, then " · " and the sort
// value while an explicit sort is chosen, or "Modified " and the modified
// time on the own list's recent tab.
std::string markerRowSubtitle(const UserMarkerListState& state, const common::FormatContext& format,
                              const common::AppLocalizations& messages, const UserDataListRow& row);

}  // namespace orvane::user_data
