/*
 * Draws the weather panel as one column of widgets, refilled from the state and the view's own
 * fields by rebuild(). State changes and control callbacks lead there, and it picks the
 * hidden-timeline hint, the sounding, the spinner, the unavailable text or the table. Nothing is
 * drawn until the first show event. A drag on the table runs the other way: it writes the planning
 * time through the services, from a fixed anchor while dragging and in increments while a fling
 * runs.
 */
#include "weather/forecast/ui/weather_panel_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/date_labels.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/core/forecast_table_geometry.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/ui/clear_window_panel.h"
#include "weather/forecast/ui/forecast_hour_summary.h"
#include "weather/forecast/ui/forecast_status_line.h"
#include "weather/forecast/ui/weather_model_bar.h"
#include "weather/forecast/ui/weather_panel_controls.h"

namespace orvane::weather {

namespace {

using base::DateTime;
using base::Duration;

constexpr int kPadding = 14;
constexpr int kCardRowLimit = 8;
constexpr int kSummaryHeight = 34;
constexpr int kSummaryGap = 8;

// `child` with the panel's side padding.
QWidget* padded(QWidget* child, QWidget* parent) {
  // Adding `child` to the row's layout reparents it to the holder, so it goes when the holder is
  // deleted, even if it was built with another parent.
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(kPadding, 0, kPadding, 0);
  row->addWidget(child);
  return holder;
}

// A centred text across the width, padded `vertical` above and below.
QWidget* centredText(QLabel* label, QWidget* parent, int vertical) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(kPadding, vertical, kPadding, vertical);
  label->setAlignment(Qt::AlignCenter);
  row->addWidget(label, 1);
  return box;
}

}  // namespace

std::optional<std::size_t> nearestRowIndex(const WeatherPanelState& state, const std::vector<ForecastHour>& rows,
                                           Duration step) {
  return nearestRowIndex(rowTimes(rows), state.effectiveForecastDate(), step);
}

WeatherPanelView::WeatherPanelView(WeatherPanelConfig config, WeatherPanelServices services,
                                   SoundingViewServices soundingServices, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), soundingServices_(std::move(soundingServices)) {
  setObjectName("weatherPanel");
  // Filled in before the state is made, so the state is given the same lookup. It runs from the
  // panel when called, so the messages come from where the panel stands at that time.
  if (!services_.messages) {
    services_.messages = [this] { return common::appLocalizationsOf(this); };
  }
  // Read before `config` is moved into the state; it must not be read after that.
  const bool embedded = config.embedded;
  state_ = std::make_unique<WeatherPanelState>(std::move(config), services_);
  // Safe to fire early: rebuild() returns at once until the panel has been shown.
  state_->onChanged = [this] { rebuild(); };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  body_ = new QWidget;
  body_->setObjectName("weatherPanelBody");
  column_ = new QVBoxLayout(body_);
  // No side margins here. Rows that need them go through padded(), while the table area and the
  // sounding card span the full width.
  column_->setContentsMargins(0, kPadding, 0, kPadding);
  column_->setSpacing(0);
  outer->addWidget(embedded ? body_ : common::buildRoundedCard(body_, this));
  flingListener_ = fling_.addListener([this] { flingFrame(); });
}

// The fling listener and the state's callback both capture `this`, so they are dropped before the
// members are destroyed and cannot reach a half-destroyed panel.
WeatherPanelView::~WeatherPanelView() {
  flingListener_ = {};
  state_->onChanged = nullptr;
}

bool WeatherPanelView::event(QEvent* event) {
  // Shown, the panel stands in the tree that provides its messages.
  if (!started_ && event->type() == QEvent::Show) {
    // Set before rebuild(), which does nothing while it is false. It also keeps later show events,
    // such as after a hide, from starting the state again. The first drawing comes before start(),
    // so changes the state reports find a built panel.
    started_ = true;
    rebuild();
    state_->start();
  }
  return QWidget::event(event);
}

void WeatherPanelView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePill();
}

