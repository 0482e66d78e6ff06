#pragma once

#include <QImage>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "planning/meteors/core/flux_plot_geometry.h"
#include "planning/meteors/core/meteor_network_files.h"

namespace orvane::planning {

// What a flux plot view shows.
struct FluxPlotView {
  std::string address;            // the picture's full address
  MeteorNetworkWindow window;
  int year = 0;
  double solarLongitude = 0;      // where the crosshair starts
  QString errorText;              // shown when the picture cannot be loaded
  int height = 150;               // 150 for the flux plot, 220 for the full plot (not interactive)
  bool interactive = false;       // zoom and pan (the full-screen dialog)
  bool showFull = false;
  std::function<void(double)> onPick;  // the solar longitude under a moved crosshair
};

// The readout's words: the date and time of an instant, and the flux label.
struct FluxPlotTexts {
  std::function<std::string(const base::DateTime&)> dateText;
  std::string fluxLabel = "Flux";
};

// The flux plot picture with its crosshair and readout. A pointer pressed
// or dragged moves the crosshair (one pointer only; two fingers zoom when
// interactive, as the wheel does, between 0.8 and 5 times).
class FluxPlotWidget : public QWidget {
 public:
  enum class Picture { loading, shown, failed };

  FluxPlotWidget(FluxPlotView view, FluxPlotTexts texts,
                 QWidget* parent = nullptr);
  ~FluxPlotWidget() override;

  const FluxPlotView& view() const { return view_; }
  // Follows new inputs: another year empties the date cache; another address
  // takes that address's cached calibration (or none), places the crosshair
  // again at the new solar longitude and loads the picture and calibration;
  // the same address keeps the crosshair and the calibration.
  void setView(FluxPlotView view);
  int cachedDatesYear() const { return dates_.year(); }
  Picture picture() const { return picture_; }
  FluxPlotFrame frame() const { return {view_.window, view_.showFull, calibration_}; }
  const std::optional<PlotFraction>& crosshair() const { return crosshair_; }
  const std::optional<FluxPlotCalibration>& calibration() const { return calibration_; }
  const QTransform& transform() const { return transform_; }
  // The readout: "λ☉ 140.00°  ·  <date> <time>" and, with a calibration,
  // "<Flux> 12.3  ·  ZHR 95".
  std::vector<std::string> readoutLines();
  // Moves the crosshair to a local position and reports its solar longitude.
  void moveCrosshair(QPointF localPosition);
  // The box the picture fills within the widget.
  QRectF pictureBox() const;
  // Zooms by a factor around a local position (interactive only).
  void zoomAt(QPointF localPosition, double factor);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return !view_.interactive; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void start();
  double aspect() const { return view_.showFull ? 1.5 : 3.0; }

  FluxPlotView view_;
  FluxPlotTexts texts_;
  Picture picture_ = Picture::loading;
  QImage image_;
  QTransform transform_;
  std::set<int> pointers_;
  std::optional<PlotFraction> crosshair_;
  std::optional<QPointF> crosshairPixels_;
  std::optional<FluxPlotCalibration> calibration_;
  SolarLongitudeDates dates_;
  QWidget* spinner_ = nullptr;  // shown while the picture loads
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
