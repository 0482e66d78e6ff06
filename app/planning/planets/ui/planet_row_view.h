#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "common/l10n/app_localizations.h"
#include "planning/planets/core/planet_night_rows.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {
class ExpandableSectionHeader;
}

namespace orvane::planning {

// One planet of the panel: badge, name and status, magnitude and rise and
// set, the feature chips and the chevron; below it the details, cross-faded
// (180 ms) while expanded. The head is tappable only with `onUse`.
class PlanetRowView : public QWidget {
 public:
  PlanetRowView(PlanetNightRow row, std::shared_ptr<const common::AppLocalizations> messages, bool expanded,
                std::function<void()> onUse, std::function<void()> onToggle, QWidget* parent = nullptr);
  ~PlanetRowView() override;

  const PlanetNightRow& row() const { return row_; }
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // The tappable head, or null without a tap action.
  QWidget* head() const { return head_; }
  common::ExpandableSectionHeader* chevron() const { return chevron_; }
  // The details while shown or fading out; else null.
  QWidget* details() const { return details_; }

 private:
  void showDetails();

  PlanetNightRow row_;
  std::shared_ptr<const common::AppLocalizations> messages_;
  bool expanded_;
  QWidget* head_ = nullptr;
  common::ExpandableSectionHeader* chevron_ = nullptr;
  QWidget* details_ = nullptr;
  platform::ui::Animation fade_;
  platform::ListenerHandle fadeListener_;
  platform::ListenerHandle fadeStatusListener_;
};

// The details of a planet: magnitude, alt/az, best tonight, local peak,
// elongation and phase.
QWidget* buildPlanetDetails(const PlanetNightRow& row, const common::AppLocalizations& messages, QWidget* context);

}  // namespace orvane::planning
