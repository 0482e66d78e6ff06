/*
 * Draws the finder page from a shared TransitSiteFinderPageState and turns clicks into changes of
 * that state. The page holds no results of its own: a picker resets the results and stores the new
 * value, then buildTransitSiteFinderPage replaces the whole content with one built from the state,
 * and the state's onRebuild leads to the same build. Building waits for the first show, because
 * messages and theme come from the parent chain. A taken window leaves as JSON through
 * Navigator::removeRoute, and openTransitSiteFinder, which awaits the push, turns that answer back
 * into a TransitSpot.
 */
#include "aerospace/corridors/ui/transit_site_finder_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "aerospace/corridors/core/corridor_zone_clock.h"
#include "aerospace/corridors/corridor_site_analysis_run.h"
#include "aerospace/corridors/transit_site_goal_label.h"
#include "common/format/icu_date_text.h"
#include "common/format/icu_number_text.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/choice_field.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

using common::qStr;
using platform::ui::Theme;

// Windows after the fourth are left off the card, in the order the candidate holds them.
constexpr int kWindowsPerCard = 4;
const std::vector<double> kRadiusChoicesKm{5.0, 10.0, 25.0};

std::string localeOf(const QWidget* view) { return common::appMessagesOf(view)->localeName(); }

// The date in the locale's "yMMMd" pattern, whatever the date-format setting.
std::string abbreviatedDate(const QWidget* view, const base::CalendarDate& date) {
  const icu::Locale locale = common::icuLocale(localeOf(view));
  // Only the date fields are filled in, which is enough because the pattern prints no time of day.
  return common::formatWallClock(locale, common::skeletonPattern(locale, "yMMMd"),
                                 base::WallClock{date.year, date.month, date.day});
}

// The instant's clock time in the zone, in the locale's 24-hour "Hm" pattern.
std::string clockTimeInZone(const QWidget* view, const std::shared_ptr<const base::IanaZone>& zone,
                            std::int64_t utcMs) {
  const icu::Locale locale = common::icuLocale(localeOf(view));
  // The windows hold milliseconds while wallClockInZone takes microseconds, so 1,500 ms is passed
  // on as 1,500,000.
  return common::formatWallClock(locale, common::skeletonPattern(locale, "Hm"),
                                 wallClockInZone(zone, utcMs * base::Duration::kMicrosecondsPerMillisecond));
}

QLabel* textLine(const std::string& text, QWidget* parent, QColor colour = {}, double size = 1.0, int weight = 400) {
  return common::themedLabel(qStr(text), parent, size, weight, colour);
}

// A button with a Material icon before its label: outlined, or filled in
// accent.
QPushButton* iconButton(const char* icon, const std::string& label, bool filled, QWidget* parent) {
  const auto& colours = Theme::of(parent).colors();
  QPushButton* button = filled ? common::accentButton(qStr(label), parent) : new QPushButton(qStr(label), parent);
  button->setIcon(platform::ui::materialQIcon(icon, filled ? colours.accentInk : colours.accent, 20));
  // Only the outlined button is styled here; the filled one keeps the look accentButton gave it
  // and gains just the icon.
  if (!filled) {
    button->setFont(Theme::of(parent).font(1.0, 600));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    // HexArgb writes #AARRGGBB, so a theme colour with transparency keeps its alpha; the plain
    // name() would drop it.
    button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;"
                                         "border-radius:12px;padding:8px 14px;}"
                                         "QPushButton:disabled{color:%3;border-color:%4;}")
                              .arg(colours.text.name(QColor::HexArgb), colours.border.name(QColor::HexArgb),
                                   colours.dimText.name(QColor::HexArgb), colours.off.name(QColor::HexArgb)));
  }
  return button;
}

}  // namespace

