/*
 * Builds the details page of one shower in one year and keeps it in step with a shared state
 * object. Chart gestures are passed to that state, and the page listens to its pickedTime and
 * revision: the first refreshes the chart and radiant line, the second the chart, observation
 * status and legend. The state has to be initialised before any widget reads it, and the listeners
 * are attached before loading of observed counts starts. The full-screen chart and the page itself
 * are opened as routes on the nearest navigator.
 */
#include "planning/meteors/ui/meteor_shower_details_page.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/chart_legend.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "planning/meteors/core/meteor_network_files.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/meteor_activity_chart.h"
#include "planning/meteors/ui/meteor_chart_full_screen.h"
#include "planning/meteors/ui/meteor_details_card.h"
#include "planning/meteors/ui/meteor_legend.h"
#include "planning/meteors/ui/meteor_network_card.h"
#include "planning/meteors/ui/meteor_timing_rows.h"
#include "planning/meteors/ui/stat_tile_grid.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// The caption style of the page's hint, radiant line and observed status.
common::ThemedTextStyle captionStyle() {
  return {.sizeFactor = 0.85, .color = [](const auto& c) { return c.dimText; }};
}

// The chart's full-screen button: the icon (20 px, accent) in a box of the
// surface colour with a border, radius 8, 6 px around the icon.
class FullScreenBox : public QWidget {
 public:
  explicit FullScreenBox(std::function<void()> onTap) : onTap_(std::move(onTap)) {
    setObjectName("meteorChartFullScreen");
    // The side is 20 + 2 * 6 = 32 px, which leaves the icon rectangle in paintEvent centred in the
    // box.
    setFixedSize(kIcon + 2 * kPadding, kIcon + 2 * kPadding);
    setCursor(Qt::PointingHandCursor);
    // The colours are looked up at paint time, so a theme change needs no more than a repaint.
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::ThemeColors& colours = Theme::of(this).colors();
    painter.setPen(QPen(colours.border, 1));
    painter.setBrush(colours.surface);
    // A 1 px pen is centred on the outline. Moving the edges in by half a pixel keeps the whole
    // border inside the widget, from 0 to 1 on the left and from 31 to 32 on the right.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    platform::ui::paintMaterialIcon(painter, QRectF(kPadding, kPadding, kIcon, kIcon), "fullscreen_rounded",
                                    colours.accent, kIcon);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the box cancels the tap.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  static constexpr int kIcon = 20;
  static constexpr int kPadding = 6;
  std::function<void()> onTap_;
};

}  // namespace

