#pragma once

#include <functional>

#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::common::inline widgets {
class CompactSwitch;
}

namespace orvane::user_data {

// The options card: switches for showing the name on the map, the marker in
// the viewfinder and its name in the viewfinder; its summary counts those on
// ("2 on"). The viewfinder switch goes through the editor state, which also
// marks the visibility as chosen by the user.
class MarkerOptionsSection : public MarkerEditorSection {
 public:
  MarkerOptionsSection(MarkerRecord& marker, std::function<void(bool)> setViewfinderVisibility,
                       QWidget* parent = nullptr);

  // Shows the marker's flags again.
  void refresh();
  common::CompactSwitch* flagSwitch(int index) const { return switches_[index]; }

 private:
  void setFlag(int index, bool on);

  MarkerRecord& marker_;
  std::function<void(bool)> setViewfinderVisibility_;
  common::CompactSwitch* switches_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace orvane::user_data