// Theme, messages and locale are looked up from the row itself, so the parent passed in must
// already belong to the page's widget tree.
TransitSiteWindowRow::TransitSiteWindowRow(const TransitTimeWindow& window,
                                           const std::shared_ptr<const base::IanaZone>& zone,
                                           std::function<void()> use, QWidget* parent)
    : QWidget(parent) {
  setObjectName("transitSiteWindowRow");
  const auto& colours = Theme::of(this).colors();
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(2);
  column->addWidget(textLine(viviz.aircraftCorridorsWindow(window.moon ? cards.bodyMoon() : cards.bodySun(),
                                                           clockTimeInZone(this, zone, window.startMs),
                                                           clockTimeInZone(this, zone, window.endMs)),
                             this, {}, 1.0, 600));
  column->addWidget(textLine(viviz.aircraftSitesWindowEvidence(window.transitCount), this, colours.dimText, 0.9));
  // At most one light line appears, and twilight goes first. Counts of 2 twilight and 5 good light
  // show only the twilight line with 2; 0 and 5 show the low-sun line with 5; 0 and 0 show
  // neither.
  if (window.twilightCount >= 1) {
    column->addWidget(textLine(viviz.aircraftSitesSunlitTwilight(window.twilightCount), this, colours.statusGood, 0.9));
  } else if (window.goodLightCount > 0) {
    column->addWidget(textLine(viviz.aircraftSitesSunlitLowSun(window.goodLightCount), this, colours.statusGood, 0.9));
  }
  auto* button = iconButton("add_location_alt", viviz.aircraftSitesUse(), false, this);
  button->setObjectName("transitSiteUseButton");
  connect(button, &QPushButton::clicked, this, [use = std::move(use)] { use(); });
  column->addWidget(button, 0, Qt::AlignLeft);
}