MeteorShowerDetailsPage::MeteorShowerDetailsPage(std::shared_ptr<const common::AppLocalizations> messages,
                                                 const MeteorShowerRecord& shower, int year,
                                                 std::optional<MeteorPlanningInputs> planning, QWidget* parent)
    : QWidget(parent), messages_(std::move(messages)),
      state_(std::make_shared<MeteorShowerDetailsState>(shower, year)) {
  setObjectName("meteorShowerDetailsPage");
  // This must come before the layout code, which reads the peak, the planning time and the chart
  // window from the state. Planning inputs from the caller win over the current ones. The returned
  // flag says whether observed counts should be fetched, and is acted on at the end of the
  // constructor.
  const bool loadObserved = initDetailsState(*state_, planning.value_or(currentMeteorPlanningInputs()));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 28);
  column->setSpacing(0);
  column->addWidget(meteorTimingRows(*messages_, shower, state_->peak));
  column->addSpacing(18);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(0);
  titleRow->addWidget(new common::ThemedText(qText(messages_->message("meteor_curve_title")),
                                             {.sizeFactor = 1.15, .weight = 700}),
                      1, Qt::AlignVCenter);
  fullScreenButton_ = new FullScreenBox([this] { openFullScreenChart(); });
  titleRow->addWidget(fullScreenButton_);
  column->addLayout(titleRow);
  column->addSpacing(4);
  // The same near-peak test decides in rebuildStatus() whether missing observations are worth a
  // message. Here it is evaluated once, so the hint stays as chosen when the page was built.
  const bool active = isNearPeak(shower, state_->planning.planningTime);
  auto* hint = new common::ThemedText(qText(messages_->message(active ? "meteor_curve_hint_live" : "meteor_curve_hint")),
                                      captionStyle());
  hint->setObjectName("meteorCurveHint");
  column->addWidget(hint);
  column->addSpacing(12);

  // The chart callbacks hold the state weakly: they do not prolong its life, and they do nothing
  // once it is gone.
  std::weak_ptr<MeteorShowerDetailsState> weak = state_;
  chart_ = new MeteorActivityChart(chartPainter(),
                                   {.onPointer =
                                        [weak](double x, double width) {
                                          if (auto state = weak.lock()) onChartPointer(*state, x, width);
                                        },
                                    .onRelease =
                                        [weak] {
                                          if (auto state = weak.lock()) onChartRelease(*state);
                                        }});
  column->addWidget(chart_);
  column->addSpacing(8);
  // The line starts empty and gets its text from followPickedTime() at the end of the constructor.
  radiant_ = new common::ThemedText({}, captionStyle());
  radiant_->setObjectName("meteorRadiantLine");
  column->addWidget(radiant_);
  column->addSpacing(8);
  // The status and legend each get a layout of their own, so rebuildStatus() can empty and refill
  // them without disturbing their place in the column.
  statusLayout_ = new QVBoxLayout;
  statusLayout_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(statusLayout_);
  column->addSpacing(10);
  legendLayout_ = new QVBoxLayout;
  legendLayout_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(legendLayout_);
  column->addSpacing(16);
  // The card shares state_ with the page instead of copying it. When the network has nothing to
  // offer for this shower, year and planning time, the card and its spacing are both left out.
  if (meteorNetworkAvailable(shower, year, state_->planning.planningTime)) {
    column->addWidget(new MeteorNetworkCard(state_, messages_));
    column->addSpacing(16);
  }
  column->addWidget(meteorDetailsCard(*messages_, shower));
  column->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(body);
  auto* page = new common::ToolPageScaffold({.title = qText(meteorShowerName(shower, *messages_)), .body = scroll});
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(page);

  // These callbacks capture the bare page pointer, so their handles are kept in listening_ and
  // released in the destructor.
  listening_.push_back(state_->pickedTime.addListener([this] { followPickedTime(); }));
  listening_.push_back(state_->revision.addListener([this] { rebuildStatus(); }));
  // The place is read again whenever it moves, as the page's every build would.
  if (state_->planning.hasPlanningContext) {
    listening_.push_back(common::PlanningContext::instance().place().addListener([this] { followPlace(); }));
  }
  // Listeners run on later changes only, so the first radiant line, status and legend are filled
  // in by hand.
  followPickedTime();
  rebuildStatus();
  // Loading starts last, when the revision listener is attached and the widgets it rebuilds exist,
  // so a result that arrives quickly is not missed.
  if (loadObserved) loadObservedActivity(state_);
}

// The state is also handed to the observation loading and the network card, and may outlive the
// page. The flag marks the page as gone for whoever still holds the state, and clearing the
// handles stops callbacks into a half-destroyed page.
MeteorShowerDetailsPage::~MeteorShowerDetailsPage() {
  *state_->alive = false;
  listening_.clear();
}

QString MeteorShowerDetailsPage::radiantText() const { return radiant_->text(); }

