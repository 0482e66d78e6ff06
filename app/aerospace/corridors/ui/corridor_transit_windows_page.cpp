/*
 * Shows when aircraft corridors offer transits for one calendar day at the observer's place, and
 * recomputes that list as the controller, the date or the observer changes. Controller
 * notifications and date picks lead to recomputeTransitWindows(), which builds a key from its
 * inputs, takes a cached list if there is one and otherwise starts a background computation. Each
 * outcome ends in rebuild(), which replaces the page's content from the current fields. Coroutines
 * outlive their awaits through a shared pointer cell that the destructor empties, and a generation
 * counter drops results that were overtaken.
 */
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <iomanip>
#include <sstream>

#include "aerospace/corridors/aircraft_corridor_bands.h"
#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/core/corridor_display_segments.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "aerospace/corridors/core/corridor_zone_clock.h"
#include "aerospace/corridors/core/sort_candidate_windows.h"
#include "aerospace/corridors/corridor_identity_number.h"
#include "aerospace/corridors/corridor_time_zone.h"
#include "aerospace/corridors/transit_windows_cache.h"
#include "aerospace/corridors/ui/transit_site_finder_page.h"
#include "aerospace/corridors/ui/transit_window_row.h"
#include "common/context/planning_context.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"

namespace orvane::aerospace {
namespace {

using common::wrappedLabel;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Seventeen significant digits tell any two different doubles apart, which the cache key relies
// on; 0.1 becomes 0.10000000000000001.
std::string numberText(double value) {
  std::ostringstream out;
  out << std::setprecision(17) << value;
  return out.str();
}

// Drops the time of day, leaving the calendar day as the clock's own zone sees it.
base::CalendarDate dateOf(const base::WallClock& clock) {
  return {clock.year, static_cast<int>(clock.month), static_cast<int>(clock.day)};
}


QPushButton* button(const QString& text, const std::string& icon, bool filled, QWidget* parent) {
  const auto& theme = platform::ui::Theme::of(parent);
  const QColor accent = theme.colors().accent;
  auto* b = new QPushButton(text, parent);
  b->setCursor(Qt::PointingHandCursor);
  b->setFont(theme.font(0.95, 600));
  // An empty icon name gives a button with text only. The icon is tinted to match the text:
  // accentInk on a filled button, accent on an outlined one.
  if (!icon.empty()) {
    b->setIcon(QIcon(platform::ui::materialIconPixmap(icon, filled ? theme.colors().accentInk : accent, 18,
                                                      parent->devicePixelRatioF())));
  }
  // Both styles come out equally high: the outlined one has 9px padding plus a 1px border, the
  // filled one 10px and no border. Only the filled style has a look of its own for the disabled
  // state.
  b->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: %3; border: none; border-radius: 10px;"
                                           " padding: 10px 14px; } QPushButton:disabled { background: %2; }")
                                .arg(accent.name(QColor::HexArgb), theme.colors().dimText.name(QColor::HexArgb),
                                     theme.colors().accentInk.name(QColor::HexArgb))
                          : QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                           " border-radius: 10px; padding: 9px 14px; text-align: left; }")
                                .arg(accent.name(QColor::HexArgb)));
  return b;
}

}  // namespace

// The callbacks that use the controller hold it by reference, so it must outlive the page that
// gets these sources.
CorridorTransitWindowsSources defaultCorridorTransitWindowsSources(AircraftCorridorController& controller) {
  CorridorTransitWindowsSources sources;
  sources.staffToolsEnabled = [&controller] { return controller.staffToolsEnabled(); };
  sources.listenToAccount = [](std::function<void()> listener) {
    return user_data::accountService().listeners().addListener(std::move(listener));
  };
  sources.now = [] { return base::DateTime::now(); };
  sources.timeZone = [&controller] { return corridorTimeZone(controller.observer()); };
  // The request is moved into the background job, which therefore works on its own data and needs
  // nothing from the page while it runs.
  sources.compute = [](TransitWindowRequest request) -> QCoro::Task<std::vector<CorridorTransitWindow>> {
    co_return co_await platform::runInBackground(
        [request = std::move(request)] { return computeTransitWindows(request); });
  };
  sources.pickDate = [](const QWidget* context, QDate initial) {
    return common::showDatePickerDialog(context, initial, QDate(1900, 1, 1), QDate(2100, 12, 31));
  };
  sources.findSpot = [](const QWidget* context, base::CalendarDate date)
      -> QCoro::Task<std::optional<std::pair<common::GeoPoint, base::DateTime>>> {
    const std::optional<TransitSpot> spot = co_await openTransitSiteFinder(context, date);
    // A finder left without a choice yields nothing, which the page treats as a cancel.
    if (!spot) co_return std::nullopt;
    co_return std::pair{common::GeoPoint{spot->site.latitude, spot->site.longitude}, spot->start};
  };
  sources.useSpot = [](const common::GeoPoint& point, const base::DateTime& time) {
    map::placeHomeMapPin(common::HomeMapPinKind::camera, point);
    common::setPlanningTime(time, false);
    map::homeMapCamera().moveCamera({.target = point, .animate = true});
  };
  return sources;
}

