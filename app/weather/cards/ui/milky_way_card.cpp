#include "weather/cards/ui/milky_way_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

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
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/painters/milky_way_chart_layout.h"
#include "common/widgets/painters/milky_way_chart_painter.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/bortle_badge.h"
#include "weather/cards/ui/painter_layer.h"
#include "weather/cards/ui/sky_body_badge_button.h"
#include "weather/cards/ui/sky_event_chip.h"
#include "weather/cards/ui/sky_event_texts.h"

namespace orvane::weather {

namespace {

// The chart's height without any event.
constexpr double kEmptyChartHeight = 184;

bool hasMilkyWayEvents(const common::SunEventTimeline& timeline) {
  return !timeline.morningMilkyWayEvents().empty() || !timeline.eveningMilkyWayEvents().empty() ||
         !timeline.nightEvents().empty();
}

}  // namespace

// The event layer with its chips, the chart over it and the badge row on top,
// all anchored top-left; its height follows the chart's.
class MilkyWayCard::ChartStack : public QWidget {
 public:
  ChartStack(QWidget* events, QWidget* chart, QWidget* row, std::function<void()> onLayout)
      : events_(events), chart_(chart), row_(row), onLayout_(std::move(onLayout)) {
    for (QWidget* child : {events_, chart_, row_}) child->setParent(this);
    row_->raise();
  }
  void setChartHeight(int height) {
    if (height == chartHeight_) return;
    chartHeight_ = height;
    updateGeometry();
    layoutLayers();
  }
  QSize sizeHint() const override { return {row_->sizeHint().width(), std::max(chartHeight_, row_->sizeHint().height())}; }

 protected:
  void resizeEvent(QResizeEvent*) override { layoutLayers(); }

