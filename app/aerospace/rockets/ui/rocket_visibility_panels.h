#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QAbstractButton;

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::aerospace {

// Where the ascent track of a rocket visibility region came from.
enum class AscentTrackSource { imported, mission, manual, server, provisional, numerical, category };

// What the panels of the rocket visibility map read from the page and what
// they hand back to it.
struct RocketVisibilityPanelInputs {
  std::string launchId;
  bool passivation = false;
  double passivationSeconds = 540;
  // Whether the backend set a trajectory for the launch.
  bool backendTrajectory = false;
  // The computed result: whether the likely region has points, the points
  // of the sun and moon transit lines, the track's source.
  bool likelyRegion = false;
  int sunTransitPoints = 0;
  int moonTransitPoints = 0;
  std::optional<AscentTrackSource> trackSource;
  QColor trackColour;
  // A tap that changes the mode or the passivation time; the page recomputes.
  std::function<void(bool passivation)> onMode;
  std::function<void(double seconds)> onPassivationSeconds;
  // The rocket pages' trajectory source control for the launch, shown when
  // the launch has neither an imported nor a backend trajectory; none while
  // the rocket pages offer none.
  std::function<QWidget*(QWidget* parent)> trackSourceControl;
};

// Whether the user imported an ascent trajectory of at least two samples
// for the launch.
bool hasImportedTrajectory(const std::string& launchId);

// Whether an embedded web view can be made: a web engine is installed and
// the platform is not OpenHarmony.
bool embeddedWebViewAvailable();
// The web view over the page's controller, left to right.
QWidget* buildEmbeddedWebView(platform::web::WebPageHost& controller);

// The palette's sun and moon colours, 0xAARRGGBB.
std::uint32_t sunTransitLegendColour();
std::uint32_t moonTransitLegendColour();

// The mode bar: plume and passivation chips, the trajectory source control
// when the launch has no trajectory, and in passivation mode the T+ chips.
class RocketVisibilityModeBar : public QWidget {
 public:
  explicit RocketVisibilityModeBar(RocketVisibilityPanelInputs inputs, QWidget* parent = nullptr);
  QAbstractButton* plumeChip() const { return plume_; }
  QAbstractButton* passivationChip() const { return passivation_; }
  // The T+ chip of the minutes, or null in plume mode.
  QAbstractButton* timeChip(int minutes) const;

 private:
  QAbstractButton* plume_;
  QAbstractButton* passivation_;
  std::vector<std::pair<int, QAbstractButton*>> timeChips_;
};

// The badge saying how precise the region is.
class RocketVisibilityConfidence : public QWidget {
 public:
  explicit RocketVisibilityConfidence(const RocketVisibilityPanelInputs& inputs, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {320, heightForWidth(320)}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// The colour legend of the map.
class RocketVisibilityLegend : public QWidget {
 public:
  explicit RocketVisibilityLegend(const RocketVisibilityPanelInputs& inputs, QWidget* parent = nullptr);
  // The rows' labels and swatch colours (before the 55 % opacity), top down.
  const std::vector<std::pair<QString, QColor>>& rows() const { return rows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::pair<QString, QColor>> rows_;
};

QWidget* buildRocketVisibilityModeBar(RocketVisibilityPanelInputs inputs, QWidget* parent);
QWidget* buildRocketVisibilityConfidence(const RocketVisibilityPanelInputs& inputs, QWidget* parent);
QWidget* buildRocketVisibilityLegend(const RocketVisibilityPanelInputs& inputs, QWidget* parent);

}  // namespace orvane::aerospace
