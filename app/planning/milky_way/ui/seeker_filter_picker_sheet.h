#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "planning/milky_way/core/milky_way_seeker_filter.h"
#include "planning/milky_way/milky_way_seeker_labels.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class DropdownPill;
}

namespace orvane::planning {

// How a picker is headed: by a sheet title bar with its close button (the
// seeker panel's), or by a plain bold line with a corner close button on a
// darker barrier (the results sheet's).
enum class SeekerFilterPickerLook { titleBar, plainTitle };

// The picker of one filter dimension: a title bar with a close button, select
// all and select none, and one checkable line per member. It edits a working
// set shared with whoever opened it; every change redraws it at once.
class SeekerFilterPickerSheet : public QWidget {
 public:
  SeekerFilterPickerSheet(SeekerFilterDimension dimension, std::shared_ptr<std::set<int>> working,
                          QWidget* parent = nullptr, SeekerFilterPickerLook look = SeekerFilterPickerLook::titleBar);

  void selectAll();
  void selectNone();
  // Removes a checked member, adds an unchecked one.
  void toggle(int value);
  const std::set<int>& working() const { return *working_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();

  SeekerFilterDimension dimension_;
  SeekerFilterPickerLook look_;
  std::shared_ptr<std::set<int>> working_;
  std::vector<SeekerFilterMember> members_;
  QVBoxLayout* rows_ = nullptr;
};

// Shows the picker for one dimension of `filter`; when the sheet is dismissed
// in any way, `store` gets the filter with that dimension's set replaced by
// the picker's working set.
void openFilterPicker(const QWidget* context, const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension,
                      std::function<void(MilkyWaySeekerFilter)> store);
void openFilterPicker(const QWidget* context, const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension,
                      SeekerFilterPickerLook look, std::function<void(MilkyWaySeekerFilter)> store);

// How one filter dimension's pill looks: its Material icon and object name.
struct SeekerFilterPillLook {
  SeekerFilterDimension dimension;
  const char* icon;
  const char* name;
};

// The pills of a filter row, by dimension, in the row's order.
using SeekerFilterPills = std::vector<std::pair<SeekerFilterDimension, common::DropdownPill*>>;

// A horizontally scrolling row, 41 high, of one pill per look, 8 apart, each
// as wide as its label; a tap on a pill calls `onTap` with its dimension.
// The pills are added to `pills`.
QScrollArea* buildSeekerFilterPillRow(std::span<const SeekerFilterPillLook> looks, QMargins margins,
                                      const std::function<void(SeekerFilterDimension)>& onTap,
                                      SeekerFilterPills& pills, QWidget* parent);

}  // namespace orvane::planning
