#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astronomy/engine/milky_way_rows.h"
#include "base/zone_rules.h"
#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "planning/milky_way/core/milky_way_seeker_filter.h"
#include "planning/milky_way/milky_way_seeker_labels.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::planning {

// The four lines of one night in the results: the local date, short weekday
// and clock time (bold), then the core's, the Moon's and the Sun's altitude
// and compass point.
struct SeekerResultRowTexts {
  std::string heading;
  std::string core;
  std::string moon;
  std::string sun;
};

SeekerResultRowTexts seekerResultRowTexts(const common::AppLocalizations& cards,
                                          const common::FormatContext& format,
                                          const astro::MilkyWayCompositionRow& row, const base::IanaZone& localZone);

// A filter pill's label: the dimension's title, with the size of its set in
// parentheses when the set restricts the rows.
std::string seekerFilterPillLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                                  const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension);

// The nights of the last seeker search that pass the sheet's own filter, in
// the search's order, under a header with their count and a row of filter
// pills. The sheet keeps its own copy of the filter from its first build;
// each picker it opens replaces one set of that copy when it closes and hands
// the new filter to `onFilterChanged`. A tapped night goes to `onRowSelected`.
// Weekdays are those of each night in `localZone` (the device's).
class MilkyWaySeekerResultsSheet : public QWidget {
 public:
  MilkyWaySeekerResultsSheet(std::vector<astro::MilkyWayCompositionRow> rows, MilkyWaySeekerFilter filter,
                             std::shared_ptr<const base::IanaZone> localZone,
                             std::function<void(const MilkyWaySeekerFilter&)> onFilterChanged,
                             std::function<void(const astro::MilkyWayCompositionRow&)> onRowSelected,
                             QWidget* parent = nullptr);

  const MilkyWaySeekerFilter& workingFilter() const { return working_; }
  const std::vector<astro::MilkyWayCompositionRow>& shownRows() const { return shown_; }
  // What a tap on the dimension's pill does: opens its picker.
  void openPicker(SeekerFilterDimension dimension);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();

  std::vector<astro::MilkyWayCompositionRow> rows_;
  MilkyWaySeekerFilter working_;
  std::shared_ptr<const base::IanaZone> localZone_;
  std::function<void(const MilkyWaySeekerFilter&)> onFilterChanged_;
  std::function<void(const astro::MilkyWayCompositionRow&)> onRowSelected_;
  std::vector<astro::MilkyWayCompositionRow> shown_;
  QLabel* title_ = nullptr;
  std::vector<std::pair<SeekerFilterDimension, common::DropdownPill*>> pills_;
  QVBoxLayout* list_ = nullptr;
};

}  // namespace orvane::planning
