#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/l10n/app_localizations.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"
#include "planning/deep_sky/core/night_target_ranking.h"
#include "planning/deep_sky/night_exposure_details_state.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {
class ExpandableSectionHeader;
}

namespace orvane::planning {

class NightExposureSettings;

// The dim line under a night target's title: its type, its constellation in
// the messages' language (when it has one), "mag" and the magnitude with one
// decimal (0 without one) and, with a known size, the size in whole arc
// minutes, joined by two blanks.
QString nightTargetSubtitle(const common::AppLocalizations& messages, const common::DeepSkyObject& object);

// An expanded night target: its exposure details holding its own timeline
// chart (single mode, this target alone, the settings' minimum altitude and
// moon-time choice, the page's night), stretched to the width.
class NightTargetDetails : public QWidget {
 public:
  // `parent` must already sit under the page's messages: the chart reads its
  // texts while it is built.
  NightTargetDetails(std::shared_ptr<const common::AppLocalizations> messages, const NightTargetResult& result,
                     NightExposureSettings& settings, const DeepSkyNightWindow& frame, HorizonProfileSource horizon,
                     QWidget* parent);
};

// One ranked target of the night page: a header that selects it (thumbnail,
// title, subtitle and the five summary chips: usable time, best moment, its
// altitude, the Moon's distance and the filter advice) with a chevron that
// expands it, the photo credit, and the details, faded in when expanded.
// The row keeps no state of its own; the page says whether it is expanded.
class NightTargetRow : public QWidget {
 public:
  struct Actions {
    std::function<void()> onSelect;
    std::function<void()> onToggleExpanded;
  };

  // `parent` must already sit under the page's messages (see NightTargetDetails).
  NightTargetRow(std::shared_ptr<const common::AppLocalizations> messages, NightTargetResult result,
                 NightExposureSettings& settings, DeepSkyNightWindow frame, bool expanded, Actions actions,
                 HorizonProfileSource horizon, QWidget* parent);
  ~NightTargetRow() override;

  const NightTargetResult& result() const { return result_; }
  bool expanded() const { return expanded_; }
  // Turns the chevron and fades the details in or out (180 ms).
  void setExpanded(bool expanded);

  QWidget* header() const { return header_; }
  common::ExpandableSectionHeader* chevron() const { return chevron_; }
  // The details while expanded or fading out, else null.
  NightTargetDetails* details() const { return details_; }

 private:
  void showDetails();

  std::shared_ptr<const common::AppLocalizations> messages_;
  NightTargetResult result_;
  NightExposureSettings& settings_;
  DeepSkyNightWindow frame_;
  HorizonProfileSource horizon_;
  bool expanded_;
  QWidget* header_ = nullptr;
  common::ExpandableSectionHeader* chevron_ = nullptr;
  NightTargetDetails* details_ = nullptr;
  platform::ui::Animation fade_;
  platform::ListenerHandle fadeListener_;
  platform::ListenerHandle fadeStatusListener_;
};

}  // namespace orvane::planning
