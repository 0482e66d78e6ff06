/*
 * Loads the sounding of the planning place for the selected day and shows it as a chart view or a
 * table, or else shows a spinner, an error or a no-data text. setInputs and loadSounding change
 * the card's state, and rebuild turns that state into widgets, so a change of state becomes
 * visible only through rebuild. A load can be overtaken by a newer one or outlive the card, so it
 * checks a shared alive flag and its generation number after waiting and before it touches the
 * card. The toggle row outlives the content around it: it is moved into each new content and has
 * to be taken out again before the old content is removed.
 */
#include "weather/forecast/ui/sounding_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/core/sounding_request.h"
#include "weather/forecast/sounding_fetch.h"
#include "weather/forecast/ui/sounding_readout.h"
#include "weather/forecast/ui/sounding_view.h"
#include "weather/forecast/ui/weather_panel_controls.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/forecast/weather_panel_state.h"

namespace orvane::weather {

namespace {

using map::SoundingLevel;
using platform::ui::Theme;

// Reads the calendar date as midnight UTC, so the division is exact and a day of 23 or 25 hours at
// a clock change cannot shift the result. Subtracting two such numbers gives whole days: today to
// the day after tomorrow is 2, whatever the times of day.
long long dayNumber(const base::DateTime& date) {
  return base::DateTime::utc(date.year(), date.month(), date.day()).millisecondsSinceEpoch() / 86'400'000;
}

// The "Sounding Forecast" button: a chart icon and the label, 33 px high;
// accent while the sounding is shown.
class SoundingToggleButton : public QAbstractButton {
 public:
  SoundingToggleButton(bool active, std::function<void()> onPress, QWidget* parent)
      : QAbstractButton(parent), active_(active) {
    setObjectName("weather-sounding-toggle");
    setText(common::viewMessage(this, "weather_sounding"));
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::of(this).font(0.85, 600));
    setFixedHeight(33);
    // An empty callback is allowed and makes the press do nothing; calling an empty std::function
    // would throw.
    connect(this, &QAbstractButton::clicked, this, [onPress = std::move(onPress)] {
      if (onPress) onPress();
    });
  }
  // Beside the text, the width holds 12 of padding on each side, the icon of 16 and a gap of 6, so
  // a text 100 wide gives 146. paintEvent lays out with the same numbers, and both have to change
  // together.
  QSize sizeHint() const override { return QSize(fontMetrics().horizontalAdvance(text()) + 16 + 6 + 24, 33); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(active_ ? colors.accent : colors.surfaceAlt);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    const QColor ink = active_ ? colors.accentInk : colors.text;
    platform::ui::paintMaterialIcon(p, QRectF(12, (height() - 16) / 2.0, 16, 16), "stacked_line_chart", ink, 16);
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRectF(12 + 16 + 6, 0, width() - 34 - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  bool active_;
};

}  // namespace

SoundingViewServices SoundingViewServices::standard() {
  SoundingViewServices services;
  services.currentPlace = []() -> std::optional<common::GeoPoint> {
    if (!common::isHomeScreenStateCreated()) return std::nullopt;
    return common::GeoPoint{common::currentLatitude(), common::currentLongitude()};
  };
  services.nowInDisplayZone = [] { return common::planningWallClock(base::DateTime::now()); };
  services.fetch = [](base::DateTime time, bool force, double latitude, double longitude) {
    return fetchSounding(time, force, latitude, longitude);
  };
  // Null tells the card that there is nothing to listen to. The state has to exist before the
  // planning context is asked for its place.
  services.placeSignal = []() -> platform::Listenable* {
    if (!common::isHomeScreenStateCreated()) return nullptr;
    return &common::PlanningContext::instance().place();
  };
  services.modelSignal = []() -> platform::Listenable* { return &weatherModelChoice(); };
  return services;
}

// Minutes and seconds are ignored, so a request for 14:45 matches the forecast hour 14:00.
bool isSameForecastHour(const base::DateTime& forecastHour, const base::DateTime& requested) {
  return forecastHour.year() == requested.year() && forecastHour.month() == requested.month() &&
         forecastHour.day() == requested.day() && forecastHour.hour() == requested.hour();
}

std::vector<SoundingLevel> levelsForHour(const PressureLevelSounding& series, const base::DateTime& time) {
  // Stops at the end of the shorter list, so a time without levels of its own is never used as an
  // index into them.
  for (std::size_t i = 0; i < series.times.size() && i < series.levels.size(); ++i) {
    if (isSameForecastHour(series.times[i], time)) return series.levels[i];
  }
  return {};
}

SoundingToggleRow::SoundingToggleRow(WeatherForecastCategory category, bool active, std::function<void()> toggle,
                                     std::function<void(WeatherForecastCategory)> categoryChanged, QWidget* parent)
    : QWidget(parent) {
  setObjectName("sounding-toggle-row");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  button_ = new SoundingToggleButton(active, std::move(toggle), this);
  // The category bar takes all spare width while the sounding is off. When it is left out, the
  // stretch at the end takes that width instead and keeps the button at the left.
  if (!active) row->addWidget(new WeatherCategoryBar(category, false, {}, std::move(categoryChanged), this), 1);
  row->addWidget(button_, 0, Qt::AlignVCenter | Qt::AlignLeft);
  if (active) row->addStretch(1);
}

SoundingCard::SoundingCard(SoundingViewServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName("sounding-card");
  column_ = new QVBoxLayout(this);
  // The panel's side padding: the card stands in the panel's column directly.
  column_->setContentsMargins(14, 0, 14, 0);
  column_->setSpacing(8);
  // The signals reload without bypassing the cache. They are asked for once, here, so a signal
  // that is null now is not picked up later. Building the card loads nothing; the first call of
  // setInputs does.
  const auto reload = [this] { platform::runDetached(loadSounding()); };
  if (services_.placeSignal) {
    if (platform::Listenable* place = services_.placeSignal()) listeners_.push_back(place->addListener(reload));
  }
  if (services_.modelSignal) {
    if (platform::Listenable* model = services_.modelSignal()) listeners_.push_back(model->addListener(reload));
  }
}

// A waiting load holds its own share of the flag, so it can still read it once the card's members
// are gone.
SoundingCard::~SoundingCard() {
  // A load still under way is dropped.
  *alive_ = false;
  ++state_.generation;
}

// The card takes over the given row as its child and deletes the one before it.
void SoundingCard::setInputs(base::DateTime time, bool tableMode, SoundingToggleRow* toggleRow, int refreshCounter) {
  time_ = time;
  tableMode_ = tableMode;
  if (toggleRow_ != toggleRow) {
    // The old row may sit in the view's controls, which go with the view's rebuild.
    const QPointer<SoundingToggleRow> old = toggleRow_;
    toggleRow_ = toggleRow;
    if (toggleRow_) toggleRow_->setParent(this);
    // The view gets the new row before the old one is deleted. The QPointer turns null if the old
    // row is destroyed on the way, and the delete then does nothing.
    if (view_) view_->setLeading(toggleRow_);
    delete old.data();
  }
  // Only the date and the refresh counter are compared. Another hour of the same day needs no
  // load, since rebuild looks it up in the series already held.
  const SoundingViewInputs next{common::formatIsoDate(time), refreshCounter};
  const SoundingReload reload = inputs_ ? soundingInputsChanged(*inputs_, next) : SoundingReload::reload;
  inputs_ = next;
  // Needed even when no load follows, because a new hour, the table mode or another row changes
  // what is shown.
  rebuild();
  if (reload != SoundingReload::none) platform::runDetached(loadSounding(reload == SoundingReload::reloadBypassingCache));
}

QCoro::Task<> SoundingCard::loadSounding(bool forceRefresh) {
  // Makes every earlier load outdated. If load 3 is still waiting when load 4 starts, its answer
  // finds generation 4 and is dropped.
  const int generation = ++state_.generation;
  state_.loading = true;
  state_.error = nullptr;
  state_.series.reset();
  rebuild();
  const std::optional<common::GeoPoint> place = services_.currentPlace();
  const long long offset = dayNumber(time_) - dayNumber(services_.nowInDisplayZone());
  const std::shared_ptr<bool> alive = alive_;
  // Without a place, or for a day out of reach, nothing is fetched and no error is set, so the
  // card ends on the no-data text.
  if (place && soundingDayInReach(offset)) {
    try {
      PressureLevelSounding result = co_await services_.fetch(time_, forceRefresh, place->latitude, place->longitude);
      // The flag has to be tested first: once the card is gone, the generation may no longer be
      // read, and the short circuit prevents that.
      if (!*alive || generation != state_.generation) co_return;
      state_.series = std::move(result);
    } catch (...) {
      // The failure of an overtaken load must not replace the state of the newer one.
      if (!*alive || generation != state_.generation) co_return;
      state_.error = std::current_exception();
    }
  }
  if (!*alive || generation != state_.generation) co_return;
  state_.loading = false;
  rebuild();
}

QWidget* SoundingCard::wrapped(QWidget* content) {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  if (toggleRow_) {
    column->addWidget(toggleRow_);
    // Qt hides a widget when its parent changes, so the row has to be shown again after each move.
    toggleRow_->show();
  }
  column->addWidget(content);
  return box;
}

void SoundingCard::addContent(QWidget* content) {
  column_->addWidget(content);
  column_->addStretch(1);  // the content sits at the top of whatever height the page gives
}

void SoundingCard::rebuild() {
  // Takes the row back to the card first, as it would otherwise go with the content that holds it.
  if (toggleRow_) toggleRow_->setParent(this);
  std::vector<SoundingLevel> levels;
  if (!state_.loading && !state_.error && state_.series) levels = levelsForHour(*state_.series, time_);
  // A profile needs at least two levels to draw a line between; fewer count as no data.
  const bool chart = !state_.loading && !state_.error && levels.size() >= 2 && !tableMode_;
  if (chart && view_) {
    // The same view takes the hour's levels: its mode, selection and zoom stay.
    view_->setLevels(std::move(levels), time_);
    return;
  }
  // The view leaves the layout before the rest is cleared, so it is deleted only here. The
  // exchange sets view_ to null in the same step, and no later call meets a deleted view.
  if (view_) column_->removeWidget(view_);
  common::clearLayout(column_);
  delete std::exchange(view_, nullptr);
  const auto& colors = Theme::of(this).colors();
  const auto centred = [&](QWidget* child, int padding) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, padding, 8, padding);
    row->addStretch(1);
    row->addWidget(child);
    row->addStretch(1);
    return box;
  };
  if (state_.loading) {
    addContent(wrapped(centred(new common::LoadingSpinner(std::nullopt, 4, {}, this), 24)));
    return;
  }
  if (state_.error) {
    QString text;
    // Rethrowing is the way to get at the type behind an exception_ptr. A service error tells an
    // exhausted quota from missing data; anything else gets the general text for a failed fetch.
    try {
      std::rethrow_exception(state_.error);
    } catch (const ForecastServiceError& e) {
      text = common::viewMessage(
          this, e.kind() == ForecastServiceError::Kind::quota ? "weather_error_quota" : "weather_no_data_at_time");
    } catch (...) {
      const auto lookup = common::appLocalizationsOf(this);
      text = QString::fromStdString(common::describeFetchOutcome(
          [&](std::string_view key) { return lookup->message(key); }, forecastLoadOutcome(state_.error)));
    }
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 24, 8, 24);
    column->setSpacing(10);
    QLabel* label = common::themedLabel(text, box, 0.9, 400, colors.dimText);
    label->setObjectName("sounding-error");
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto* retry = new QPushButton(common::viewMessage(this, "action_retry"), box);
    retry->setObjectName("sounding-retry");
    connect(retry, &QPushButton::clicked, this, [this] { platform::runDetached(loadSounding()); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    addContent(wrapped(box));
    return;
  }
  if (levels.size() >= 2) {
    if (tableMode_) {
      addContent(wrapped(new SoundingLevelDetails(levels, this)));
      return;
    }
    // The view takes the toggle row as its leading control, so it is added without wrapped, which
    // would pull the row into a box of its own.
    view_ = new SoundingView(std::move(levels), time_, false, false, toggleRow_, this);
    addContent(view_);
    return;
  }
  // Reached without a place, for a day out of reach, when no hour of the series matches, or when
  // the matching hour has fewer than two levels.
  QLabel* label = common::themedLabel(common::viewMessage(this, "weather_no_data_at_time"), this, 0.9, 400,
                                      colors.dimText);
  label->setObjectName("sounding-no-data");
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(8, 24, 8, 24);
  addContent(wrapped(label));
}

}  // namespace orvane::weather