// The time between two table rows, also used to turn drag distance into time. A hidden timeline
// counts as hourly.
Duration WeatherPanelView::step() const {
  return state_->config().timelineMode == WeatherTimelineGranularity::daily ? Duration::days(1) : Duration::hours(1);
}

// Daily mode turns each day into an hour-shaped row, so the table and the nearest-row search
// handle one row type. Without a forecast the result is empty.
ForecastHours WeatherPanelView::tableRows() const {
  if (!state_->forecast) return {};
  if (state_->config().timelineMode != WeatherTimelineGranularity::daily) return state_->forecast->hours;
  ForecastHours rows;
  rows.reserve(state_->forecast->days.size());
  for (const ForecastDayWind& day : state_->forecast->days) rows.push_back(dayAsForecastHour(day));
  return rows;
}

std::vector<WeatherRowSpec> WeatherPanelView::rowSpecs() const {
  // The specs keep their labels as texts, so the messages need only live for the call.
  const std::shared_ptr<const common::AppLocalizations> messages = services_.messages();
  const common::DisplaySettings& display = common::DisplaySettings::instance();
  const WeatherRowContext context{.messages = *messages,
                                  .windUnit = display.windSpeedUnit(),
                                  .unitSystem = display.unitSystem(),
                                  .palette = common::currentPalette()};
  if (state_->config().timelineMode == WeatherTimelineGranularity::daily) {
    return dailyWeatherRowsFor(context, state_->category, mode);
  }
  return hourlyRowsFor(context, state_->category, mode);
}

// With 11 specs an embedded panel gives 11, while a card gives min(11, 8) = 8 and its table
// scrolls to the rest.
int WeatherPanelView::visibleRowCount() const {
  const int count = static_cast<int>(rowSpecs().size());
  return state_->config().embedded ? count : std::min(count, kCardRowLimit);
}

void WeatherPanelView::onRefresh() {
  // Raised before the rebuild, since the header is built anew with this flag and shows its spinner
  // from it. The count reaches an open sounding card through its next setInputs call.
  state_->refreshing = true;
  ++refreshCount;
  state_->reloadForecast(true);
  rebuild();
}

void WeatherPanelView::onModelChanged() {
  // The state follows the model choice and reloads with force on its own;
  // reloading here as well would send the same forced request twice.
}

void WeatherPanelView::onModeChosen(WeatherForecastMode chosen) {
  mode = chosen;
  rebuild();
}

void WeatherPanelView::onSoundingToggle() {
  showSounding = !showSounding;
  rebuild();
}

void WeatherPanelView::onSoundingClosed() {
  showSounding = false;
  rebuild();
}

void WeatherPanelView::onCategoryChosen(WeatherForecastCategory chosen) {
  showSounding = false;
  const bool daily = state_->config().timelineMode == WeatherTimelineGranularity::daily;
  // Days cannot fill a category that has no daily variable, so in daily mode such a choice falls
  // back to `all`. In hourly mode the choice is kept as it is.
  state_->category = daily && !categoryHasDailyVariable(chosen) ? WeatherForecastCategory::all : chosen;
  rebuild();
}