TransitSiteCandidateCard::TransitSiteCandidateCard(const TransitSiteCandidate& candidate, int rank, bool approximate,
                                                   std::shared_ptr<const base::IanaZone> zone,
                                                   std::function<void(const TransitTimeWindow&)> use, QWidget* parent)
    : QWidget(parent) {
  setObjectName("transitSiteCandidateCard");
  const auto& colours = Theme::of(this).colors();
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const std::string locale = localeOf(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 12);
  column->setSpacing(4);
  column->addWidget(textLine(viviz.aircraftSitesRank(rank), this, colours.accent, 1.1, 700));

  char coordinates[96];
  // Six decimals resolve about 0.1 m of latitude. The longest valid pair, such as "-90.000000,
  // -180.000000", takes 23 characters, and snprintf cuts off anything that would not fit the
  // buffer.
  std::snprintf(coordinates, sizeof coordinates, "%.6f, %.6f", candidate.site.latitude, candidate.site.longitude);
  auto* place = textLine(coordinates, this);
  place->setObjectName("transitSiteCoordinates");
  place->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Caps the label at two text lines plus 2 pixels: a line spacing of 18 gives at most 38.
  place->setMaximumHeight(place->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(place);

  // The pattern "0.#" drops an empty decimal, so 7.0 days reads 7 and 7.5 keeps its half, while
  // "0.00" keeps two decimals, so a rate of 0.5 reads 0.50 with the locale's separator.
  column->addWidget(textLine(viviz.aircraftSitesEvidence(candidate.transitCount,
                                                         common::formatNumberPattern(locale, u"0.#", candidate.days),
                                                         common::formatNumberPattern(locale, u"0.00",
                                                                                     candidate.transitsPerDay)),
                             this, colours.dimText, 0.9));
  if (approximate) {
    auto* caution = textLine(viviz.aircraftSitesApproximateTerrain(), this, colours.statusCaution, 0.9);
    caution->setObjectName("transitSiteApproximate");
    column->addWidget(caution);
  }
  // The template argument is spelled out because size() and the int limit differ in type. Two
  // windows give 2 rows, nine give 4, and an empty list gives none.
  const std::size_t shown = std::min<std::size_t>(candidate.windows.size(), kWindowsPerCard);
  for (std::size_t i = 0; i < shown; ++i) {
    // The button's lambda takes its own copies of the window and the callback, since the click
    // comes long after this constructor's references have ended.
    const TransitTimeWindow window = candidate.windows[i];
    column->addWidget(new TransitSiteWindowRow(window, zone, [use, window] { use(window); }, this));
  }
}

TransitSiteFinderPage::TransitSiteFinderPage(std::shared_ptr<TransitSiteFinderPageState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName("transitSiteFinderPage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea();
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scaffold_ = new common::ToolPageScaffold({.body = scroll_}, this);
  layout->addWidget(scaffold_);
  // Set before initSiteFinderPage, so the state has its callback from the start. A request that
  // comes before the first show is dropped without loss, as showEvent then builds from whatever
  // the state holds.
  state_->onRebuild = [this] {
    if (started_) buildTransitSiteFinderPage();
  };
  // Paired with disposeSiteFinderPage in the destructor.
  state_->initSiteFinderPage();
}

void TransitSiteFinderPage::showEvent(QShowEvent* event) {
  // The messages and the theme are found up the parent chain, which the page
  // has once its route shows it.
  if (!started_) {
    // Lets onRebuild and language changes build from now on. Hiding the page and showing it again
    // does not rebuild it.
    started_ = true;
    buildTransitSiteFinderPage();
  }
  QWidget::showEvent(event);
}

void TransitSiteFinderPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The labels hold finished text, so a new language needs the content built again; before the
  // first show there is none to replace.
  if (event->type() == QEvent::LanguageChange && started_) buildTransitSiteFinderPage();
}

TransitSiteFinderPage::~TransitSiteFinderPage() {
  // The callback captures this page, while the state is shared and may outlive it. It is cleared
  // before the dispose call, so nothing can reach the half-destroyed page through it.
  state_->onRebuild = {};
  state_->disposeSiteFinderPage();
}

void TransitSiteFinderPage::buildTransitSiteFinderPage() {
  // takeWidget hands ownership back to this method, which therefore has to delete the old content.
  // It returns null on the first build, when no content has been set.
  if (QWidget* old = scroll_->takeWidget()) {
    // Freed later: the click that led here may still be running inside it.
    old->hide();
    old->deleteLater();
  }
  const TransitSiteFinderPageState& s = *state_;
  // A child from the start, so that its views find the page's messages.
  auto* content = new QWidget(scroll_);
  content->setObjectName("transitSiteFinderContent");
  // Asked again at every build, so an open page goes blank at the next rebuild after staff tools
  // end. The empty widget is still set, and the method returns before any control is made.
  if (!s.sources.staffToolsEnabled()) {
    scaffold_->setTitle({});
    scroll_->setWidget(content);
    return;
  }
  const auto& theme = Theme::of(this);
  const auto& colours = theme.colors();
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  scaffold_->setTitle(qStr(viviz.aircraftSitesTitle()));

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(0);
  // Names the widget, appends it to the column and returns it. The column's own spacing is 0, so
  // gapAbove is the whole layout gap: 12 leaves 12 pixels, and 0 puts the widget directly under
  // the last one.
  const auto add = [&](QWidget* widget, const char* name, int gapAbove = 0) {
    if (gapAbove > 0) column->addSpacing(gapAbove);
    widget->setObjectName(name);
    column->addWidget(widget);
    return widget;
  };
  add(textLine(viviz.aircraftSitesHint(), content, colours.dimText), "siteFinderHint");
  add(textLine(viviz.aircraftSitesLightingHint(), content, colours.dimText), "siteFinderLightingHint", 8);

  auto* date = iconButton("calendar_today", abbreviatedDate(this, s.date), false, content);
  // Date, goal and radius are all locked while a search is busy, because picking any of them
  // resets the results and changes an input of the search.
  date->setEnabled(!s.busy);
  connect(date, &QPushButton::clicked, this, [this] { platform::runDetached(pickSiteFinderDate()); });
  add(date, "siteFinderDate", 12);

  auto* goal = new common::ChoiceFieldView(qStr(viviz.aircraftSitesGoal()), content);
  goal->setValueText(qStr(transitSiteGoalLabel(*common::appMessagesOf(this), s.goal)), std::nullopt);
  goal->setEnabled(!s.busy);
  goal->onTap = [this] { pickTransitSiteGoal(); };
  add(goal, "siteFinderGoal", 12);

  auto* radius = new common::ChoiceFieldView(qStr(viviz.textRadius()), content);
  radius->setValueText(qStr(common::formatKmOrMiles(s.radiusKm)), std::nullopt);
  radius->setEnabled(!s.busy);
  radius->onTap = [this] { pickSiteSearchRadius(); };
  add(radius, "siteFinderRadius", 12);

  add(textLine(s.goal == TransitSiteGoal::doubleAircraft ? viviz.aircraftSitesDoubleHint() : viviz.aircraftSitesReplayHint(),
               content, colours.dimText, 0.9),
      "siteFinderGoalHint", 12);

  // Read once per build, so the notice below and the state of the search button rest on the same
  // result. A missing result and a truncated one each bring their own line; a complete one brings
  // none.
  const std::shared_ptr<const CorridorSiteResult> site = s.sources.siteResult();
  if (!site) {
    add(textLine(viviz.aircraftCorridorsNoSummary(), content), "siteFinderNoSummary");
  } else if (site->truncated) {
    add(textLine(viviz.aircraftSitesCompleteHistory(), content, colours.statusCaution), "siteFinderCompleteHistory");
  }

  auto* search = iconButton("travel_explore", viviz.textSearch(), true, content);
  // Needs an idle page and a complete site result. The null test stands before the truncated test,
  // which would otherwise dereference an empty pointer.
  search->setEnabled(!s.busy && site && !site->truncated);
  connect(search, &QPushButton::clicked, this, [this] { startTransitSiteSearch(); });
  add(search, "siteFinderSearch", 12);

  if (s.busy) {
    column->addSpacing(12);
    auto* progress = new QWidget(content);
    progress->setObjectName("siteFinderProgress");
    auto* row = new QHBoxLayout(progress);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new common::LoadingSpinner(24, 3, colours.accent, progress));
    row->addSpacing(10);
    // A busy search has two texts: one while elevations are checked, and one for the rest of the
    // search. The stretch of 1 pushes the cancel button to the far edge.
    row->addWidget(textLine(s.checkingElevations ? viviz.aircraftSitesTerrain() : viviz.aircraftSitesSearching(),
                            progress),
                   1);
    auto* cancel = new QPushButton(qStr(cards.actionCancel()), progress);
    cancel->setObjectName("siteFinderCancel");
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFlat(true);
    cancel->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:6px 10px;}")
                              .arg(colours.accent.name(QColor::HexArgb)));
    // Builds right after the cancel call, so the page shows the state as that call leaves it
    // without counting on onRebuild. The clicked button belongs to the content being replaced,
    // which is why the old content must not be deleted on the spot.
    connect(cancel, &QPushButton::clicked, this, [this] {
      state_->cancelTransitSiteSearch();
      buildTransitSiteFinderPage();
    });
    row->addWidget(cancel);
    column->addWidget(progress);
  }
  // Independent of the result below, so an error line and candidates can stand on the page
  // together if the state holds both.
  if (s.failed) add(textLine(viviz.aircraftCorridorsError(), content, colours.statusBad), "siteFinderError", 12);

  // Without a result nothing is shown here. An empty candidate list is told apart by segmentCount:
  // 0 means there were no samples to search, while 40, for example, means there were samples but
  // no place came out of them.
  if (s.result && s.result->candidates.empty()) {
    add(textLine(s.result->segmentCount != 0 ? viviz.aircraftSitesEmpty() : viviz.aircraftSitesNoSamples(), content),
        "siteFinderEmpty", 12);
  } else if (s.result) {
    add(textLine(viviz.aircraftSitesAccessHint(), content, colours.statusCaution, 0.9), "siteFinderAccessHint", 12);
    // Fetched once, so that the times on all cards of this build are in the same zone.
    const auto zone = s.sources.corridorTimeZone();
    for (std::size_t i = 0; i < s.result->candidates.size(); ++i) {
      const TransitSiteCandidate& candidate = s.result->candidates[i];
      // The key is latitude first, longitude second; swapping them would look up a different place
      // and lose the terrain caution.
      const bool approximate =
          s.approximateElevationSites.contains({candidate.site.latitude, candidate.site.longitude});
      // The callback carries the zero-based index, not the candidate, and useTransitSiteWindow
      // looks it up again. The card shows one more, so index 0 is rank 1.
      const int index = static_cast<int>(i);
      column->addWidget(new TransitSiteCandidateCard(
          candidate, index + 1, approximate, zone,
          [this, index](const TransitTimeWindow& window) { useTransitSiteWindow(index, window); }, content));
    }
  }
  // Takes up the spare height, so that short content stays at the top instead of spreading over
  // the viewport.
  column->addStretch(1);
  // Set last, because QScrollArea expects the widget's layout to be in place before it takes the
  // widget.
  scroll_->setWidget(content);
}

