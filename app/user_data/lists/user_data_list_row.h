#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/markers/online_marker.h"
#include "user_data/lists/core/marker_icons.h"
#include "user_data/plans/zoned_time_formatter.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// The texts of the current locale that the list rows use.
struct UserDataRowBuilder {
  std::string untitledPlan{};    // a plan without a title
  std::string untitledItem{};    // any other item without a title
  std::string emptyTitle{};      // a title that is there but empty
  std::string draftPlanTitle{};  // the autosaved working session
  // The labels of the icon categories, in IconCategory order.
  std::array<std::string, 7> categoryLabels{};

  const std::string& categoryLabel(IconCategory category) const {
    return categoryLabels[static_cast<std::size_t>(category)];
  }
};

// The label of an icon's category (markerIconCategory).
const std::string& markerCategoryLabel(const UserDataRowBuilder& texts, std::optional<std::int64_t> iconId);

// The zone of a row's place, looked up on the first read and kept; a copy
// keeps what was looked up before it was made. The lookup is keyed by the
// position it was made for, so a copy given another place looks up again.
class RowZoneHolder {
 public:
  RowZoneHolder() = default;
  RowZoneHolder(const RowZoneHolder& other) : cached_(other.cached_.load()) {}
  RowZoneHolder& operator=(const RowZoneHolder& other) {
    cached_.store(other.cached_.load());
    return *this;
  }

  // The zone at the place; the device's (no zone) when a coordinate is missing
  // or the lookup knows none there.
  ZonedTimeFormatter at(std::optional<double> latitude, std::optional<double> longitude) const;
  // Whether a lookup is kept.
  bool hasLookup() const { return cached_.load() != nullptr; }

 private:
  struct Cached {
    std::optional<double> latitude;
    std::optional<double> longitude;
    ZonedTimeFormatter zone;
  };
  // Atomic: rows are read from background passes too.
  mutable std::atomic<std::shared_ptr<const Cached>> cached_{};
};

// One row of the user-data lists.
struct UserDataListRow {
  std::string sid{};
  UserDataItem item{};
  std::string title{};
  std::int64_t modifiedAt = 0;  // ms since the epoch
  std::string searchText{};     // lower case
  std::vector<std::string> tags{};
  bool hasModifiedAt = false;
  std::optional<std::string> parentSid{};
  std::optional<double> latitude{};   // WGS-84 degrees
  std::optional<double> longitude{};  // WGS-84 degrees
  std::optional<std::int64_t> iconId{};
  std::optional<std::int64_t> planTime{};  // ms since the epoch
  std::string description{};
  double height = 0;        // metres
  double width = 0;         // metres
  double bottomHeight = 0;  // metres
  std::int64_t modelSize = 0;  // characters
  bool hasPictures = false;
  std::array<std::optional<std::int64_t>, 6> ratings{};
  int priority = 0;  // 0..3, plans only
  std::optional<double> distance{};  // metres, filled by the list that sorts by it
  // Only for rows made from a marker read from the backend.
  std::optional<common::OnlineMarker> onlineMarker{};
  // Made on the first read of zone(): zone lookups are slow and only rows
  // whose time is shown need one.
  RowZoneHolder zoneHolder{};

  // The zone of the row's place (zoneHolderForPlace of its position).
  ZonedTimeFormatter zone() const { return zoneHolder.at(latitude, longitude); }
};

// The row of a marker read from the backend: an empty stored item of kind
// marker under its object id, its name (else the untitled-marker text), its
// update time, position, icon and sizes; no tags, ratings or pictures; a
// model size of 0 without model, else the model text's length (1 when only
// a model id is known).
UserDataListRow rowFromOnlineMarker(const common::OnlineMarker& marker, const UserDataRowBuilder& builder);

// One titled block of a list page: header title, row count text, rows, and
// an optional header button. A page without grouping shows one section
// with only rows.
template <typename Row>
struct UserDataListSection {
  std::optional<std::string> title{};
  std::optional<std::string> countText{};
  std::vector<Row> rows{};
  std::optional<std::string> actionLabel{};
  std::function<void()> action{};
};

}  // namespace orvane::user_data
