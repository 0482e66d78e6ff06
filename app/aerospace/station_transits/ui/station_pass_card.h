#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <string>

#include "aerospace/station_transits/core/station_pass.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class CollapsibleContent;
class ChevronToggleButton;
}  // namespace orvane::common::inline widgets

namespace orvane::aerospace {

// What the pass card offers of the pass capture and the mount; the features
// that build those fill it at start-up. Empty members: the planner button does
// nothing, the pass never shows as armed, no tracking button is shown.
struct PassShootHooks {
  // Opens the pass shoot planner of the pass (with the card's title).
  std::function<void(const QWidget* context, const StationPass& pass, const std::string& title)> openPlanner{};
  // Whether the pass is the one whose alert is armed, and what tells of a change.
  std::function<bool(const StationPass& pass)> isArmed{};
  platform::Listenable* armedChanges = nullptr;
  // The mount tracking button of the pass, or none.
  std::function<QWidget*(const StationPass& pass, const std::string& title, QWidget* parent)> buildTrackingButton{};
};
PassShootHooks& passShootHooks();

// The quality colour of a peak elevation (degrees): statusGood at 30 or more,
// statusCaution at 15 or more, else dimText.
QColor passQualityColour(const QWidget* context, double peakElevationDeg);
// 3 stars at 30 degrees or more, 2 at 15 or more, else 1.
int passRating(double peakElevationDeg);
// "now" while the visible part runs, "passed" after it, else the compact time
// until its start.
std::string passStatusText(const QWidget* context, const StationPass& pass, const base::DateTime& now);

// One visible pass: its object and kind, the star rating, the date and period
// (a tap moves the planning time there), a twilight caution and, expanded, the
// rise and set, visible start and end, best-altitude time, peak with its
// direction, range and magnitude, and for staff the auto-shoot and tracking
// buttons. Reads the clock at each build.
class StationPassCard : public QWidget {
 public:
  struct Options {
    std::function<void()> onTap{};
    bool embedded = false;  // no frame of its own, inside another card
    bool initiallyExpanded = false;
    bool tappable = true;
    bool withActions = true;
  };
  StationPassCard(StationPass pass, Options options, QWidget* parent = nullptr);

  const StationPass& pass() const { return pass_; }
  bool expanded() const { return expanded_; }
  // Opens or closes the details (the height eases over 180 ms).
  void setExpanded(bool expanded);
  QString titleText() const;
  QString linkText() const;
  // Rebuilds from the pass and the clock.
  void rebuild();
  // The clock moved: rebuilds when what it shows depends on it (the details'
  // countdown, the title dimmed once the pass has ended).
  void refreshClock();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  StationPass pass_;
  Options options_;
  bool expanded_;
  bool shownEnded_ = false;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* link_ = nullptr;
  common::ChevronToggleButton* chevron_ = nullptr;
  common::CollapsibleContent* details_ = nullptr;
};

// The full-width auto-shoot button of a pass: enabled until the visible end,
// or while the pass is armed; a staff tap opens the pass shoot planner.
class PassAutoShootButton : public QWidget {
 public:
  PassAutoShootButton(StationPass pass, std::string title, QWidget* parent = nullptr);
  bool isArmed() const;
  bool isEnabledNow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QSize sizeHint() const override;

 private:
  StationPass pass_;
  std::string title_;
  platform::ListenerHandle armedListener_;
};

}  // namespace orvane::aerospace