// The search is given the shared state, not the page, so it has no pointer to this widget except
// through onRebuild.
void TransitSiteFinderPage::startTransitSiteSearch() { platform::runDetached(runCorridorSiteAnalysis(state_)); }

QCoro::Task<> TransitSiteFinderPage::pickSiteFinderDate() {
  // The page may be destroyed while the dialog is open, and then neither this nor state_ may be
  // touched. The local shared_ptr keeps the state alive across the wait, and the QPointer below
  // turns null if the page goes.
  const std::shared_ptr<TransitSiteFinderPageState> state = state_;
  const QDate initial(static_cast<int>(state->date.year), state->date.month, state->date.day);
  QPointer<TransitSiteFinderPage> self(this);
  const std::optional<QDate> picked =
      co_await common::showDatePickerDialog(this, initial, QDate(1900, 1, 1), QDate(2100, 12, 31));
  // All of this can change during the wait: the dialog dismissed, the page destroyed or no longer
  // shown, staff tools ended. Each case leaves the date and the results as they were.
  if (!picked || !self || !state->shown || !state->sources.staffToolsEnabled()) co_return;
  // Nothing suspends between the reset and the new date, so results of the old day are not left
  // beside the new one. Picking the day already set goes through the same reset.
  state->resetTransitSiteResults();
  state->date = {picked->year(), picked->month(), picked->day()};
  self->buildTransitSiteFinderPage();
}

