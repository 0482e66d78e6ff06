#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "planning/exposure/timelapse/adaptive_timelapse_panel_state.h"

class QCheckBox;
class QPushButton;

namespace orvane::common::inline l10n {
class AppLocalizations;
}  // namespace orvane::common::inline l10n

namespace orvane::l10n::cards {
class Messages;
}  // namespace orvane::l10n::cards

namespace orvane::planning {

// The label and the explanation of a priority.
std::string priorityLabel(const l10n::cards::Messages& texts, TimelapseExposurePriority priority);
std::string priorityExplanation(const l10n::cards::Messages& texts, TimelapseExposurePriority priority);

// How a priorities chooser differs where it opens: the schedule page's
// "Expose For" sheet has its own title, may carry a note under it, and keeps
// foreground detail and the silhouette apart (ticking one unticks the other).
struct ExposurePrioritiesSheetStyle {
  std::optional<std::string> title;  // none: the priorities title
  std::optional<std::string> note;
  bool foregroundExcludesSilhouette = false;
};

// The priorities chooser: one checkbox row per priority in member order and
// "Done", disabled while nothing is ticked, which hands the set to `onDone`.
class ExposurePrioritiesSheet : public QWidget {
 public:
  ExposurePrioritiesSheet(std::shared_ptr<const common::AppLocalizations> messages,
                          std::set<TimelapseExposurePriority> chosen,
                          std::function<void(const std::set<TimelapseExposurePriority>&)> onDone,
                          QWidget* parent = nullptr, ExposurePrioritiesSheetStyle style = {});

  const std::set<TimelapseExposurePriority>& chosen() const { return chosen_; }
  QCheckBox* checkBox(TimelapseExposurePriority priority) const { return boxes_.at(priority); }
  QPushButton* doneButton() const { return done_; }

 private:
  std::set<TimelapseExposurePriority> chosen_;
  std::map<TimelapseExposurePriority, QCheckBox*> boxes_;
  QPushButton* done_;
};

}  // namespace orvane::planning