 private:
  void layoutLayers() {
    events_->setGeometry(0, 0, width(), chartHeight_);
    chart_->setGeometry(0, 0, width(), chartHeight_);
    // The chart's own views (the always-daytime line) fill it.
    for (QWidget* child : chart_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setGeometry(chart_->rect());
    row_->setGeometry(0, 0, width(), row_->sizeHint().height());
    onLayout_();
  }

  QWidget* events_;
  QWidget* chart_;
  QWidget* row_;
  std::function<void()> onLayout_;
  int chartHeight_ = 184;
};

MilkyWayCard::MilkyWayCard(QWidget* parent) : SkyStateView(parent) {
  eventLayer_ = new PainterLayer([this](QPainter& painter, QSizeF size, const QWidget* context) {
    if (attached() && showsPlace()) common::MilkyWayLabelPainter{timeline()}.paint(painter, size, context);
  });
  // Its chips take taps, unlike the painting under them.
  eventLayer_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  chartLayer_ = new PainterLayer([this](QPainter& painter, QSizeF size, const QWidget* context) {
    if (attached() && showsPlace() && hasMilkyWayEvents(timeline())) {
      common::MilkyWayChartPainter{timeline(), positions()}.paint(painter, size, context);
    }
  });
  alwaysDaytime_ = new QLabel(chartLayer_);
  alwaysDaytime_->setAlignment(Qt::AlignCenter);
  alwaysDaytime_->setWordWrap(true);
  alwaysDaytime_->hide();
  noPlace_ = new QLabel(chartLayer_);
  noPlace_->setObjectName(QStringLiteral("noPlace"));
  noPlace_->setAlignment(Qt::AlignCenter);
  noPlace_->setWordWrap(true);
  noPlace_->hide();

  const common::SkyBodyPositions& initial = common::PlanningContext::instance().skyBodyPositions();
  auto* row = new QWidget;
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  coreBadge_ = skyBodyBadgeButton(common::coreSymbol(initial));
  caption_ = new common::NextEventCaptionLabel;
  bortle_ = new BortleBadge;
  rowLayout->addWidget(coreBadge_, 0, Qt::AlignTop);
  rowLayout->addWidget(caption_, 1, Qt::AlignTop);
  rowLayout->addWidget(bortle_, 0, Qt::AlignTop);

  stack_ = new ChartStack(eventLayer_, chartLayer_, row, [this] { placeChips(); });

  const common::ThemePalette& palette = common::currentPalette();
  moonTrack_ = new common::ChartLegendEntry(common::toQColor(palette.moon), {});
  coreTrack_ = new common::ChartLegendEntry(common::toQColor(palette.milkyWayCore), {}, true);
  legend_ = new common::ChartLegend({moonTrack_, coreTrack_});
  platform::ui::Theme::repaintOnChange(this, [this] {
    moonTrack_->setColour(common::toQColor(common::currentPalette().moon));
    coreTrack_->setColour(common::toQColor(common::currentPalette().milkyWayCore));
    update();
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(stack_);
  column->addWidget(legend_);
}

QWidget* MilkyWayCard::chartBox() const { return stack_; }

void MilkyWayCard::rebuildChips() {
  for (common::EventChip* chip : chips_) chip->deleteLater();
  chips_.clear();
  const auto styleFor = [this](bool morning) {
    return SkyEventChipStyle{.nameFont = common::MilkyWayChartLayout::nameLabelFont(this),
                             .timeFont = common::MilkyWayChartLayout::timeLabelFont(this),
                             .alignment = morning ? Qt::AlignLeft : Qt::AlignRight,
                             .maxNameLines = 1,
                             .padding = QMargins(5, 2, 5, 2)};
  };
  if (!showsPlace()) return;
  for (const bool morning : {true, false}) {
    const SkyEventChipStyle style = styleFor(morning);
    for (const common::MilkyWayDayEvent& event :
         morning ? timeline().morningMilkyWayEvents() : timeline().eveningMilkyWayEvents()) {
      common::EventChip* chip = buildSkyEventChip(eventLayer_, event, style);
      chip->show();
      chips_.push_back(chip);
    }
  }
  placeChips();
}

void MilkyWayCard::placeChips() {
  if (!attached() || eventLayer_->width() <= 0) return;
  const int room = eventLayer_->width();
  const common::MilkyWayChartLayout layout(timeline(), room, this);
  const std::size_t morning = layout.morningPlaces.size();
  struct Placed {
    common::EventChip* chip;
    const common::NightLabelPlace* place;
    bool morning;
    QRect box;
  };
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < chips_.size() && i < morning + layout.eveningPlaces.size(); ++i) {
    const bool isMorning = i < morning;
    const common::NightLabelPlace& place = isMorning ? layout.morningPlaces[i] : layout.eveningPlaces[i - morning];
    const QSize hint = chips_[i]->sizeHint();
    const int width = std::min(hint.width(), room);
    // A morning chip starts at its place, an evening chip ends there.
    const int left = static_cast<int>(std::lround(isMorning ? place.labelX : place.labelX - width));
    const int top = static_cast<int>(std::lround(place.labelCentreY - hint.height() / 2.0));
    placed.push_back({chips_[i], &place, isMorning, QRect(left, top, width, hint.height())});
  }
  // Where a short night brings a morning chip and an evening chip onto each
  // other, the morning chip moves to the other side of its line.
  for (Placed& a : placed) {
    if (!a.morning) continue;
    for (const Placed& b : placed) {
      if (b.morning || !a.box.intersects(b.box)) continue;
      a.box.moveRight(static_cast<int>(std::lround(2 * a.place->lineX - a.place->labelX)));
      break;
    }
  }
  for (Placed& p : placed) {
    p.box.moveLeft(std::clamp(p.box.left(), 0, room - p.box.width()));
    p.chip->setGeometry(p.box);
  }
}

void MilkyWayCard::timelineChanged() {
  legend_->setLabels({common::viewMessage(this, "chart_legend_moon_track"),
                      common::viewMessage(this, "chart_legend_mwc_track_shape")});
  const common::SunEventTimeline& day = timeline();
  const bool place = showsPlace();
  stack_->setChartHeight(static_cast<int>(
      std::ceil(place ? common::MilkyWayChartLayout::chartHeight(day, common::textScaleOf(this)) : kEmptyChartHeight)));
  // A computed night without any Milky-Way event never gets dark enough.
  const bool daytime = place && day.computed() && !hasMilkyWayEvents(day);
  alwaysDaytime_->setText(common::viewMessage(this, "message_always_daytime"));
  alwaysDaytime_->setVisible(daytime);
  noPlace_->setText(common::viewMessage(this, "md_no_location"));
  noPlace_->setVisible(!place);
  rebuildChips();
  positionsChanged();
  eventLayer_->update();
  bortle_->update();
}

void MilkyWayCard::positionsChanged() {
  common::SkySymbol core = common::coreSymbol(positions());
  if (!showsPlace()) core.opacity = 0.5;
  coreBadge_->symbol()->setSymbol(std::move(core));
  coreBadge_->update();
  caption_->setCaption(showsPlace() ? nextMilkyWayEvent(this, positions(), timeline()) : std::nullopt);
  chartLayer_->update();
}

}  // namespace orvane::weather