void TransitSiteFinderPage::pickTransitSiteGoal() {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  // The sheet runs detached and may ask for labels after this method has returned, so labelOf
  // holds the messages itself instead of referring to the local viviz.
  auto messages = common::appMessagesOf(this);
  const std::vector<TransitSiteGoal> goals(kTransitSiteGoals.begin(), kTransitSiteGoals.end());
  platform::runDetached(common::showChoiceSheet<TransitSiteGoal>(
      this, state_->goal,
      {.labelOf = [messages](const TransitSiteGoal& goal) { return qStr(transitSiteGoalLabel(*messages, goal)); }},
      [this, self = QPointer<TransitSiteFinderPage>(this)](const TransitSiteGoal& goal) {
        // Must come before state_, which is reached through this; the page may have gone while the
        // sheet was open.
        if (!self) return;
        state_->resetTransitSiteResults();
        state_->goal = goal;
        buildTransitSiteFinderPage();
      },
      qStr(viviz.aircraftSitesGoal()), goals));
}

// Works like pickTransitSiteGoal. The state receives the kilometre number from the list, and
// formatKmOrMiles affects only the wording of the choices.
void TransitSiteFinderPage::pickSiteSearchRadius() {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  platform::runDetached(common::showChoiceSheet<double>(
      this, state_->radiusKm, {.labelOf = [](const double& km) { return qStr(common::formatKmOrMiles(km)); }},
      [this, self = QPointer<TransitSiteFinderPage>(this)](const double& km) {
        if (!self) return;
        state_->resetTransitSiteResults();
        state_->radiusKm = km;
        buildTransitSiteFinderPage();
      },
      qStr(viviz.textRadius()), kRadiusChoicesKm));
}