void WeatherPanelView::rebuild() {
  if (!started_) return;
  const WeatherPanelConfig& config = state_->config();
  const bool embedded = config.embedded;
  // The two kept widgets leave the column before it is cleared, because clearing is meant for the
  // widgets made anew below. removeWidget neither deletes nor hides them; they stay children of
  // their parent.
  if (tableArea_) column_->removeWidget(tableArea_);
  if (sounding_) column_->removeWidget(sounding_);
  common::clearLayout(column_);
  // The old bar went with the cleared column. It stays null when the timeline is hidden or the
  // sounding is open.
  categoryBar_ = nullptr;
  const auto& colors = platform::ui::Theme::of(this).colors();

  if (config.timelineMode == WeatherTimelineGranularity::hidden) {
    // The table, the pill and the summary are children of the table area and die with it, so their
    // pointers are cleared together with it.
    delete std::exchange(tableArea_, nullptr);
    delete std::exchange(sounding_, nullptr);
    table_ = nullptr;
    pill_ = nullptr;
    summary_ = nullptr;
    QLabel* hint = common::themedLabel(common::viewMessage(this, "weather_timeline_zoom_hint"), body_, 0.72, 400,
                                       colors.dimText);
    hint->setObjectName("weatherTimelineHint");
    auto* box = new QWidget(body_);
    auto* row = new QHBoxLayout(box);
    // The column already adds 14 above and below, so 26 - 14 = 12 here makes 26 in total.
    row->setContentsMargins(16, 26 - kPadding, 16, 26 - kPadding);
    row->addWidget(hint);
    column_->addWidget(box);
    return;
  }

  const DateTime shown = state_->effectiveForecastDate();
  if (!embedded) {
    column_->addWidget(padded(new WeatherPanelHeader(shown, state_->refreshing, [this] { onRefresh(); }, body_),
                              body_));
    column_->addSpacing(10);
    column_->addWidget(padded(buildWeatherModelBar(body_, state_->forecast, shown, [this] { onModelChanged(); }), body_));
    column_->addSpacing(8);
    column_->addWidget(padded(buildWeatherModeToggle(mode, [this](WeatherForecastMode m) { onModeChosen(m); }, body_),
                              body_));
  } else {
    const bool archive = state_->forecast && state_->forecast->isArchive;
    column_->addWidget(padded(buildModelChipAndModeRow(body_, mode, archive, [this] { onModelChanged(); },
                                                       [this](WeatherForecastMode m) { onModeChosen(m); }),
                              body_));
  }
  column_->addSpacing(8);
  // While the sounding is open, the toggle row handed to its card below takes the place of this
  // bar.
  if (!showSounding) {
    categoryBar_ = new WeatherCategoryBar(state_->category, false, [this] { onSoundingToggle(); },
                                          [this](WeatherForecastCategory c) { onCategoryChosen(c); }, body_);
    column_->addWidget(padded(categoryBar_, body_));
  }
  column_->addSpacing(embedded ? 6 : 10);

  const bool tableShown = !showSounding && !state_->loading && state_->forecast;
  // A table that is not shown is deleted, not hidden, so opening the sounding or a full reload
  // ends it. The scroll position outlives it in `tableScroll` and is put back by
  // updateTableArea().
  if (!tableShown) {
    delete std::exchange(tableArea_, nullptr);
    table_ = nullptr;
    pill_ = nullptr;
    summary_ = nullptr;
  }
  if (!showSounding) delete std::exchange(sounding_, nullptr);

  if (showSounding) {
    // The card is made once per opening and reused by later rebuilds. Its toggle row is new each
    // time, so it carries the current category.
    if (!sounding_) sounding_ = new SoundingCard(soundingServices_, body_);
    auto* row = new SoundingToggleRow(state_->category, true, [this] { onSoundingClosed(); }, nullptr, sounding_);
    sounding_->setInputs(shown, mode == WeatherForecastMode::numbers, row, refreshCount);
    column_->addWidget(sounding_);
  } else if (state_->loading) {
    auto* box = new QWidget(body_);
    box->setObjectName("weatherPanelLoading");
    auto* loadingColumn = new QVBoxLayout(box);
    loadingColumn->setContentsMargins(kPadding, 22, kPadding, 22);
    loadingColumn->setSpacing(10);
    loadingColumn->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, box), 0, Qt::AlignHCenter);
    if (state_->loadingHistory) {
      const std::string text = common::historicalLoadingText(common::viewFormatContext(this));
      QLabel* label = common::themedLabel(QString::fromStdString(text), box, 0.85, 400, {}, false);
      label->setAlignment(Qt::AlignCenter);
      loadingColumn->addWidget(label);
    }
    column_->addWidget(box);
  } else if (!state_->forecast) {
    const std::string text = forecastUnavailableText(*common::appLocalizationsOf(this), state_->issues);
    QLabel* label = common::themedLabel(QString::fromStdString(text), body_, 0.9, 400, colors.dimText);
    label->setObjectName("weatherNoData");
    label->setWordWrap(true);
    column_->addWidget(centredText(label, body_, 28));
  } else {
    // Built only when the last rebuild left none; updateTableArea() then feeds new and kept areas
    // alike.
    if (!tableArea_) tableArea_ = buildTableArea();
    column_->addWidget(tableArea_);
    updateTableArea();
    // The night section: the coming night from the shown time, its clear
    // window and the conditions of its darkest hour.
    const std::optional<WeatherWindow> night =
        embedded || config.timelineMode != WeatherTimelineGranularity::hourly
            ? std::nullopt
            : buildWeatherWindow(state_->forecast->hours, shown);
    // Only a card in hourly mode looks for a night. Embedded and daily panels, and forecasts that
    // yield no window, go without this section.
    if (night) {
      auto* section = new QWidget(body_);
      section->setObjectName("weatherNightSection");
      auto* nightColumn = new QVBoxLayout(section);
      nightColumn->setContentsMargins(0, 0, 0, 0);
      nightColumn->setSpacing(0);
      nightColumn->addWidget(buildClearWindowPanel(section, *night, shown));
      nightColumn->addSpacing(10);
      nightColumn->addWidget(buildDarkHourConditions(section, *night));
      column_->addSpacing(14);
      column_->addWidget(padded(section, body_));
    }
  }
  // Takes the spare height, which keeps the content at the top and a card's status line at the
  // bottom.
  column_->addStretch(1);
  if (!embedded) {
    column_->addSpacing(6);
    QWidget* status = buildForecastStatusLine(state_->cachedAt, common::viewMessage(this, "text_open_meteo"),
                                              state_->issues, common::viewMessage(this, "title_weather"), body_);
    status->setObjectName("weatherPanelStatusLine");
    column_->addWidget(padded(status, body_));
  }
}

