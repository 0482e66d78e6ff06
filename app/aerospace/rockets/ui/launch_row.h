#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>
#include <vector>

#include "aerospace/rockets/core/launch_sighting_badges.h"
#include "aerospace/rockets/core/rocket_launch.h"

class QLabel;

namespace orvane::aerospace {

class LaunchCountdownRow;

// The thumbnail of a launch row: the launch picture in a square of `side`
// pixels, built where pictures are loaded; null or none: the placeholder tile.
using LaunchThumbnailBuilder = std::function<QWidget*(const RocketLaunch& launch, int side, QWidget* parent)>;

// The label of a sighting badge ("Night trail", "Solar transit").
QString launchBadgeLabel(const QWidget* context, const LaunchSightingBadge& badge);

// One launch of the list, framed and tappable as a whole (the tap opens the
// launch's visibility from `context`, the list that outlives the row's
// rebuilds): thumbnail, title, subtitle, sighting badges, the location line
// and the countdown row, whose pill runs `onOpenDetail`.
class LaunchRow : public QFrame {
 public:
  LaunchRow(RocketLaunch launch, std::vector<LaunchSightingBadge> badges, std::function<void()> onOpenDetail,
            QWidget* context, const LaunchThumbnailBuilder& thumbnail, QWidget* parent = nullptr);

  const RocketLaunch& launch() const { return launch_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }
  QLabel* locationLabel() const { return location_; }
  // The badge labels as shown, in order.
  std::vector<QString> badgeTexts() const { return badgeTexts_; }
  LaunchCountdownRow* countdown() const { return countdown_; }
  // The row's tap: opens the launch's visibility.
  void click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
  QPointer<QWidget> context_;
  RocketLaunch launch_;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QLabel* location_ = nullptr;
  std::vector<QString> badgeTexts_;
  LaunchCountdownRow* countdown_ = nullptr;
};

// The subtitle of a row: vehicle (unless the name mentions it) and provider
// (unless empty), joined with " · ".
std::string launchRowSubtitle(const QObject* context, const RocketLaunch& launch);
// The location line: pad and location, joined with " · "; empty for neither.
std::string launchRowLocation(const QObject* context, const RocketLaunch& launch);

}  // namespace orvane::aerospace
