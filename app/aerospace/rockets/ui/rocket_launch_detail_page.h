#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "aerospace/rockets/core/launch_shootability.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/ui/launch_photo_card.h"
#include "base/date_time.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace orvane::aerospace {

class LaunchPhotoCard;

// What the detail page calls outside its own views.
struct RocketLaunchDetailHooks {
  // Refreshes the launch's backend trajectory records (at most once a
  // minute, a few seconds at most); never fails. Empty: the page counts the
  // parameters as loaded at once.
  std::function<QCoro::Task<>(std::string launchId)> ensureServerLaunchParams{};
  LaunchPhotoCardHooks photoCard{};
  // The clock of the countdown and the track (the device's when empty).
  std::function<base::DateTime()> clock{};
  // The observer position (degrees); the planning place once the planning
  // context runs, else (0, 0), when empty.
  std::function<std::pair<double, double>()> observer{};
};

// The detail page of one upcoming launch: picture, status, live countdown with
// the launch time, precision, window and weather probability, the photo
// opportunity card for where the user is, the launch facts and the
// livestream button. It refreshes every second and whenever the rocket track
// store changes, and recomputes the observer figures when the position
// changes. Without a launch it shows that the launch is no longer listed.
class RocketLaunchDetailPage : public QWidget {
 public:
  RocketLaunchDetailPage(std::optional<RocketLaunch> launch, RocketLaunchDetailHooks hooks, QWidget* parent = nullptr);
  ~RocketLaunchDetailPage() override;

  const std::optional<RocketLaunch>& launch() const { return launch_; }
  const LaunchObserverData& observerData() const { return state_; }
  bool paramsLoaded() const { return state_.paramsLoaded; }
  // The parts of the page (null when not shown).
  QLabel* titleLabel() const { return title_; }
  QLabel* countdownLabel() const { return countdown_; }
  QLabel* statusLabel() const { return status_; }
  QWidget* statusDot() const { return statusDot_; }
  QWidget* imageBox() const { return image_; }
  QWidget* imagePlaceholder() const { return imagePlaceholder_; }
  QWidget* mapsPill() const { return mapsPill_; }
  QWidget* livestreamButton() const { return livestream_; }
  LaunchPhotoCard* photoCard() const { return photoCard_; }
  QWidget* timelineView() const { return timeline_; }
  // Every text of the countdown and facts cards, in order.
  const QStringList& factTexts() const { return facts_; }
  // How often the body was built.
  int builds() const { return builds_; }

  // One tick of the ticker: the countdown follows the clock and the observer
  // figures the position.
  void tick();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildFrame();
  void rebuild();
  void refreshObserver();
  void replaceBody(QWidget* body);
  void buildImage(QVBoxLayout* column);
  QWidget* buildCountdownCard();
  QWidget* buildFactsCard();
  QCoro::Task<> loadImage(std::string url);
  QCoro::Task<> loadServerParams();
  base::DateTime now() const;
  bool isShownPage() const;

  std::optional<RocketLaunch> launch_;
  RocketLaunchDetailHooks hooks_;
  LaunchObserverData state_;
  std::shared_ptr<const RocketAscentTrack> trackObject_;
  std::unique_ptr<QTimer> ticker_;
  platform::ListenerHandle revisionListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool built_ = false;
  int builds_ = 0;
  std::optional<QImage> picture_;
  bool pictureRequested_ = false;

  QLabel* title_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* countdown_ = nullptr;
  QLabel* status_ = nullptr;
  QWidget* statusDot_ = nullptr;
  QWidget* image_ = nullptr;
  QWidget* imagePlaceholder_ = nullptr;
  QWidget* mapsPill_ = nullptr;
  QWidget* livestream_ = nullptr;
  LaunchPhotoCard* photoCard_ = nullptr;
  QWidget* timeline_ = nullptr;
  QStringList facts_;
};

// The message of a NET precision: the unit's label, or the name as it is.
std::string launchPrecisionLabel(const common::AppLocalizations& messages, const std::string& precisionName);

}  // namespace orvane::aerospace
