#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "aerospace/rockets/core/launch_shootability.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "base/date_time.h"
#include "common/l10n/app_localizations.h"

class QAbstractButton;
class QLabel;

namespace orvane::aerospace {

class AscentProfileChart;

// What the photo opportunity card calls in the other rocket views; an empty
// member leaves its control away.
struct LaunchPhotoCardHooks {
  // The sheet that imports a stage CSV file or pasted CSV text for the launch.
  std::function<void(QWidget* context, const RocketLaunch& launch)> showTrackImportSheet{};
  // The staff's server trajectory panel for the launch (it follows the track
  // revision itself); null for none.
  std::function<QWidget*(QWidget* parent, const RocketLaunch& launch)> serverTrajectoryPanel{};
  // Whether the mount can follow the track, and the page that does.
  std::function<bool(const RocketAscentTrack& track)> isTrackableAscent{};
  std::function<void(QWidget* context, std::string title, std::optional<base::DateTime> net,
                     RocketAscentTrack track)>
      openRocketAutoShoot{};
  // Opens the visibility map page of the launch.
  std::function<void(QWidget* context, const RocketLaunch& launch)> openLaunchVisibility{};
  // The launch's display title from its name and pad location.
  std::function<std::string(const RocketLaunch& launch)> launchTitle{};
  // Whether the staff-only controls show; the signed-in user's rights when empty.
  std::function<bool()> staffToolsEnabled{};
};

// The card's inputs from the detail page: the launch, the observer figures and
// the track object (the chart repaints only for another one).
struct LaunchPhotoCardInputs {
  RocketLaunch launch;
  std::optional<LaunchShootability> shootability;
  std::shared_ptr<const RocketAscentTrack> track;
};

// "Shoot it from here?": the twilight-plume and night-trail verdicts for the
// observer, the Sun or Moon transit chance, distance and bearing to the pad,
// the estimated ascent with its sunlit stretch, the trajectory import, the
// Auto Shoot button for staff and the visibility map button. Keeps no state:
// the page builds it anew.
class LaunchPhotoCard : public QWidget {
 public:
  LaunchPhotoCard(const LaunchPhotoCardInputs& inputs, const LaunchPhotoCardHooks& hooks, QWidget* parent);

  // Every line of text, in order (for tests and the screen reader's summary).
  const QStringList& texts() const { return texts_; }
  QAbstractButton* importButton() const { return import_; }
  QAbstractButton* clearImportButton() const { return clearImport_; }
  QAbstractButton* autoShootButton() const { return autoShoot_; }
  QAbstractButton* mapButton() const { return map_; }
  QAbstractButton* sourceButton() const { return source_; }
  QAbstractButton* flightClubPill() const { return flightClub_; }
  AscentProfileChart* chart() const { return chart_; }
  QWidget* transitIcon() const { return transitIcon_; }
  bool transitHighlighted() const { return transitHighlighted_; }

 private:
  QLabel* addText(const QString& text, QWidget* into = nullptr);

  QStringList texts_;
  QAbstractButton* import_ = nullptr;
  QAbstractButton* clearImport_ = nullptr;
  QAbstractButton* autoShoot_ = nullptr;
  QAbstractButton* map_ = nullptr;
  QAbstractButton* source_ = nullptr;
  QAbstractButton* flightClub_ = nullptr;
  AscentProfileChart* chart_ = nullptr;
  QWidget* transitIcon_ = nullptr;
  bool transitHighlighted_ = false;
};

// The card as the detail page places it: inside a rounded card.
QWidget* buildLaunchPhotoCard(const LaunchPhotoCardInputs& inputs, const LaunchPhotoCardHooks& hooks,
                              QWidget* parent, LaunchPhotoCard** card = nullptr);

// The reason lines of the two verdict rows.
std::string twilightReason(const common::AppLocalizations& messages, const LaunchShootability& shootability);
std::string trailReason(const common::AppLocalizations& messages, const LaunchShootability& shootability);

}  // namespace orvane::aerospace