QWidget* WeatherPanelView::buildTableArea() {
  auto* area = new QWidget(body_);
  area->setObjectName("forecastTableArea");
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // An embedded panel has no summary line, so `summary_` stays null there and updateTableArea()
  // tests for it.
  if (!state_->config().embedded) {
    summary_ = new ForecastHourSummary(area);
    layout->addWidget(padded(summary_, area));
    layout->addSpacing(kSummaryGap);
  }
  table_ = new ForecastTable(
      {.onStart = [this](double c) { dragStart(c); },
       .onUpdate = [this](double delta, double c) { dragUpdate(delta, c); },
       .onEnd = [this](double velocity, double c) { dragEnd(velocity, c); }},
      area);
  // Remembered in the view, since the table itself may be deleted and built again.
  table_->onScrolled = [this](double position) { tableScroll = position; };
  layout->addWidget(table_);
  return area;
}

void WeatherPanelView::updateTableArea() {
  const bool embedded = state_->config().embedded;
  const ForecastHours rows = tableRows();
  const Duration rowStep = step();
  const std::optional<std::size_t> nearest = nearestRowIndex(*state_, rows, rowStep);
  const int visible = visibleRowCount();
  const WeatherPanelConfig& config = state_->config();
  if (summary_) {
    summary_->setSummary(state_->forecast ? rows : ForecastHours{}, nearest, config.rangeStart,
                         config.rangeEnd,
                         config.timelineMode == WeatherTimelineGranularity::daily);
  }
  table_->setFixedHeight(visible * kForecastRowHeight);
  table_->setInputs({.rows = rows,
                     .step = rowStep,
                     .rowSpecs = rowSpecs(),
                     .mode = mode,
                     .scrolling = !embedded,
                     .shownTime = state_->effectiveForecastDate(),
                     .rangeStart = config.rangeStart,
                     .rangeEnd = config.rangeEnd});
  // Put back after the inputs, so that it applies to the new rows.
  table_->setScrollPosition(tableScroll);
  // The layout gives the summary what the fixed table height and the gap leave over, which is 34.
  // A card is thus 34 + 8 = 42 px higher than its visible rows, an embedded area exactly as high
  // as them.
  tableArea_->setFixedHeight(embedded ? visible * kForecastRowHeight
                                      : kSummaryHeight + kSummaryGap + visible * kForecastRowHeight);
  delete std::exchange(pill_, nullptr);
  // The history notice wins over the missing-row notice, since rows for the shown time may still
  // be on their way. With a nearest row and no history loading there is no pill.
  if (state_->loadingHistory) {
    pill_ = new WeatherPanelMessage(
        QString::fromStdString(common::historicalLoadingText(common::viewFormatContext(this))), true, tableArea_);
  } else if (!nearest) {
    pill_ = new WeatherPanelMessage(common::viewMessage(this, "weather_no_data_at_time"), false, tableArea_);
  }
  if (pill_) {
    // The pill lies outside the layout, and a child added to a visible parent stays hidden until
    // shown. Raising it puts it over the table.
    pill_->show();
    pill_->raise();
  }
  placePill();
}