void TransitSiteFinderPage::useTransitSiteWindow(int candidateIndex, const TransitTimeWindow& window) {
  const TransitSiteFinderPageState& s = *state_;
  // The index was fixed when the card was built, so it is checked against the result held now.
  // With 3 candidates, 0 to 2 pass while -1 and 3 return, as does a click after the result has
  // been reset.
  if (!s.sources.staffToolsEnabled() || !s.result || candidateIndex < 0 ||
      candidateIndex >= static_cast<int>(s.result->candidates.size())) {
    return;
  }
  // Built as a value before the route is removed, since removal can end the page and the state
  // that holds the result. Only the start of the window is passed on, not its end.
  const TransitSpot spot{s.result->candidates[static_cast<std::size_t>(candidateIndex)].site,
                         base::DateTime::fromMillisecondsSinceEpoch(window.startMs, true)};
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) {
    if (platform::ui::Route* route = platform::ui::Route::of(this)) {
      // Removes this page's own route, not whichever is on top, and passes the spot as its answer
      // to the push awaited in openTransitSiteFinder. Without a navigator or a route the click has
      // no effect.
      navigator->removeRoute(*route, transitSpotToJson(spot));
    }
  }
}

namespace {

// Both ways of opening the finder end here. The date goes into the state and, as text, into the
// route's arguments under the key that transitSiteFinderRoute reads.
std::unique_ptr<platform::ui::Route> finderRoute(base::CalendarDate date, TransitSiteFinderSources sources) {
  auto state = std::make_shared<TransitSiteFinderPageState>(std::move(sources), date);
  return std::make_unique<platform::ui::PageRoute>(
      new TransitSiteFinderPage(std::move(state)),
      platform::ui::RouteSettings{.name = kTransitSiteFinderRoute, .arguments = {{"date", date.isoText()}}});
}

}  // namespace

std::unique_ptr<platform::ui::Route> transitSiteFinderRoute(const nlohmann::json& arguments) {
  std::optional<base::DateTime> day;
  // The order matters: contains guards the lookup, because operator[] on a const json must not be
  // used with a missing key, and is_string guards get, which throws on another type. So [] or
  // {"date": 5} falls through to today.
  if (arguments.is_object() && arguments.contains("date") && arguments["date"].is_string()) {
    day = base::DateTime::tryParse(arguments["date"].get<std::string>());
  }
  if (!day) {
    platform::logLine("[corridors] the shooting-location finder opens on today: no readable date in " +
                      arguments.dump());
    day = base::DateTime::now();
  }
  // Only the calendar day is passed on; any time of day in the parsed value or in now() is
  // dropped.
  return finderRoute({day->year(), day->month(), day->day()}, defaultTransitSiteFinderSources());
}

QCoro::Task<std::optional<TransitSpot>> openTransitSiteFinder(const QWidget* context, base::CalendarDate date,
                                                              TransitSiteFinderSources sources) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  // As this is a coroutine, the exception reaches the caller when it awaits the task.
  if (!navigator) throw std::logic_error("the shooting-location finder needs a navigator above its opener");
  // Neither context nor navigator is used after this wait, so the widget that opened the finder
  // may go away in the meantime.
  const nlohmann::json answer = co_await navigator->push(finderRoute(date, std::move(sources)));
  co_return transitSpotFromJson(answer);
}

}  // namespace orvane::aerospace
