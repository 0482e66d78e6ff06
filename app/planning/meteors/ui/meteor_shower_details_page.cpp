#include "planning/meteors/ui/meteor_shower_details_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/chart_legend.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "planning/meteors/core/meteor_network_files.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/meteor_activity_chart.h"
#include "planning/meteors/ui/meteor_details_card.h"
#include "planning/meteors/ui/meteor_network_card.h"
#include "planning/meteors/ui/meteor_timing_rows.h"
#include "planning/meteors/ui/stat_tile_grid.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

QColor paletteMoon() { return QColor::fromRgba(common::currentPalette().moon.value); }

MeteorActivityChartInputs chartInputs(const MeteorShowerDetailsState& state, bool fullScreen) {
  MeteorActivityChartInputs inputs;
  inputs.baseFontSize = Theme::application().baseFontSize();
  inputs.shower = state.shower();
  inputs.observedCounts = state.observedCounts;
  inputs.windowStart = state.windowStart;
  inputs.windowEnd = state.windowEnd;
  inputs.peak = state.peak;
  inputs.pickedTime = state.pickedTime.value();
  inputs.moonSeries = state.moonSeries;
  inputs.radiantSeries = state.radiantSeries;
  inputs.latitude = state.planning.latitude;
  inputs.longitude = state.planning.longitude;
  inputs.fullScreen = fullScreen;
  return inputs;
}

// The full-screen chart: the name, the legend, the zoomable chart, the
// radiant line of the dialog's own picked time with the hint, and a close button.
class FullScreenChartDialog : public QWidget {
 public:
  FullScreenChartDialog(const MeteorShowerDetailsState& state, std::shared_ptr<const common::AppLocalizations> messages)
      : messages_(std::move(messages)), shower_(state.shower()), latitude_(state.planning.latitude),
        longitude_(state.planning.longitude) {
    setObjectName("meteorFullScreenChart");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(new common::ThemedText(qText(meteorShowerName(shower_, *messages_)),
                                             {.sizeFactor = 1.15, .weight = 700}));
    titles->addWidget(meteorLegend(*messages_, !state.observedCounts.empty()));
    header->addLayout(titles, 1);
    auto* close = new common::RoundIconButton(
        "close",
        [this] {
          if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
        },
        {});
    close->setObjectName("closeFullScreenChart");
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    chart_ = new MeteorZoomableChart(chartInputs(state, true), [this](const base::DateTime& time) {
      radiant_->setText(qText(radiantLine(*messages_, shower_, time, latitude_, longitude_)));
    });
    column->addWidget(chart_, 1);
    auto* footer = new QHBoxLayout;
    radiant_ = new common::ThemedText(
        qText(radiantLine(*messages_, shower_, state.pickedTime.value(), latitude_, longitude_)),
        {.sizeFactor = 0.72, .weight = 700});
    footer->addWidget(radiant_, 1);
    footer->addWidget(new common::ThemedText(qText(messages_->message("meteor_fullscreen_hint")),
                                             {.sizeFactor = 0.72,
                                              .color = [](const auto& c) { return c.dimText; },
                                              .alignment = Qt::AlignRight,
                                              .maxLines = 2}),
                      1);
    column->addLayout(footer);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::of(this).colors().background);
  }

 private:
  std::shared_ptr<const common::AppLocalizations> messages_;
  MeteorShowerRecord shower_;
  double latitude_;
  double longitude_;
  MeteorZoomableChart* chart_ = nullptr;
  common::ThemedText* radiant_ = nullptr;
};

}  // namespace

common::ChartLegend* meteorLegend(const common::AppLocalizations& messages, bool hasObserved, QWidget* parent) {
  std::vector<common::ChartLegendEntry*> entries{
      new common::ChartLegendEntry(Theme::application().colors().accent, qText(messages.message("meteor_legend_predicted"))),
      new common::ChartLegendEntry(meteorRadiantColour(), qText(messages.message("meteor_radiant_alt"))),
      new common::ChartLegendEntry(paletteMoon(), qText(messages.message("text_moon_altitude"))),
  };
  if (hasObserved) {
    entries.push_back(new common::ChartLegendEntry(meteorObservedColour(), qText(messages.message("meteor_legend_observed"))));
  }
  auto* legend = new common::ChartLegend(std::move(entries), parent);
  legend->setObjectName("meteorLegend");
  return legend;
}