void WeatherPanelView::placePill() {
  if (!pill_ || !table_ || !tableArea_) return;
  pill_->adjustSize();
  const QSize size = pill_->sizeHint();
  // The pill keeps at least 14 px on both sides: in an area 300 wide, a pill wanting 320 gets 300
  // - 28 = 272 and starts at 14. Vertically it is centred on the table alone, not counting the
  // summary line.
  const int width = std::min(size.width(), tableArea_->width() - 2 * kPadding);
  pill_->resize(width, size.height());
  pill_->move((tableArea_->width() - width) / 2, table_->y() + (table_->height() - size.height()) / 2);
}

void WeatherPanelView::dragStart(double) {
  fling_.stop();
  const std::optional<DateTime> planning = services_.currentPlanningTime ? services_.currentPlanningTime() : std::nullopt;
  // The drag starts from the planning time if one is set, else from the time the panel shows.
  anchor_ = planning ? *planning : state_->effectiveForecastDate();
  distance_ = 0;
}

void WeatherPanelView::dragUpdate(double delta, double cellWidth) {
  if (!anchor_) return;
  // The new time is worked out from the anchor and the whole distance so far, not from the last
  // result, so small steps do not build on each other. Moves of 10 and 15 px ask for the time 25
  // px from the anchor.
  distance_ += delta;
  if (services_.setPlanningTime) services_.setPlanningTime(draggedPlanningTime(*anchor_, distance_, cellWidth, step()));
}

void WeatherPanelView::dragEnd(double velocity, double cellWidth) {
  // Read before the anchor is cleared, since the anchor is what marks a running drag.
  const bool wasDragging = anchor_.has_value();
  anchor_.reset();
  distance_ = 0;
  // A cancelled drag reports no speed; it stops a running fling.
  if (!wasDragging || velocity == 0) {
    fling_.stop();
    return;
  }
  // A slow release leaves the planning time where the drag put it; dragStart() has already stopped
  // an earlier fling.
  if (!releaseFlings(velocity)) return;
  fling_.stop();
  flingVelocity_ = velocity;
  flingCellWidth_ = cellWidth;
  // Reset before the animation's value, so that if setValue(0) notifies the listener, flingFrame()
  // sees no progress and shifts nothing.
  flingProgress_ = 0;
  fling_.setValue(0);
  fling_.forward();
}

void WeatherPanelView::flingFrame() {
  const double t = fling_.value();
  if (t == flingProgress_) return;
  // Covers only the part since the last frame: going from 0.25 to 0.4 adds the shift between those
  // two points.
  const Duration shift = flingFrameShift(flingVelocity_, t, flingProgress_, flingCellWidth_, step());
  flingProgress_ = t;
  const std::optional<DateTime> planning = services_.currentPlanningTime ? services_.currentPlanningTime() : std::nullopt;
  // The shift is added to the planning time as it is now, so a change made elsewhere during the
  // fling is carried on from, not overwritten.
  const DateTime from = planning ? *planning : state_->effectiveForecastDate();
  if (services_.setPlanningTime) services_.setPlanningTime(from + shift);
}

}  // namespace orvane::weather