// Collects the current state into a new painter. A painter does not follow the state by itself:
// whenever the picked time, place or observed counts change, a fresh one has to be handed to the
// chart.
MeteorActivityChartPainter MeteorShowerDetailsPage::chartPainter() const {
  const MeteorShowerDetailsState& state = *state_;
  return {.baseFontSize = Theme::of(this).baseFontSize(),
          .shower = state.shower(),
          .observed = state.observedCounts,
          .rangeStart = state.windowStart,
          .rangeEnd = state.windowEnd,
          .peak = state.peak,
          .instant = state.pickedTime.value(),
          .moonAltitudes = state.moonSeries,
          .purpleAltitudes = state.radiantSeries,
          .latitude = state.planning.latitude,
          .longitude = state.planning.longitude,
          .messages = messages_,
          .fullScreen = false};
}

void MeteorShowerDetailsPage::followPickedTime() {
  chart_->setPainter(chartPainter());
  radiant_->setText(qText(radiantLine(*messages_, state_->shower(), state_->pickedTime.value(),
                                      state_->planning.latitude, state_->planning.longitude)));
}

// Only the place fields are copied. The planning time is left alone, so moving the observer does
// not shift the time used by the near-peak test. Changing these fields does not notify pickedTime,
// hence the direct call to refresh the chart and radiant line.
void MeteorShowerDetailsPage::followPlace() {
  const MeteorPlanningInputs now = currentMeteorPlanningInputs();
  state_->planning.latitude = now.latitude;
  state_->planning.longitude = now.longitude;
  state_->planning.hasObserverLocation = now.hasObserverLocation;
  followPickedTime();
}

// Three outcomes are possible: a spinner row while loading, a note when loading is over with no
// counts near the peak, and otherwise an empty status area. Far from the peak, missing counts are
// therefore passed over in silence. The chart gets a new painter first because the observed counts
// may have changed.
void MeteorShowerDetailsPage::rebuildStatus() {
  chart_->setPainter(chartPainter());
  // The old rows go before new ones are added; otherwise each revision would stack another spinner
  // or note under the last.
  common::clearLayout(statusLayout_);
  if (state_->loadingObserved) {
    auto* row = new QWidget;
    row->setObjectName("meteorObservedLoading");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new common::LoadingSpinner(12, 2));
    line->addWidget(new common::ThemedText(qText(messages_->message("meteor_observed_loading")), captionStyle()), 1);
    statusLayout_->addWidget(row);
  } else if (state_->observedCounts.empty() && isNearPeak(state_->shower(), state_->planning.planningTime)) {
    auto* none = new common::ThemedText(qText(messages_->message("meteor_observed_none")), captionStyle());
    none->setObjectName("meteorObservedNone");
    statusLayout_->addWidget(none);
  }
  common::clearLayout(legendLayout_);
  // The legend depends on whether there are observed counts, so it is rebuilt together with the
  // status.
  legendLayout_->addWidget(meteorLegend(*messages_, !state_->observedCounts.empty()));
}

void MeteorShowerDetailsPage::openFullScreenChart() {
  auto* navigator = platform::ui::Navigator::of(this);
  // The navigator is checked before the view is created, since the view has no parent and would be
  // left without an owner if there were no route to put it in.
  if (!navigator) return;
  // The view receives a painter made at the moment of the tap, not the state, so it opens with the
  // time picked on the page.
  auto* view = new MeteorChartFullScreen(chartPainter(), messages_);
  // Nothing here needs the outcome of the push, so it runs detached and the call returns without
  // waiting for the route to close.
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
      view, platform::ui::RouteSettings{.name = "meteorChartFullScreen"})));
}

// The context widget supplies both the navigator and the localizations; without a navigator above
// it the call does nothing. No planning inputs are passed on, so the page takes the current ones.
void openShowerDetails(const QWidget* context, const MeteorShowerRecord& shower, int year) {
  auto* navigator = platform::ui::Navigator::of(context);
  if (!navigator) return;
  auto* page = new MeteorShowerDetailsPage(common::appLocalizationsOf(context), shower, year);
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
      page, platform::ui::RouteSettings{.name = "meteorShowerDetails"})));
}

}  // namespace orvane::planning