MeteorShowerDetailsPage::MeteorShowerDetailsPage(std::shared_ptr<const common::AppLocalizations> messages,
                                                 const MeteorShowerRecord& shower, int year,
                                                 std::optional<MeteorPlanningInputs> planning, QWidget* parent)
    : QWidget(parent), messages_(std::move(messages)),
      state_(std::make_shared<MeteorShowerDetailsState>(shower, year)) {
  setObjectName("meteorShowerDetailsPage");
  const bool loadObserved = initDetailsState(*state_, planning.value_or(currentMeteorPlanningInputs()));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(10);
  column->addWidget(meteorTimingRows(*messages_, shower, state_->peak));

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new common::ThemedText(qText(messages_->message("meteor_curve_title")), {.weight = 700}), 1);
  auto* fullScreen = new common::RoundIconButton("fullscreen", [this] { openFullScreenChart(); }, {.iconSize = 18});
  fullScreen->setObjectName("meteorChartFullScreen");
  titleRow->addWidget(fullScreen);
  column->addLayout(titleRow);
  const bool nearPeak = isNearPeak(shower, state_->planning.planningTime);
  column->addWidget(new common::ThemedText(
      qText(messages_->message(nearPeak ? "meteor_curve_hint_live" : "meteor_curve_hint")),
      {.sizeFactor = 0.8, .color = [](const auto& c) { return c.dimText; }}));

  std::weak_ptr<MeteorShowerDetailsState> weak = state_;
  chart_ = new MeteorActivityChart(
      chartInputs(*state_, false),
      {.onPointer =
           [weak](double x, double width) {
             if (auto state = weak.lock()) onChartPointer(*state, x, width);
           },
       .onRelease =
           [weak] {
             if (auto state = weak.lock()) onChartRelease(*state);
           }});
  column->addWidget(chart_);
  radiant_ = new common::ThemedText({}, {.sizeFactor = 0.85, .weight = 600});
  radiant_->setObjectName("meteorRadiantLine");
  column->addWidget(radiant_);
  status_ = new QWidget;
  statusLayout_ = new QVBoxLayout(status_);
  statusLayout_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(status_);
  if (meteorNetworkAvailable(shower, year, base::DateTime::now())) {
    column->addWidget(new MeteorNetworkCard(state_, messages_));
  }
  column->addWidget(meteorDetailsCard(*messages_, shower));
  column->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(body);
  auto* page = new common::ToolPageScaffold(
      {.title = qText(meteorShowerName(shower, *messages_) + " " + std::to_string(year)), .body = scroll});
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(page);

  listening_.push_back(state_->pickedTime.addListener([this] { followPickedTime(); }));
  listening_.push_back(state_->revision.addListener([this] { rebuildStatus(); }));
  followPickedTime();
  rebuildStatus();
  if (loadObserved) loadObservedActivity(state_);
}

MeteorShowerDetailsPage::~MeteorShowerDetailsPage() {
  *state_->alive = false;
  listening_.clear();
}

QString MeteorShowerDetailsPage::radiantText() const { return radiant_->text(); }

void MeteorShowerDetailsPage::followPickedTime() {
  chart_->setInputs(chartInputs(*state_, false));
  radiant_->setText(qText(radiantLine(*messages_, state_->shower(), state_->pickedTime.value(),
                                      state_->planning.latitude, state_->planning.longitude)));
}

void MeteorShowerDetailsPage::rebuildStatus() {
  chart_->setInputs(chartInputs(*state_, false));
  while (QLayoutItem* item = statusLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  if (state_->loadingObserved) {
    auto* row = new QWidget;
    row->setObjectName("meteorObservedLoading");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new common::LoadingSpinner(16, 2));
    line->addWidget(new common::ThemedText(qText(messages_->message("meteor_observed_loading")), {.sizeFactor = 0.8}), 1);
    statusLayout_->addWidget(row);
  } else if (state_->observedCounts.empty() && isNearPeak(state_->shower(), state_->planning.planningTime)) {
    auto* none = new common::ThemedText(qText(messages_->message("meteor_observed_none")),
                                        {.sizeFactor = 0.8, .color = [](const auto& c) { return c.dimText; }});
    none->setObjectName("meteorObservedNone");
    statusLayout_->addWidget(none);
  }
  statusLayout_->addWidget(meteorLegend(*messages_, !state_->observedCounts.empty()));
}

void MeteorShowerDetailsPage::openFullScreenChart() {
  auto* navigator = platform::ui::Navigator::of(this);
  if (!navigator) return;
  platform::runDetached(
      navigator->push(std::make_unique<platform::ui::PageRoute>(new FullScreenChartDialog(*state_, messages_))));
}

void openShowerDetails(const QWidget* context, const MeteorShowerRecord& shower, int year) {
  auto* navigator = platform::ui::Navigator::of(context);
  if (!navigator) return;
  auto* page = new MeteorShowerDetailsPage(common::appLocalizationsOf(context), shower, year);
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
      page, platform::ui::RouteSettings{.name = "meteorShowerDetails"})));
}

}  // namespace orvane::planning
