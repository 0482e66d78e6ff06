/*
 * Lets the user set up a tide search and keeps the controls in step with the shared search session
 * and the page. build() creates all rows once, including those that do not apply at the moment,
 * and refresh() then fills in values and decides which rows are visible. User input goes to the
 * session or the page rather than straight to other controls, and their listeners call refresh().
 * Because refresh() also moves the sliders, its updates are kept from being written back as if the
 * user had made them.
 */
#include "weather/tides/ui/tide_search_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/controls/view_text.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/tides/tide_height_format.h"
#include "weather/tides/tide_search_page_state.h"
#include "weather/tides/tide_search_session_updates.h"
#include "weather/tides/ui/tide_choice_chip.h"
#include "weather/tides/ui/tide_search_texts.h"

namespace orvane::weather {
namespace {

constexpr int kSliderSteps = 100;  // slider units per metre: two decimals

// Sliders hold whole numbers, so heights are carried in hundredths of a metre: 1.25 m becomes 125
// and -0.35 m becomes -35. Finer digits are rounded away, so 1.234 m also lands on 123.
int sliderUnits(double metres) { return static_cast<int>(std::lround(metres * kSliderSteps)); }
double roundedMetres(int units) { return std::round(static_cast<double>(units)) / kSliderSteps; }

QSlider* buildSlider(QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // One arrow step is 0.01 m and one page step 0.1 m.
  slider->setSingleStep(1);
  slider->setPageStep(10);
  return slider;
}

QLabel* buildValueText(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFont(platform::ui::Theme::of(parent).font(0.95, 700));
  return label;
}

// Changing the range can itself move the value, so signals are blocked for both calls. Clamping
// needs range.first <= range.second, which sliderRange() provides. Only the slider is clamped:
// with a range of 0 to 2 m, a stored 3 m shows at 200 while the session keeps 3 m.
void showRange(QSlider* slider, std::pair<double, double> range, double value) {
  const QSignalBlocker quiet(slider);
  slider->setRange(sliderUnits(range.first), sliderUnits(range.second));
  slider->setValue(sliderUnits(std::clamp(value, range.first, range.second)));
}

}  // namespace

// Equal heights would give a slider that cannot move, so the range is widened to one metre: 0 and
// 0 become 0 to 1, or 0 to 100 slider units. The same happens if the maximum lies below the
// minimum.
std::pair<double, double> TideSearchForm::sliderRange(double minHeight, double maxHeight) {
  return {minHeight, maxHeight > minHeight ? maxHeight : minHeight + 1};
}

// The rows must exist before the listeners are added and before refresh() runs, since refresh()
// uses them without null checks. The page is held by reference and must outlive the form.
TideSearchForm::TideSearchForm(TideSearchPageState& page, std::function<void()> onSearch, QWidget* parent)
    : QWidget(parent), page_(page), onSearch_(std::move(onSearch)) {
  setObjectName(QStringLiteral("tideSearchForm"));
  build();
  sessionListener_ = tideSearchSession().addListener([this] { refresh(); });
  pageListener_ = page_.changes().addListener([this] { refresh(); });
  refresh();
}

// Runs once, from the constructor. The session values used here are only starting values, which
// refresh() replaces straight afterwards.
void TideSearchForm::build() {
  TideSearchSession& session = tideSearchSession();
  const auto text = [this](std::string_view key) { return common::viewMessage(this, key); };
  const QString sourceTitle = text("text_source");
  const QString tideTitle = text("tsearch_tide");
  const QString directionTitle = text("tsearch_direction");
  const QString withinTitle = text("tsearch_within");
  const QString atLeast = text("tsearch_at_least");
  const QString atMost = text("tsearch_at_most");
  const QString whenTitle = text("tsearch_when");
  // One width for all titles lines up the controls of every row. Both threshold titles are
  // measured because refresh() swaps them in the same label.
  const int titleWidth =
      tideRowTitleWidth(this, {sourceTitle, tideTitle, directionTitle, withinTitle, atLeast, atMost, whenTitle});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  // The source goes through the page's coroutine instead of a plain session update; it runs
  // detached, so the click returns without waiting for it.
  source_ = new TideChoiceRow(sourceTitle, titleWidth,
                              {{static_cast<int>(TideSource::noaa), text("tsearch_source_noaa")},
                               {static_cast<int>(TideSource::global), text("text_model")}},
                              static_cast<int>(session.source),
                              [this](int value) { platform::runDetached(page_.selectTideSearchSource(static_cast<TideSource>(value))); },
                              this);
  source_->setObjectName(QStringLiteral("tideSearchSourceRow"));
  column->addWidget(source_);

  // The enum values serve as the chips' integer ids and are cast back when one is chosen. The mode
  // also decides which rows below are visible.
  tide_ = new TideChoiceRow(tideTitle, titleWidth,
                            {{static_cast<int>(TideTargetMode::any), text("tsearch_any")},
                             {static_cast<int>(TideTargetMode::low), text("tide_low")},
                             {static_cast<int>(TideTargetMode::high), text("tsearch_high")},
                             {static_cast<int>(TideTargetMode::custom), text("front_page_persona_custom")}},
                            static_cast<int>(session.mode),
                            [](int value) {
                              updateTideSearchSession(
                                  [value](TideSearchSession& s) { s.mode = static_cast<TideTargetMode>(value); });
                            },
                            this);
  tide_->setObjectName(QStringLiteral("tideSearchTideRow"));
  column->addWidget(tide_);

  // High and low: "at least" / "at most", the "any" chip, the slider, the value.
  threshold_ = new QWidget(this);
  threshold_->setObjectName(QStringLiteral("tideSearchThresholdRow"));
  auto* thresholdRow = new QHBoxLayout(threshold_);
  thresholdRow->setContentsMargins(0, 0, 0, 0);
  thresholdRow->setSpacing(8);
  thresholdTitle_ = buildTideRowTitle(atLeast, titleWidth, threshold_);
  thresholdRow->addWidget(thresholdTitle_);
  // Choosing "any" removes the threshold instead of setting a limit value, so an unset threshold
  // stays distinct from one at the end of the range.
  thresholdAny_ = new TideChoiceChip(text("tsearch_any"), true, [] {
    updateTideSearchSession([](TideSearchSession& s) { s.threshold = std::nullopt; });
  }, threshold_);
  thresholdRow->addWidget(thresholdAny_);
  thresholdSlider_ = buildSlider(threshold_);
  thresholdSlider_->setObjectName(QStringLiteral("tideSearchThresholdSlider"));
  thresholdRow->addWidget(thresholdSlider_, 1);
  thresholdText_ = buildValueText(threshold_);
  thresholdRow->addWidget(thresholdText_);
  // Moving the slider sets a threshold and so ends the "any" state: 135 units store 1.35 m. The
  // flag check ignores changes that come from refresh().
  connect(thresholdSlider_, &QSlider::valueChanged, this, [this](int units) {
    if (refreshing_) return;
    updateTideSearchSession([units](TideSearchSession& s) { s.threshold = roundedMetres(units); });
  });
  column->addWidget(threshold_);

  // Custom: the target height, its slider, then the direction.
  custom_ = new QWidget(this);
  custom_->setObjectName(QStringLiteral("tideSearchCustomRow"));
  auto* customRow = new QHBoxLayout(custom_);
  customRow->setContentsMargins(0, 0, 0, 0);
  customRow->setSpacing(10);
  targetText_ = buildValueText(custom_);
  customRow->addWidget(targetText_);
  targetSlider_ = buildSlider(custom_);
  targetSlider_->setObjectName(QStringLiteral("tideSearchTargetSlider"));
  customRow->addWidget(targetSlider_, 1);
  // Works like the threshold slider, but the target height always has a value, so there is no
  // "any" chip here.
  connect(targetSlider_, &QSlider::valueChanged, this, [this](int units) {
    if (refreshing_) return;
    updateTideSearchSession([units](TideSearchSession& s) { s.targetHeight = roundedMetres(units); });
  });
  column->addWidget(custom_);

  // The direction has its own row in the column, so refresh() has to show and hide it together
  // with the custom row.
  direction_ = new TideChoiceRow(directionTitle, titleWidth,
                                 {{static_cast<int>(TideDir::rising), text("tide_rising")},
                                  {static_cast<int>(TideDir::falling), text("tide_falling")},
                                  {static_cast<int>(TideDir::any), text("tsearch_any")}},
                                 static_cast<int>(session.dir),
                                 [](int value) {
                                   updateTideSearchSession(
                                       [value](TideSearchSession& s) { s.dir = static_cast<TideDir>(value); });
                                 },
                                 this);
  direction_->setObjectName(QStringLiteral("tideSearchDirectionRow"));
  column->addWidget(direction_);

  auto* when = new QWidget(this);
  auto* whenRow = new QHBoxLayout(when);
  whenRow->setContentsMargins(0, 0, 0, 0);
  whenRow->setSpacing(0);
  whenRow->addWidget(buildTideRowTitle(whenTitle, titleWidth, when));
  // The sky event applies in every mode, so this row is never hidden.
  eventPill_ = new common::DropdownPill({.label = skyEventText(this, session.event),
                                         .onTap = [this] { showSkyEventPicker(); }},
                                        when);
  eventPill_->setObjectName(QStringLiteral("tideSearchEventPill"));
  whenRow->addWidget(eventPill_);
  whenRow->addStretch(1);
  column->addWidget(when);

  // The ids are the day counts themselves and are passed unchanged to the page, which handles the
  // choice in a detached coroutine as it does for the source.
  window_ = new TideChoiceRow(withinTitle, titleWidth,
                              {{30, tideSearchDaysText(this, 30)},
                               {90, tideSearchDaysText(this, 90)},
                               {365, text("tsearch_1y")}},
                              session.noaaDays,
                              [this](int days) { platform::runDetached(page_.selectTideSearchWindow(days)); }, this);
  window_->setObjectName(QStringLiteral("tideSearchWindowRow"));
  column->addWidget(window_);

  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  search_ = new QPushButton(text("text_search"), this);
  search_->setObjectName(QStringLiteral("tideSearchButton"));
  search_->setIcon(platform::ui::materialQIcon("search", colors.accentInk, 18));
  search_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  search_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px;"
                                        " padding: 9px; font-weight: 700; }"
                                        " QPushButton:disabled { background: %3; color: %4; }")
                             .arg(colors.accent.name(), colors.accentInk.name(), colors.off.name(),
                                  colors.dimText.name()));
  // An empty callback makes the button do nothing.
  connect(search_, &QPushButton::clicked, this, [this] {
    if (onSearch_) onSearch_();
  });
  column->addWidget(search_);
}

