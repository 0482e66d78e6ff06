#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/lists/core/marker_distance_bands.h"
#include "user_data/lists/user_data_list_row.h"

class QWidget;

namespace orvane::user_data {

class UserMarkerListState;

using MarkerListSection = UserDataListSection<UserDataListRow>;

// The sections of the visible rows: one plain section unless grouping is
// active; else by tab: untitled markers and possible duplicates (tidy),
// modification periods (recent) or distance bands (nearby). Made again only
// when the rows, tab, grouping, language, loading or de-duplication change.
const std::vector<MarkerListSection>& buildMarkerSections(UserMarkerListState& state, const QWidget* context);

// Consecutive rows of one band form one section, labelled by `labelOf`
// (band 0 to 4) with its row count; rows of unknown distance form sections
// without label or count.
template <typename Row>
std::vector<UserDataListSection<Row>> groupRowsByDistanceBand(double unitMetres,
                                                              const std::function<double(const Row&)>& distanceOf,
                                                              const std::vector<Row>& rows,
                                                              const std::function<std::string(int band)>& labelOf) {
  std::vector<UserDataListSection<Row>> sections;
  std::optional<int> openBand;
  for (const Row& row : rows) {
    const std::optional<int> band = markerDistanceBand(distanceOf(row), unitMetres);
    if (sections.empty() || band != openBand) {
      UserDataListSection<Row> section;
      if (band) section.title = labelOf(*band);
      sections.push_back(std::move(section));
      openBand = band;
    }
    sections.back().rows.push_back(row);
  }
  for (auto& section : sections) {
    if (section.title) section.countText = std::to_string(section.rows.size());
  }
  return sections;
}

// The tidy tab's action: runs the de-duplication dialog over a copy of the
// loaded rows, tells the user what it did and reloads after a deletion. Does
// nothing while one runs.
QCoro::Task<> deduplicateMarkers(UserMarkerListState& state, const QWidget* context);

}  // namespace orvane::user_data