// The layout stays empty here, since the texts need a localization scope; rebuild() adds the
// scaffold once there is one. Listening starts before open(), so changes made by the load it
// triggers are seen.
CorridorTransitWindowsPage::CorridorTransitWindowsPage(AircraftCorridorController& controller,
                                                       CorridorTransitWindowsSources sources, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      sources_(std::move(sources)),
      self_(std::make_shared<CorridorTransitWindowsPage*>(this)) {
  setObjectName("corridorTransitWindowsPage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  controllerListener_ = controller_.addListener([this] { onCorridorControllerChanged(); });
  // Staff rights can change with the account, and each rebuild asks for them again.
  if (sources_.listenToAccount) accountListener_ = sources_.listenToAccount([this] { rebuild(); });
  controller_.attachCorridorPage();
  platform::runDetached(open());
}

// Emptying the shared cell tells every suspended coroutine that the page is gone. The listeners
// are dropped before detaching, so a notification caused by the detach cannot reach a
// half-destroyed page.
CorridorTransitWindowsPage::~CorridorTransitWindowsPage() {
  closed_ = true;
  *self_ = nullptr;
  controllerListener_ = {};
  accountListener_ = {};
  controller_.detachCorridorPage();
}

QCoro::Task<> CorridorTransitWindowsPage::open() {
  // The coroutine keeps its own reference to the cell. After each await it must look there before
  // touching a member, because `this` may have been destroyed meanwhile.
  const std::shared_ptr<CorridorTransitWindowsPage*> self = self_;
  co_await controller_.ensureCorridorSettingsLoaded();
  if (!*self) co_return;
  // A refresh is started only if the result or the observer is missing; otherwise the page works
  // with what the controller already holds.
  if (!controller_.siteResult() || !controller_.observer()) {
    co_await controller_.refreshCorridors({});
    if (!*self) co_return;
  }
  onCorridorControllerChanged();
}

// Sorts on the way out and leaves windows_ as computed, so changing the order needs no new
// computation.
std::vector<CorridorTransitWindow> CorridorTransitWindowsPage::shownWindows() const {
  return sortCandidateWindows(windows_, sortByTime_);
}

// Can be called as often as wanted: with unchanged inputs it stops at the key comparison. Without
// a site result or an observer it leaves everything as it is.
void CorridorTransitWindowsPage::recomputeTransitWindows() {
  const std::shared_ptr<const CorridorSiteResult>& site = controller_.siteResult();
  const std::optional<common::GeoPoint> observer = controller_.effectiveCorridorObserver();
  if (!site || !observer) return;
  const std::shared_ptr<const base::IanaZone> zone = sources_.timeZone();
  // Today in the observer's zone becomes the selected day on the first run and then stays, even
  // past midnight, until another date is picked.
  if (!selectedDate_) selectedDate_ = dateOf(wallClockInZone(zone, sources_.now().microsecondsSinceEpoch()));
  // The range runs from local midnight to the next local midnight, not over a fixed 24 hours: on a
  // day when the clocks change it can span 23 or 25 hours.
  const base::ZonedDateTime start = instantInZone(zone, midnightInZone(zone, *selectedDate_));
  const base::ZonedDateTime end = instantInZone(zone, midnightInZone(zone, selectedDate_->addDays(1)));

  const DisplayedCorridorList& displayed = controller_.displayedCorridors();
  std::vector<std::string> bands;
  for (const CorridorAltitudeBand band : controller_.visibleBands()) bands.emplace_back(corridorBandName(band));
  // Sorted so that the same set of bands gives the same key text whatever order the controller
  // lists them in: "b" and "a" become "a,b".
  std::sort(bands.begin(), bands.end());
  std::string bandText;
  for (const std::string& band : bands) bandText += (bandText.empty() ? "" : ",") + band;
  std::ostringstream key;
  // The site result and the displayed list enter through identity numbers, not their contents. An
  // input added to the computation needs a part here too, or an old list would be reused for it.
  // The end of the range needs none, as it follows from the start day.
  key << corridorIdentityNumber(site) << "_" << corridorIdentityNumber(displayed) << "_"
      << numberText(observer->latitude) << "_" << numberText(observer->longitude) << "_"
      << numberText(controller_.groundElevationM()) << "_" << numberText(controller_.keyFactor()) << "_" << bandText
      << "_" << (controller_.rotorcraftSetting() ? "true" : "false") << "_" << (controller_.bandFlag() ? "true" : "false")
      << "_" << start.toIso8601String();
  // Frequent notifications that change nothing relevant end here. This also holds after a failure:
  // the same key is not tried again until a refresh resets lastKey_.
  if (lastKey_ == key.str()) return;
  lastKey_ = key.str();
  // From here on, a computation still running for the former key is out of date, and compute()
  // will discard its result.
  ++generation_;
  // Kept with the result so that the rows are shown in the zone they were computed for.
  shownZone_ = zone;

  // A hit also has to clear loading_, which the computation just overtaken may have left set.
  if (const auto* cached = transitWindowsCache().find(*lastKey_)) {
    windows_ = *cached;
    loading_ = false;
    failed_ = false;
    rebuild();
    return;
  }
  // The old list is emptied and the spinner shown before the work starts, so windows of another
  // day never stand under the new date.
  loading_ = true;
  failed_ = false;
  windows_.clear();
  rebuild();

  TransitWindowRequest request;
  // The segments are gathered here, before the background work, so that the job does not read the
  // controller from another thread.
  for (const CorridorResultRef& corridor : *displayed) {
    request.corridors.push_back(
        displayedCorridorSegments(*corridor, controller_.highlightFlagsOf(corridor), controller_.visibleBands()));
  }
  request.timeZone = zone;
  request.periodStart = site->start;
  request.periodEnd = site->end;
  request.truncated = site->truncated;
  request.observerLatitude = observer->latitude;
  request.observerLongitude = observer->longitude;
  request.groundElevationM = controller_.groundElevationM();
  request.windowStart = start;
  request.windowEnd = end;
  platform::runDetached(compute(*lastKey_, generation_, std::move(request)));
}

// Key and request are taken by value, because lastKey_ may change or be reset while the
// computation is suspended.
QCoro::Task<> CorridorTransitWindowsPage::compute(std::string key, std::int64_t generation,
                                                  TransitWindowRequest request) {
  const std::shared_ptr<CorridorTransitWindowsPage*> self = self_;
  std::vector<CorridorTransitWindow> result;
  bool computed = true;
  // A failure is only noted here and applied below, after the check that the page still exists and
  // still wants this result.
  try {
    result = co_await sources_.compute(std::move(request));
  } catch (const std::exception& error) {
    platform::logLine(std::string("corridor transit windows: computation failed: ") + error.what());
    computed = false;
  }
  CorridorTransitWindowsPage* page = *self;
  // A newer recomputation or a refresh raised the generation. If the generation went from 4 to 5
  // during the wait, the result of 4 is dropped without being cached.
  if (!page || page->generation_ != generation) co_return;
  page->loading_ = false;
  if (!computed) {
    page->failed_ = true;
  } else {
    // Stored before the move, which leaves `result` without its contents.
    transitWindowsCache().store(key, result);
    page->windows_ = std::move(result);
  }
  page->rebuild();
}

// Runs on each controller notification and once at the end of open(). The first rebuild shows
// changes that do not touch the key, such as the status or the completed note.
void CorridorTransitWindowsPage::onCorridorControllerChanged() {
  if (closed_) return;
  rebuild();
  if (!controller_.refreshing()) {
    recomputeTransitWindows();
    return;
  }
  // While the controller refreshes, the running computation is disowned and the key forgotten, so
  // the first notification after the refresh computes again even with the same inputs. loading_
  // must be cleared here, since the disowned computation will not do it.
  ++generation_;
  lastKey_.reset();
  loading_ = false;
  rebuild();
}

QCoro::Task<> CorridorTransitWindowsPage::pickTransitDate() {
  const std::shared_ptr<CorridorTransitWindowsPage*> self = self_;
  // The date may still be unset if no result has arrived yet; the picker then opens on today in
  // the observer's zone.
  const base::CalendarDate initial =
      selectedDate_.value_or(dateOf(wallClockInZone(sources_.timeZone(), sources_.now().microsecondsSinceEpoch())));
  const std::optional<QDate> picked =
      co_await sources_.pickDate(this, QDate(static_cast<int>(initial.year), initial.month, initial.day));
  // A cancelled picker keeps the present date and list.
  if (!*self || !picked) co_return;
  selectedDate_ = base::CalendarDate{picked->year(), picked->month(), picked->day()};
  recomputeTransitWindows();
}

// Staff rights are checked again after the await, because they can be lost while the finder is
// open. A chosen spot is applied first and then this page is popped, so the user lands on what
// lies beneath it.
QCoro::Task<> CorridorTransitWindowsPage::openCorridorSpotFinder() {
  if (!sources_.staffToolsEnabled() || !sources_.findSpot) co_return;
  const std::shared_ptr<CorridorTransitWindowsPage*> self = self_;
  const base::CalendarDate date =
      selectedDate_.value_or(dateOf(wallClockInZone(sources_.timeZone(), sources_.now().microsecondsSinceEpoch())));
  const auto spot = co_await sources_.findSpot(this, date);
  if (!*self || !spot || !sources_.staffToolsEnabled()) co_return;
  sources_.useSpot(spot->first, spot->second);
  if (auto* navigator = platform::ui::Navigator::of(this); navigator && navigator->canPop()) navigator->pop();
}

// Only the presentation changes: the existing windows are sorted anew while the rows are built.
void CorridorTransitWindowsPage::setSortByTime(bool byTime) {
  sortByTime_ = byTime;
  rebuild();
}

void CorridorTransitWindowsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Makes up for the rebuild() calls that returned early because the page was not yet placed under
  // a scope.
  if (!content_) rebuild();
}

void CorridorTransitWindowsPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && content_) rebuild();
}