// Brings every control in line with the session and the page. It is safe to repeat, as it writes
// only to widgets, and the flag set around it makes the slider handlers ignore any change it
// causes.
void TideSearchForm::refresh() {
  const TideSearchSession& session = tideSearchSession();
  refreshing_ = true;
  const bool hasStation = page_.hasStation();
  // The source can be chosen only where the page has a station.
  source_->setVisible(hasStation);
  source_->setValue(static_cast<int>(session.source));
  tide_->setValue(static_cast<int>(session.mode));

  // Both sliders share the page's height range, so new data on the page also moves their limits.
  const std::pair<double, double> range = sliderRange(page_.minHeight(), page_.maxHeight());
  const bool highOrLow = session.mode == TideTargetMode::high || session.mode == TideTargetMode::low;
  threshold_->setVisible(highOrLow);
  // Hidden rows are not updated; they are brought up to date when a mode change makes them visible
  // again.
  if (highOrLow) {
    const bool high = session.mode == TideTargetMode::high;
    thresholdTitle_->setText(common::viewMessage(this, high ? "tsearch_at_least" : "tsearch_at_most"));
    thresholdAny_->setSelected(!session.threshold.has_value());
    // Without a threshold the slider rests at the end that lets every water through.
    const double shown = session.threshold.value_or(high ? range.first : range.second);
    showRange(thresholdSlider_, range, shown);
    // The value text is hidden while no threshold is set, because the slider's resting position is
    // not a limit the user chose.
    thresholdText_->setVisible(session.threshold.has_value());
    if (session.threshold) thresholdText_->setText(QString::fromStdString(formatTideHeight(*session.threshold)));
  }

  const bool custom = session.mode == TideTargetMode::custom;
  custom_->setVisible(custom);
  direction_->setVisible(custom);
  // The text shows the stored target height, while the slider shows it clamped to the page's
  // range.
  if (custom) {
    targetText_->setText(QString::fromStdString(formatTideHeight(session.targetHeight)));
    showRange(targetSlider_, range, session.targetHeight);
    direction_->setValue(static_cast<int>(session.dir));
  }

  eventPill_->setLabel(skyEventText(this, session.event));
  // The window length matters only for the station source, so the row needs both a station and
  // that source selected.
  window_->setVisible(hasStation && session.source == TideSource::noaa);
  window_->setValue(session.noaaDays);
  // The button is disabled while data loads or a search runs, which prevents a second search from
  // starting on top of it.
  search_->setEnabled(!page_.loading() && !page_.searching());
  refreshing_ = false;
}

// Opens the choice sheet with the current event marked as the starting choice. The sheet runs
// detached, so this returns before the user has chosen; the choice reaches the session through the
// callback, and refresh() then updates the pill's label.
void TideSearchForm::showSkyEventPicker() {
  const SkyEvent current = tideSearchSession().event;
  std::vector<SkyEvent> events(kSkyEvents.begin(), kSkyEvents.end());
  common::ChoiceText<SkyEvent> text{.labelOf = [this](const SkyEvent& event) { return skyEventText(this, event); }};
  platform::runDetached(common::showChoiceSheet<SkyEvent>(
      this, current, std::move(text),
      [](const SkyEvent& event) { updateTideSearchSession([event](TideSearchSession& s) { s.event = event; }); },
      common::viewMessage(this, "tsearch_when"), std::move(events)));
}

}  // namespace orvane::weather
