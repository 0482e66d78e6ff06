#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "map/painters/core/sounding_chart_geometry.h"
#include "weather/forecast/core/skew_t_view.h"
#include "weather/forecast/core/sounding_parcel_analysis.h"

class QVBoxLayout;

namespace orvane::weather {
class SkewTControls;
}

namespace orvane::weather {

// The state of one sounding view: zoom, mode, table, selection, and what is
// computed from the levels once.
struct SoundingViewState {
  // The zoom and pan matrix (scene → viewport); replaced, not changed, on a reset.
  std::shared_ptr<ViewMatrix> transformation = std::make_shared<ViewMatrix>();
  int viewGeneration = 0;
  std::optional<bool> skew{};  // set from the view's initial mode the first time it is read
  bool tableMode = false;
  std::optional<double> selectedHeight{};  // m
  std::vector<std::vector<map::SoundingPoint>> moistAdiabats;
  ParcelAnalysis analysis;

  // Choose a mode: back to the chart, zoom reset, the selection kept.
  void chooseMode(bool skewMode);
  void toggleTable() { tableMode = !tableMode; }
  // Back to the unzoomed chart with nothing selected.
  void fit();
  // A fresh identity matrix and zoom area.
  void resetSoundingView();
  // "Fit Chart" does something: the table is shown, a level is picked or the chart is zoomed.
  bool fitEnabled() const { return tableMode || selectedHeight.has_value() || !transformation->isIdentity(); }
};

// The analysis and the moist adiabats of a new state for `levels`.
SoundingViewState initSoundingViewState(const std::vector<map::SoundingLevel>& levels);

// The level the readout shows: the selected height (else the lowest level)
// clamped to the column; none for fewer than two levels.
std::optional<map::SoundingLevel> soundingReadoutLevel(const std::vector<map::SoundingLevel>& levels,
                                                       std::optional<double> selectedHeight);

// The interactive chart area of the sounding view ("sounding-viewport"): the
// diagram ("sounding-plot") in a zoom and pan layer of 1× to 8×, under the
// fixed axes ("sounding-fixed-axes"). A tap, or a one-finger drag while not
// zoomed, picks the level under it; zoomed, a drag pans; the wheel or a
// pinch zooms.
class SoundingPlotArea : public QWidget {
 public:
  SoundingPlotArea(const std::vector<map::SoundingLevel>& levels, SoundingViewState& state,
                   std::function<void()> selectionChanged, std::function<void()> zoomChanged,
                   QWidget* parent = nullptr);
  // The scale of the current size, none while the plot is too small.
  std::optional<SkewTView> currentView() const;
  // Picks the level under a viewport point, as a tap does.
  void selectSoundingPoint(QPointF viewportPoint);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void zoomAt(QPointF at, double factor);
  void panBy(QPointF delta);
  void clampMatrix();

  std::vector<map::SoundingLevel> levels_;
  SoundingViewState& state_;
  std::function<void()> selectionChanged_;
  std::function<void()> zoomChanged_;
  QWidget* plot_;
  QWidget* axes_;
  std::optional<QPointF> dragFrom_;
  bool dragged_ = false;
};

// One forecast sounding as an interactive chart: the controls row, the
// legend, the height-profile or Skew-T chart with the lifted parcel and its
// areas, the readout of the picked level and the caption; or the table of
// the levels instead of the chart. "Full Screen" opens the same levels on a
// page of their own.
class SoundingView : public QWidget {
 public:
  SoundingView(std::vector<map::SoundingLevel> levels, base::DateTime time, bool fullScreen, bool initialSkew,
               QWidget* leading = nullptr, QWidget* parent = nullptr);
  ~SoundingView() override;

  // New levels for the same view: the analysis is made again, the mode,
  // table, selection and zoom stay.
  void setLevels(std::vector<map::SoundingLevel> levels, base::DateTime time);
  // Another leading control (the card's new toggle row).
  void setLeading(QWidget* leading);
  const SoundingViewState& state() const { return state_; }
  SoundingPlotArea* plotArea() const { return plotArea_; }

  // The controls' actions.
  void chooseMode(bool skew);
  void toggleTable();
  void fit();
  void openFullScreen();
  void openHelp();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  QWidget* caption();
  SkewTControls* buildControls();
  void replaceControls();
  void replaceReadout();

  std::vector<map::SoundingLevel> levels_;
  base::DateTime time_;
  bool fullScreen_;
  bool initialSkew_;
  QWidget* leading_;
  SoundingViewState state_;
  QVBoxLayout* column_;
  SoundingPlotArea* plotArea_ = nullptr;
  QWidget* controls_ = nullptr;
  QWidget* readout_ = nullptr;
  bool compact_ = false;
};

}  // namespace orvane::weather