// Each call builds a complete new content widget, so no field has to be synchronised with existing
// labels. Scaffold and scroll area are made once and kept.
void CorridorTransitWindowsPage::rebuild() {
  // The texts come from the scope above the page, which it has once it is placed.
  if (closed_ || !common::LocalizationScope::nearest(this)) return;
  if (!scroll_) {
    scroll_ = new QScrollArea;
    scroll_->setObjectName("transitWindowsScroll");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
    layout()->addWidget(
        new common::ToolPageScaffold({.title = q(viviz.aircraftCorridorsOpportunities()), .body = scroll_}, this));
  }
  // A child from the start, so that the views built into it find the messages.
  content_ = new QWidget(scroll_);
  content_->setObjectName("transitWindowsContent");
  content_->setAutoFillBackground(true);
  QPalette palette = content_->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(this).colors().background);
  content_->setPalette(palette);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(20, 12, 20, 20);
  column->setSpacing(8);
  fillBody(column);
  column->addStretch(1);
  // The scroll area deletes the previous content widget when it gets a new one, so no pointer into
  // the old content may be kept. The layout is filled beforehand, as Qt asks for the widget's
  // layout to be set before this call.
  scroll_->setWidget(content_);
}

// Adds the controls and notes first, then exactly one of five states: calculating, no result,
// failed, no windows, or the list.
void CorridorTransitWindowsPage::fillBody(QVBoxLayout* column) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto messages = common::appMessagesOf(this);
  const l10n::viviz::Messages viviz(*messages);
  const icu::Locale locale = common::icuLocale(common::formatContextOf(this).localeName);
  // Before the first computation there is no stored zone, so the current one serves for the date
  // text.
  const std::shared_ptr<const base::IanaZone> zone = shownZone_ ? shownZone_ : sources_.timeZone();
  const base::CalendarDate date =
      selectedDate_.value_or(dateOf(wallClockInZone(zone, sources_.now().microsecondsSinceEpoch())));
  // A staff tool: without staff rights the page shows nothing.
  if (!sources_.staffToolsEnabled()) return;

  QPushButton* dateButton = button(
      q(common::formatWallClock(locale, common::skeletonPattern(locale, "yMMMd"),
                                base::WallClock{date.year, date.month, date.day})),
      "calendar_today", false, content_);
  dateButton->setObjectName("transitWindowsDate");
  connect(dateButton, &QPushButton::clicked, this, [this] { platform::runDetached(pickTransitDate()); });
  column->addWidget(dateButton);
  if (sources_.findSpot) {
    QPushButton* finder = button(q(viviz.aircraftSitesTitle()), "travel_explore", false, content_);
    finder->setObjectName("transitWindowsFindSpot");
    connect(finder, &QPushButton::clicked, this, [this] { platform::runDetached(openCorridorSpotFinder()); });
    column->addWidget(finder);
  }
  column->addWidget(new TransitWindowSortControl(sortByTime_, [this](bool byTime) { setSortByTime(byTime); }, content_));
  column->addWidget(wrappedLabel(q(viviz.aircraftCorridorsForecastHint()), theme.font(0.85), colours.dimText, content_));
  if (controller_.analysisCompleted()) {
    column->addWidget(wrappedLabel(q(viviz.aircraftCorridorsCompleted()), theme.font(0.9, 600), colours.statusGood, content_));
  }
  const std::shared_ptr<const CorridorSiteResult>& site = controller_.siteResult();
  if (site && site->truncated) {
    column->addWidget(wrappedLabel(q(viviz.aircraftCorridorsPartial()), theme.font(0.9), colours.statusCaution, content_));
  }

  // The order matters: calculating hides the other states, and a missing result is handled before
  // the last branch, which reads site->truncated without a check of its own.
  if (loading_) {
    auto* spinner = new common::LoadingSpinner(24, 3, colours.accent, content_);
    spinner->setObjectName("transitWindowsSpinner");
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addWidget(wrappedLabel(q(viviz.aircraftCorridorsCalculating()), theme.font(0.9), colours.text, content_));
  } else if (!site) {
    // The controller's status is put into words only if there is one and a translator for it was
    // supplied; otherwise the general text about the missing summary appears.
    const std::optional<std::string>& status = controller_.status();
    const std::string text = status && sources_.statusMessage ? sources_.statusMessage(*messages, *status)
                                                              : viviz.aircraftCorridorsNoSummary();
    QLabel* statusLine = wrappedLabel(q(text), theme.font(0.9), colours.text, content_);
    statusLine->setObjectName("transitWindowsStatus");
    column->addWidget(statusLine);
    QPushButton* load = button(q(viviz.aircraftCorridorsLoadSummary()), "", true, content_);
    load->setObjectName("transitWindowsLoad");
    // Disabled during a refresh so that a second one cannot be started from here; the rebuild on
    // the controller's next notification updates it.
    load->setEnabled(!controller_.refreshing());
    connect(load, &QPushButton::clicked, this,
            [this] { platform::runDetached(controller_.refreshCorridors({.reload = true})); });
    column->addWidget(load);
  } else if (failed_) {
    QLabel* error = wrappedLabel(q(viviz.aircraftCorridorsError()), theme.font(0.9), colours.statusBad, content_);
    error->setObjectName("transitWindowsError");
    column->addWidget(error);
  } else if (windows_.empty()) {
    QLabel* none = wrappedLabel(q(viviz.aircraftCorridorsNoWindows()), theme.font(0.9), colours.dimText, content_);
    none->setObjectName("transitWindowsNone");
    column->addWidget(none);
  } else {
    for (const CorridorTransitWindow& window : shownWindows()) {
      column->addWidget(new TransitWindowRow(window, zone, site->truncated, content_));
    }
  }
  // Stands below each of the five states, including the error and the empty list.
  column->addWidget(wrappedLabel(q(viviz.aircraftCorridorsAttribution()), theme.font(0.75), colours.dimText, content_));
}

void openTransitWindowsPage(const QWidget* context) {
  if (!AircraftCorridorController::instance().staffToolsEnabled()) return;
  auto* navigator = platform::ui::Navigator::of(context);
  if (!navigator) {
    platform::logLine("corridor transit windows: no navigator to open the page from");
    return;
  }
  platform::runDetached(navigator->pushNamed(kCorridorTransitWindowsRoute));
}

}  // namespace orvane::aerospace
