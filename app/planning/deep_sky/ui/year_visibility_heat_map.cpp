/*
 * Draws the year from a cached raster and lays the axes, midnight line and cursors over it at
 * paint time. setVisibility() just stores the year and asks for a repaint; paintEvent() calls
 * ensureRaster(), which starts a render unless the installed or the pending raster already has the
 * current key of year and colours. The finished image goes through renderInto() to a callback that
 * installs it and repaints; until then the axes show without it.
 */
#include "planning/deep_sky/ui/year_visibility_heat_map.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <exception>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "planning/deep_sky/ui/heat_map_labels.h"
#include "planning/deep_sky/ui/night_pick_area.h"
#include "planning/deep_sky/ui/render_heat_map_image.h"
#include "planning/deep_sky/year_visibility_sheet_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// The moonlit colour comes from the palette, so a theme change that alters it gives a new key and,
// at the next paint, a new raster.
HeatMapColours currentHeatMapColours() {
  return {.usableColour = HeatMapColours{}.usableColour, .moonlitColour = common::currentPalette().moon.value};
}

// The arguments are taken by value because the coroutine outlives the call that started it.
// `install` holds a bare pointer to the view, so the expiry test must stay between the await and
// the call.
QCoro::Task<> renderInto(std::weak_ptr<bool> alive, YearVisibilityPtr visibility, HeatMapColours colours,
                         std::function<void(QImage)> install) {
  try {
    QImage image = co_await renderHeatMapImage(std::move(visibility), colours);
    if (alive.expired()) co_return;  // the view is gone: the raster goes with this frame
    install(std::move(image));
  } catch (...) {
    // Reported, not retried: the failed key stays pending while the view lives.
    platform::logLine("[annual visibility] the heat map could not be rendered");
    platform::reportUncaughtError(std::current_exception());
  }
}

}  // namespace

YearVisibilityHeatMap::YearVisibilityHeatMap(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
  // The area gets the layout through a callback, so a pick can be measured against the present
  // width and year.
  new NightPickArea(this, [this] { return layout(); }, [this](int night) {
    if (onSelectNight_) onSelectNight_(night);
  });
}

YearVisibilityHeatMap::~YearVisibilityHeatMap() = default;

void YearVisibilityHeatMap::setVisibility(YearVisibilityPtr visibility) {
  visibility_ = std::move(visibility);
  updateGeometry();
  update();
}

void YearVisibilityHeatMap::setSelectedNight(std::optional<int> night) {
  if (selectedNight_ == night) return;
  selectedNight_ = night;
  update();
}

YearVisibilityHeatMap::RasterKey YearVisibilityHeatMap::currentKey() const {
  return {visibility_.get(), currentHeatMapColours()};
}

// Hides QWidget::layout(): inside this class the name gives the night axis, not a Qt layout.
// Without a year it has zero nights.
NightAxisLayout YearVisibilityHeatMap::layout() const {
  return {.left = hourGutterWidth(this),
          .right = static_cast<double>(width()),
          .nightCount = visibility_ ? static_cast<int>(visibility_->nights.size()) : 0};
}

double YearVisibilityHeatMap::chartHeight() const {
  const double chartWidth = std::max(width() - hourGutterWidth(this), 1.0);
  return std::clamp(0.62 * chartWidth, 150.0, 280.0);
}

// Repeats the formula of chartHeight() for a proposed width and adds the month axis below. The two
// must stay in step, or the axis no longer fits its space. Width 360 with a gutter of 30 and a
// label line of 14 gives 0.62 × 330 = 204.6, plus 21 and 6 is 231.6, so 232.
int YearVisibilityHeatMap::heightForWidth(int width) const {
  const double chartWidth = std::max(width - hourGutterWidth(this), 1.0);
  return static_cast<int>(std::ceil(1.5 * labelLineHeight(this) + std::clamp(0.62 * chartWidth, 150.0, 280.0) + 6));
}

QSize YearVisibilityHeatMap::sizeHint() const { return {360, heightForWidth(360)}; }

void YearVisibilityHeatMap::ensureRaster() {
  if (!visibility_) return;
  const RasterKey key = currentKey();
  // Without the pending test, each paint during a render would start another one.
  if (imageKey_ == key || pendingKey_ == key) return;
  // Set before the render starts, since install() drops an image whose key is not the pending one.
  pendingKey_ = key;
  auto install = [this, key](QImage image) {
    if (pendingKey_ != key) return;  // a newer visibility was asked for: drop this raster
    image_ = std::move(image);
    imageKey_ = key;
    pendingKey_.reset();
    update();
  };
  platform::runDetached(renderInto(alive_, visibility_, key.second, std::move(install)));
}

void YearVisibilityHeatMap::paintEvent(QPaintEvent*) {
  if (!visibility_) return;
  ensureRaster();
  const NightTargetYear& visibility = *visibility_;
  const NightAxisLayout axis = layout();
  const double height = chartHeight();
  const int slotCount = visibility.endSlot - visibility.firstSlot;
  // Guards the division below against an empty slot range.
  if (slotCount < 1) return;
  const double rowHeight = height / slotCount;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (imageKey_ == currentKey() && !image_.isNull()) {
    painter.drawImage(QRectF(axis.left, 0, axis.right - axis.left, height), image_);
  }
  const common::ThemePalette& palette = common::currentPalette();
  // Slots are five minutes long and slot 144 is midnight, 12 hours after slot 0. With slots 60 to
  // 228 in a height of 280, a row is 280 / 168 = 1.67 high and the line lies at 84 rows, 140 down.
  const double midnight = (144 - visibility.firstSlot) * rowHeight;
  if (midnight > 0 && midnight < height) {
    QColor line = common::toQColor(palette.text);
    line.setAlphaF(0.14f);
    painter.setPen(QPen(line, 1));
    painter.drawLine(QPointF(axis.left, midnight), QPointF(axis.right, midnight));
  }
  const QFont font = heatMapLabelFont(this);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(common::toQColor(palette.dimText));
  const QStringList hourLabels = nightHourLabels(this);
  for (const HeatMapHourTick& tick : heatMapHourTicks(visibility.firstSlot, visibility.endSlot)) {
    const QString& label = hourLabels[tick.hoursAfterStart];
    const double labelHeight = metrics.height();
    // A tick row is an hour, 12 slots. The label is centred on it, then kept inside the chart: at
    // row 0 a label 14 high would start at -7 and is moved to 0.
    const double y =
        std::clamp(tick.row * 12 * rowHeight - labelHeight / 2, 0.0, std::max(height - labelHeight, 0.0));
    painter.drawText(QPointF(axis.left - 4 - metrics.horizontalAdvance(label), y + metrics.ascent()), label);
  }
  drawMonthAxis(painter, axis, monthAxisLabels(this, (axis.right - axis.left) / 12), font, height + 6,
                visibility.year);
  nightCursorsPainter(axis, height, planningNightIndex(visibility), todayNightIndex(visibility), selectedNight_)
      .paint(painter, size());
}

}  // namespace orvane::planning
