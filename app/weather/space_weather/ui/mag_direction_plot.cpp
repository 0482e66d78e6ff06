/*
 * Puts a header with the latest readings above a fixed-height canvas and supplies the canvas with
 * the trail for the current window. The header text is made once in the constructor, while
 * rebuildPlot runs there and again on window and clock notifications. It derives the trail, packs
 * it with the theme's colours into a fresh MagDirectionPainter and stores that in painter_, which
 * Canvas reads when it paints.
 */
#include "weather/space_weather/ui/mag_direction_plot.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "common/context/planning_context.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/core/time_series_chart_geometry.h"
#include "weather/space_weather/ui/chart_header_row.h"

namespace orvane::weather {

QString magDirectionHeaderValue(const MagDirectionPlotConfig& config) {
  // The two last samples are taken independently, with no check that their times agree. An unset
  // formatter in the config falls back to the shared degree formatter.
  if (config.lon.empty() || config.lat.empty()) return {};
  const auto lonText = config.lonFormat ? config.lonFormat(config.lon.back().value)
                                        : QString::fromStdString(formatLongitudeDegrees(config.lon.back().value));
  const auto latText = config.latFormat ? config.latFormat(config.lat.back().value)
                                        : QString::fromStdString(formatLatitudeDegrees(config.lat.back().value));
  return config.lonName + QStringLiteral(" ") + lonText + QStringLiteral(" / ") + config.latName +
         QStringLiteral(" ") + latText;
}

class MagDirectionPlot::Canvas : public QWidget {
 public:
  explicit Canvas(MagDirectionPlot* plot) : QWidget(plot), plot_(plot) {
    setObjectName("magDirectionCanvas");
    setFixedHeight(static_cast<int>(std::round(kChartPlotHeight)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    plot_->painter_.paint(painter, QSizeF(size()), this);
  }

 private:
  // The plot is also the Qt parent and deletes the canvas, so this pointer carries no ownership.
  MagDirectionPlot* plot_;
};

MagDirectionPlot::MagDirectionPlot(MagDirectionPlotConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), now_(base::DateTime::now().toUtc()) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* header = new ChartHeaderRow(
      config_.title, chartOneLineValue(magDirectionHeaderValue(config_), theme.font(0.85, 700), theme.colors().text),
      theme.colors().text, nullptr, this);
  column->addWidget(header);
  column->addSpacing(4);
  canvas_ = new Canvas(this);
  column->addWidget(canvas_);
  // Must come after canvas_ is created, because rebuildPlot calls update() on it.
  rebuildPlot();
  if (config_.window) windowListener_ = config_.window->addListener([this] { rebuildPlot(); });
  clockListener_ = common::PlanningContext::instance().clock().addListener([this] { rebuildPlot(); });
}

void MagDirectionPlot::rebuildPlot() {
  const base::Duration window = config_.window ? config_.window->value() : base::Duration::days(1);
  // now_ and config_.planningTime keep their values from construction; between rebuilds only the
  // window can differ.
  const std::optional<DirectionTrail> trail =
      directionTrail(config_.lon, config_.lat, now_, window, config_.planningTime);
  // Without a trail the whole widget is hidden, header included. Dropping the points makes the
  // next trail differ from a null pointer, so it is repainted.
  setVisible(trail.has_value());
  if (!trail) {
    painter_.points.reset();
    return;
  }
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  MagDirectionPainter next;
  next.fontSize = theme.textSize();
  next.points = std::make_shared<const std::vector<DirectionPoint>>(trail->points);
  next.cursor = std::make_shared<const DirectionPoint>(trail->cursor);
  next.minLon = trail->minLon;
  next.maxLon = trail->maxLon;
  next.minLat = trail->minLat;
  next.maxLat = trail->maxLat;
  next.borderColour = theme.colors().border;
  next.dimTextColour = theme.colors().dimText;
  next.textColour = theme.colors().text;
  // Compared before the move, which overwrites the previous inputs in painter_.
  const bool repaint = next.needsRepaint(painter_);
  painter_ = std::move(next);
  if (repaint) canvas_->update();
}

}  // namespace orvane::weather
