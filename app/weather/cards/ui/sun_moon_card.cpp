#include "weather/cards/ui/sun_moon_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "common/context/planning_context.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_symbols.h"
#include "common/widgets/cards/chart_legend.h"
#include "common/widgets/cards/event_chip.h"
#include "common/widgets/cards/next_event_caption.h"
#include "common/widgets/cards/sky_body_compass_badge.h"
#include "common/widgets/cards/sky_symbol_view.h"
#include "common/widgets/painters/day_chart_painter.h"
#include "common/widgets/painters/sky_chart_painting.h"
#include "common/widgets/painters/sky_path_painter.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/painter_layer.h"
#include "weather/cards/ui/sky_body_badge_button.h"
#include "weather/cards/ui/sky_event_chip.h"
#include "weather/cards/ui/sky_event_texts.h"

namespace orvane::weather {

namespace {

// The chips' slots line up with the chart's leader lines, 3 px in from either edge.
constexpr int kRowInset = 3;

}  // namespace

// The chart layers and the badge row over them, all anchored top-left.
class SunMoonCard::ChartStack : public QWidget {
 public:
  ChartStack(std::vector<QWidget*> layers, std::vector<int> heights, QWidget* row)
      : layers_(std::move(layers)), heights_(std::move(heights)), row_(row) {
    for (QWidget* layer : layers_) layer->setParent(this);
    row_->setParent(this);
    row_->raise();
  }
  QSize sizeHint() const override {
    int height = row_->sizeHint().height();
    for (const int h : heights_) height = std::max(height, h);
    return {row_->sizeHint().width(), height};
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i]->setGeometry(0, 0, width(), heights_[i]);
    row_->setGeometry(0, 0, width(), row_->sizeHint().height());
  }

 private:
  std::vector<QWidget*> layers_;
  std::vector<int> heights_;
  QWidget* row_;
};

SunMoonCard::SunMoonCard(QWidget* parent) : SkyStateView(parent) {
  dayChart_ = new PainterLayer([this](QPainter& painter, QSizeF size, const QWidget* context) {
    if (attached() && showsPlace()) common::DayChartPainter{timeline()}.paint(painter, size, context);
  });
  skyPath_ = new PainterLayer([this](QPainter& painter, QSizeF size, const QWidget* context) {
    if (attached() && showsPlace()) common::SkyPathPainter{positions(), timeline()}.paint(painter, size, context);
  });

  // The badges start from the planning context's state and follow the view tree's once shown.
  const common::SkyBodyPositions& initial = common::PlanningContext::instance().skyBodyPositions();
  auto* row = new QWidget;
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  sunBadge_ = skyBodyBadgeButton(common::sunSymbol(initial));
  moonBadge_ = skyBodyBadgeButton(common::moonSymbol(initial));
  caption_ = new common::NextEventCaptionLabel;
  rowLayout->addWidget(sunBadge_, 0, Qt::AlignTop);
  rowLayout->addWidget(caption_, 1, Qt::AlignTop);
  rowLayout->addWidget(moonBadge_, 0, Qt::AlignTop);

  noPlace_ = new QLabel;
  noPlace_->setObjectName(QStringLiteral("noPlace"));
  noPlace_->setAlignment(Qt::AlignCenter);
  noPlace_->setWordWrap(true);
  noPlace_->hide();

  stack_ = new ChartStack({dayChart_, skyPath_, noPlace_},
                          {static_cast<int>(common::DayChartPainter::kHeight),
                           static_cast<int>(common::SkyPathPainter::kHeight),
                           static_cast<int>(common::DayChartPainter::kHeight)},
                          row);

  eventRow_ = new QWidget;
  auto* events = new QHBoxLayout(eventRow_);
  events->setContentsMargins(kRowInset, 0, kRowInset, 0);
  events->setSpacing(0);

  const common::ThemePalette& palette = common::currentPalette();
  // The labels come with the messages of the view tree, once attached.
  sunTrack_ = new common::ChartLegendEntry(common::toQColor(palette.sun), {});
  moonTrack_ = new common::ChartLegendEntry(common::toQColor(palette.moon), {});
  legend_ = new common::ChartLegend({sunTrack_, moonTrack_});
  platform::ui::Theme::repaintOnChange(this, [this] {
    sunTrack_->setColour(common::toQColor(common::currentPalette().sun));
    moonTrack_->setColour(common::toQColor(common::currentPalette().moon));
    update();
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(stack_);
  column->addWidget(eventRow_);
  column->addWidget(legend_);
}

void SunMoonCard::rebuildEventRow() {
  for (common::EventChip* chip : chips_) chip->deleteLater();
  chips_.clear();
  auto* events = static_cast<QHBoxLayout*>(eventRow_->layout());
  while (QLayoutItem* item = events->takeAt(0)) delete item;
  const SkyEventChipStyle style{.nameFont = common::chartFont(this, 11),
                                .timeFont = common::chartFont(this, 15, 600),
                                .alignment = Qt::AlignHCenter,
                                .maxNameLines = 4,
                                .padding = QMargins(2, 4, 2, 4),
                                .sharesRowWidth = true};
  if (!showsPlace()) return;
  for (const common::DayEvent& event : timeline().riseSetEvents()) {
    common::EventChip* chip = buildSkyEventChip(eventRow_, event, style);
    events->addWidget(chip, 1);
    chip->show();
    chips_.push_back(chip);
  }
}

void SunMoonCard::timelineChanged() {
  legend_->setLabels(
      {common::viewMessage(this, "chart_legend_sun_track"), common::viewMessage(this, "chart_legend_moon_track")});
  noPlace_->setText(common::viewMessage(this, "md_no_location"));
  noPlace_->setVisible(!showsPlace());
  rebuildEventRow();
  positionsChanged();
  dayChart_->update();
}

void SunMoonCard::positionsChanged() {
  const common::SkyBodyPositions& now = positions();
  common::SkySymbol sun = common::sunSymbol(now);
  common::SkySymbol moon = common::moonSymbol(now);
  if (!showsPlace()) sun.opacity = moon.opacity = 0.5;
  sunBadge_->symbol()->setSymbol(std::move(sun));
  moonBadge_->symbol()->setSymbol(std::move(moon));
  caption_->setCaption(showsPlace() ? nextSunMoonEvent(this, now, timeline()) : std::nullopt);
  sunBadge_->update();
  moonBadge_->update();
  skyPath_->update();
}

}  // namespace orvane::weather
