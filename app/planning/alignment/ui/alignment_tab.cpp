/*
 * Builds the alignment tab's row of header tiles from the finder's shared state and turns taps,
 * pin moves and lookout exits into changes of that state. Changes usually end in rebuild(), which
 * replaces the whole row instead of editing tiles in place. Runs share a token: stopping cancels
 * it and lets go of it, so a late finish of an old run cannot disturb a newer one. Sheets and
 * searches are detached coroutines that may outlive the tab, so they hold it through a QPointer
 * and test it after a wait. A single slot names the current tab for the free functions.
 */
#include "planning/alignment/ui/alignment_tab.h"

#include <algorithm>

#include <QDate>
#include <QTimer>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "map/pins/camera_height_state.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_finder_job.h"
#include "planning/alignment/alignment_target_naming.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/align_target_sheet.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/ephemeris/ephemeris_page_context.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "planning/alignment/ui/alignment_sky_object_picker.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/alignment_track_picker.h"
#include "planning/alignment/ui/lookout_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {


QString text(const std::string& s) { return QString::fromStdString(s); }

// Removes the sheet route `view` stands in (hiding the view alone would leave
// the sheet's empty surface on screen).
void closeSheetOf(QWidget* view) {
  // Accepts a null view, which is what a panel holder gives before its panel is built or after it
  // is destroyed.
  platform::ui::Route* route = view != nullptr ? platform::ui::Route::of(view) : nullptr;
  // A route that is no longer active is left alone, so a second close of the same sheet does
  // nothing.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
}

// Hands out the slot itself by reference, so the constructor and destructor can assign through it.
// It holds null while no tab is registered.
AlignmentTab*& currentTab() {
  static AlignmentTab* tab = nullptr;
  return tab;
}

// The local day text of a search date, without the year.
QString monthDayText(const base::DateTime& date) {
  // The day is taken after conversion to the selected time zone, since the same instant can fall
  // on another date there: 23:30 UTC on 12 May, seen at UTC+2, gives "13 May".
  const base::ZonedDateTime zoned = platform::toSelectedTimeZone(date);
  return QLocale().toString(QDate(static_cast<int>(zoned.year()), zoned.month(), zoned.day()), "d MMM");
}

// The search tile's small ring while a search runs: the fraction done, or a
// quarter arc while no fraction is known.
class ProgressRing : public QWidget {
 public:
  ProgressRing(std::optional<double> fraction, QColor colour, QWidget* parent)
      : QWidget(parent), fraction_(fraction), colour_(std::move(colour)) {
    setFixedSize(14, 14);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 px wide and reaches 1 px to either side of its path, so a 12 px circle inside
    // the 14 px widget is drawn without clipped edges.
    const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(platform::ui::Theme::of(this).colors().border, 2));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colour_, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree from three o'clock, counter-clockwise.
    // Starting at 90 * 16 puts the arc at the top, and a negative span runs it clockwise: a
    // fraction of 0.5 gives -2880, half a turn, and no fraction gives -1440, a quarter.
    painter.drawArc(ring, 90 * 16, static_cast<int>(-fraction_.value_or(0.25) * 360 * 16));
  }

 private:
  std::optional<double> fraction_;
  QColor colour_;
};

}  // namespace

// Returns the hook by reference so that a test can assign it. It is empty until then, so a caller
// has to check it before calling.
std::function<void()>& alignmentSearchFinishedHookForTesting() {
  static std::function<void()> hook;
  return hook;
}

AlignmentTab::AlignmentTab(EphemerisPageContext* page, QWidget* parent) : QWidget(parent), page_(page) {
  // The newest tab takes the slot even if an older one still exists; the destructor allows for
  // that by checking who holds it.
  currentTab() = this;
  // The callback captures a bare `this`, so the destructor has to replace it while this tab is
  // still the current one.
  setCurrentAlignmentTabRebuild([this] { rebuild(); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // rebuild() inserts the row at index 0, ahead of this stretch, which keeps the tiles at the top
  // of the tab.
  column->addStretch(1);
  if (page_) {
    // This callback and the next use row_ unchecked. It is null until the rebuild() at the end of
    // the constructor, and after that each rebuild swaps in a new row without a gap.
    listeners_.push_back(page_->highlightedSection().addListener([this] {
      row_->setHighlightedKey(page_->highlightedSection().value());
    }));
    listeners_.push_back(page_->panelLevel().addListener([this] { row_->setPanelLevel(page_->panelLevel().value()); }));
  }

  listeners_.push_back(map::scenePinLocation().addListener([this] { onScenePinMoved(); }));
  listeners_.push_back(map::sceneLabel().addListener([this] { onSceneLabelChanged(); }));
  listeners_.push_back(map::cameraPinLocation().addListener([this] { onCameraPinMoved(); }));

  // The flag sits in the shared state, not in the tab, so a tab opened later does not load over
  // choices made since.
  if (!alignmentState().preferencesLoaded) loadAlignmentPreferences(alignmentServicesPort.get().trackById);
  // Comes before rebuild() so that the first row already shows a target taken from the scene pin;
  // followScenePin() does not rebuild by itself.
  followScenePin();
  rebuild();
  // After the first frame: an exit recorded while no tab was shown.
  QTimer::singleShot(0, this, [this] { resumeLookoutExit(base::DateTime::now().microsecondsSinceEpoch()); });
}

AlignmentTab* currentAlignmentTab() { return currentTab(); }

// The exit is stored before a tab is looked for. With no tab, or a hidden one, it stays pending,
// and the next tab to be constructed tries it from its zero-delay timer.
void recordAlignmentLookoutExit(AlignLookoutExit exit, std::int64_t nowMicros) {
  alignmentState().pendingLookoutExit = std::pair{exit, nowMicros};
  if (AlignmentTab* tab = currentTab()) tab->resumeLookoutExit(nowMicros);
}

void AlignmentTab::resumeLookoutExit(std::int64_t nowMicros) {
  AlignmentState& state = alignmentState();
  // Visibility is tested before the exit is taken, so a hidden tab leaves it pending for a later
  // call.
  if (!isVisible() || !state.pendingLookoutExit) return;
  // Taking the exit empties the shared slot at once, so it is acted on at most once, even if it
  // then proves too old.
  const auto [exit, recorded] = *std::exchange(state.pendingLookoutExit, std::nullopt);
  if (nowMicros - recorded >= 5'000'001) return;
  // Without a camera pin the former camera label and the results stay, but the exit's own action
  // below still runs.
  if (const auto& pin = map::cameraPinLocation().value()) {
    state.cameraLabel = alignText(this, "align_source_lookouts").toStdString();
    // The label is stored with the point it belongs to; onCameraPinMoved() compares later pin
    // positions with this point to decide whether the label still holds.
    state.cameraPoint = *pin;
    clearAlignmentResults();
    rebuild();
  }
  switch (exit) {
    case AlignLookoutExit::confirm:
      platform::runDetached(findAlignmentDates());
      break;
    case AlignLookoutExit::back:
      openFindPanel();
      break;
    case AlignLookoutExit::dismissed:
      break;
  }
}

AlignmentTab::~AlignmentTab() {
  // Listeners go first, so that nothing done during the rest of the teardown can call back into
  // this tab.
  listeners_.clear();
  if (lookoutSheet_) lookoutSheet_->dismiss();  // the page goes: nothing to resume
  // A run holds its own share of the token, so it can still see the cancellation after the tab is
  // gone.
  if (tab_.runToken) tab_.runToken->cancel();
  // If a newer tab has taken the slot, both the slot and the rebuild callback are that tab's and
  // must be left as they are.
  if (currentTab() == this) {
    currentTab() = nullptr;
    setCurrentAlignmentTabRebuild({});
  }
}

QString AlignmentTab::scenePinText() const { return alignText(this, "align_scene_pin"); }

void AlignmentTab::showMessage(const QString& message) const { common::showSnackMessage(this, message); }

bool AlignmentTab::isRunning() const {
  // This flag covers the runs this tab tracks itself. The date search is asked of the services
  // port, so in camera mode a tab also reports one it did not start. An unset port function counts
  // as not running.
  if (tab_.running) return true;
  const auto& services = alignmentServicesPort.get();
  return alignmentState().mode == AlignMode::byCamera && services.datesSearchRunning && services.datesSearchRunning();
}

double AlignmentTab::progressFraction() const {
  if (alignmentState().mode == AlignMode::byCamera) {
    const auto& services = alignmentServicesPort.get();
    return services.datesSearchProgress ? services.datesSearchProgress() : 0;
  }
  // While elevation tiles load, their count stands in for the run's own progress: 3 of 12 gives
  // 0.25. A total of 0 falls through to the stored progress, which avoids a division by zero.
  if (tab_.downloadProgress && tab_.downloadProgress->second >= 1) {
    return static_cast<double>(tab_.downloadProgress->first) / tab_.downloadProgress->second;
  }
  return tab_.progress;
}

std::vector<AlignmentHeaderTile> AlignmentTab::headerTiles() const {
  const AlignmentState& state = alignmentState();
  // The taps call non-const methods from a const one. They hold a bare pointer, so the tiles must
  // not be used after the tab is destroyed.
  auto* self = const_cast<AlignmentTab*>(this);
  std::vector<AlignmentHeaderTile> tiles;

  const auto label = alignmentTargetLabel(scenePinText().toStdString());
  tiles.push_back({"ephemeris.alignment.target", alignText(this, "align_tile_target"),
                   label ? text(targetNameOrScenePin(label, scenePinText().toStdString())) : QStringLiteral("—"),
                   alignText(this, label ? "align_tile_tap_change" : "align_tile_tap_pick"),
                   [self] { self->openTargetChooser(); }, std::nullopt, false});

  QString findHint;
  if (state.mode == AlignMode::byDate) {
    // A stored label wins over the bare date, and with neither the hint says that the app's time
    // is used.
    findHint = state.searchDateLabel ? text(*state.searchDateLabel)
               : state.searchDate    ? monthDayText(*state.searchDate)
                                     : alignText(this, "align_date_app_time");
    if (state.searchSurfaceHeight != 0) findHint += " · " + text(common::formatHeightPrecise(state.searchSurfaceHeight));
  } else {
    findHint = state.cameraLabel ? text(*state.cameraLabel) : alignText(this, "align_tile_from_camera");
  }
  tiles.push_back({"ephemeris.alignment.find", alignText(this, "align_tile_find"),
                   alignText(this, state.mode == AlignMode::byDate ? "align_tile_spots" : "text_dates"), findHint,
                   [self] { self->openFindPanel(); }, std::nullopt, false});

  // Stays empty not only without an event but also when a sky or track event has no object or
  // track chosen yet; the tile then shows a dash and asks for a pick.
  std::optional<QString> bodyLabel;
  if (state.mode == AlignMode::byDate) {
    if (state.event) {
      switch (alignEventInfo(*state.event).target) {
        case AlignmentTarget::sky:
          if (state.skyObject) bodyLabel = text(map::skyObjectDisplayName(this, *state.skyObject));
          break;
        case AlignmentTarget::track:
          if (state.track) bodyLabel = text(state.track->title);
          break;
        case AlignmentTarget::sun:
        case AlignmentTarget::moon:
          bodyLabel = alignText(this, alignEventInfo(*state.event).labelKey);
          break;
      }
    }
  } else if (const auto body = effectiveDatesBody()) {
    bodyLabel = alignText(this, alignDatesBodyInfo(*body).labelKey);
  }
  QString bodyHint;
  if (!bodyLabel) {
    bodyHint = alignText(this, "align_tile_tap_pick");
  } else if (state.mode == AlignMode::byDate) {
    // The event can be read unchecked here: in date mode bodyLabel is set only in branches where
    // an event exists.
    const AlignmentTarget target = alignEventInfo(*state.event).target;
    const QString phrase = target == AlignmentTarget::sky
                               ? alignText(this, alignEventInfo(*state.event).rising ? "align_tile_rising"
                                                                                      : "align_tile_setting")
                           : target == AlignmentTarget::track
                               ? alignText(this, "align_event_track")
                               : alignText(this, alignFramingInfo(nearestAlignFraming(state.position)).labelKey);
    const auto limit = maxElevationDegreesText(effectiveMaxElevation());
    bodyHint = phrase + " · " + (limit ? text(*limit) : alignText(this, "align_max_elev_any"));
  } else {
    bodyHint = alignText(this, "align_tile_body_window",
                         common::l10n::MessageArguments{{"az", formatPlusMinusDegrees(state.azWindowDeg)},
                                                        {"alt", formatPlusMinusDegrees(state.elWindowDeg)}});
  }
  tiles.push_back({"ephemeris.alignment.body", alignText(this, "align_tile_body"), bodyLabel.value_or("—"), bodyHint,
                   [self] { self->openBodyPanel(); }, std::nullopt, false});

  AlignmentHeaderTile search{"ephemeris.alignment.search", alignText(this, "map_search_title"), {}, {}, {}, {}, false};
  const int readiness = alignmentReadiness(scenePinText().toStdString());
  // The order of these cases matters. A running search comes first, so that it can be stopped even
  // if a result count is present; a finished spot search comes next and turns the tap into a
  // clear. Readiness decides only when neither applies.
  if (isRunning()) {
    search.value = alignText(this, "align_tile_running");
    search.hint = alignText(this, "align_tile_tap_stop");
    search.tap = [self] { self->stopAlignmentSearch(); };
    search.busy = true;
    const double fraction = progressFraction();
    // A fraction of 0 is left out rather than passed on, so the ring shows its quarter arc instead
    // of an empty circle. Values above 1 are cut to 1.
    if (fraction > 0) search.progress = std::clamp(fraction, 0.0, 1.0);
  } else if (state.mode == AlignMode::byDate && state.resultCount) {
    search.value = alignText(this, "align_tile_result_spots",
                             common::l10n::MessageArguments{{"count", std::int64_t{*state.resultCount}}});
    search.hint = alignText(this, "align_tile_tap_clear");
    search.tap = [self] { self->clearAlignmentSpots(); };
  } else if (readiness < 3) {
    search.value = QStringLiteral("—");
    search.hint = alignText(this, readiness == 0 ? "align_tile_pick_target" : "align_tile_pick_body");
    // The tap still goes to the run action although nothing can run yet: with readiness 0 it tries
    // to take the scene pin as the target, or says that one must be picked.
    search.tap = [self] { self->runAlignmentSearchAction(); };
  } else {
    search.value = alignText(this, "text_ready");
    search.hint = alignText(this, "align_tile_tap_run");
    search.tap = [self] { self->runAlignmentSearchAction(); };
  }
  tiles.push_back(std::move(search));
  return tiles;
}

void AlignmentTab::rebuild() {
  const QColor accent = page_ ? page_->tabAccent(2) : platform::ui::Theme::of(this).colors().accent;
  std::vector<EphemerisTile> tiles;
  for (AlignmentHeaderTile& header : headerTiles()) {
    EphemerisTile tile;
    tile.key = header.key.toStdString();
    tile.title = header.title;
    tile.value = header.value;
    tile.hint = header.hint;
    tile.tap = std::move(header.tap);
    if (header.busy) {
      // The fraction is copied into the badge, so the ring does not advance by itself; a new value
      // appears with the next rebuild.
      tile.badge = [fraction = header.progress, accent](QWidget* parent) -> QWidget* {
        return new ProgressRing(fraction, accent, parent);
      };
    }
    tiles.push_back(std::move(tile));
  }
  // A fresh row in place of the old one: the old row's views may be running
  // the tap that asked for this rebuild, so they go only once it has ended.
  auto* fresh = new EphemerisTileRow(std::move(tiles), page_ ? page_->highlightedSection().value() : std::nullopt,
                                     page_ ? page_->panelLevel().value() : 0.0, this);
  if (row_ != nullptr) {
    // replaceWidget() hands the old layout item to the caller, so it would leak if not deleted;
    // the row widget itself is not deleted with it.
    delete layout()->replaceWidget(row_, fresh);  // the old row's layout item
    // Out of the layout, the old row is still a child of the tab until its deferred deletion and
    // would otherwise be drawn over the new one.
    row_->hide();
    row_->deleteLater();
  } else {
    // First build only. The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, fresh);
  }
  row_ = fresh;
}

// The find and body panels open only if this returns true. On failure it has already told the user
// why, so callers simply return.
bool AlignmentTab::adoptScenePinAsTarget() {
  if (targetIsScenePin()) return true;
  const auto& pin = map::scenePinLocation().value();
  if (!pin) {
    showMessage(alignText(this, "align_snack_pick_target"));
    return false;
  }
  setAlignmentTarget(std::nullopt, targetNameOrScenePin(map::sceneLabel().value(), {}), *pin, true);
  // An empty label counts as no label. The target is usable at once, and a name found nearby may
  // replace its text later.
  if (!map::sceneLabel().value() || map::sceneLabel().value()->empty()) {
    platform::runDetached(autoNameAlignmentTarget(*pin));
  }
  rebuild();
  return true;
}

void AlignmentTab::followScenePin() {
  // The quiet counterpart of adoptScenePinAsTarget(): a missing pin is normal here and brings no
  // message, and the rebuild is left to the caller.
  if (targetIsScenePin()) return;
  const auto& pin = map::scenePinLocation().value();
  if (!pin) return;
  setAlignmentTarget(std::nullopt, targetNameOrScenePin(map::sceneLabel().value(), {}), *pin, true);
  if (!map::sceneLabel().value() || map::sceneLabel().value()->empty()) {
    platform::runDetached(autoNameAlignmentTarget(*pin));
  }
}

QCoro::Task<> AlignmentTab::autoNameAlignmentTarget(common::GeoPoint point) {
  QPointer<AlignmentTab> self(this);
  // Remembers how many pin changes had happened when the lookup began. Comparing positions alone
  // would miss a pin that moved away and came back: the count would go from 4 to 6, and the late
  // name is dropped.
  const int revision = tab_.scenePinChanges;
  QCoro::Task<std::optional<AlignTargetCandidate>> finding = findNearestNamedPlace(point);
  const std::optional<AlignTargetCandidate> place = co_await std::move(finding);
  // The self test has to come first, because the tests after it read members of a tab that may
  // have been destroyed during the wait.
  if (!self || !place || revision != tab_.scenePinChanges || tab_.targetChooserOpen || !isAtScenePin(point)) {
    co_return;
  }
  // The name only: the target stays on the pin, which the section follows.
  if (place->source == AlignTargetSource::peak) alignmentState().peakPoint = point;
  // Only a landmark passes its id on; a place from another source gives just its title.
  setAlignmentTarget(place->source == AlignTargetSource::landmark ? std::optional(place->id) : std::nullopt,
                     place->title, point, false);
  // The name is stored even if the tab is hidden by now; only the redraw is skipped.
  if (isVisible()) rebuild();
}

void AlignmentTab::onScenePinMoved() {
  // Counted before any return, so that removing the pin also invalidates a name lookup still under
  // way.
  ++tab_.scenePinChanges;
  const auto& pin = map::scenePinLocation().value();
  if (!pin) {
    if (alignmentState().targetName) {
      clearAlignmentTarget(true);
      rebuild();
    }
    return;
  }
  // While the targets sheet is open the target is left alone, as the user is about to choose one
  // there.
  if (!targetIsScenePin() && !tab_.targetChooserOpen) {
    followScenePin();
    rebuild();
  }
}

void AlignmentTab::onSceneLabelChanged() {
  const auto& pin = map::scenePinLocation().value();
  const auto& label = map::sceneLabel().value();
  // A cleared label does not wipe the target's name, and a label without a pin has no point to
  // attach to.
  if (!pin || !label || label->empty()) return;
  setAlignmentTarget(std::nullopt, *label, *pin, false);
  rebuild();
}

void AlignmentTab::onCameraPinMoved() {
  const AlignmentState& state = alignmentState();
  if (!state.cameraLabel || !state.cameraPoint) return;
  const auto& pin = map::cameraPinLocation().value();
  // A distance of up to 1.0 counts as the same spot, so the label survives tiny shifts. Moving
  // farther, or removing the pin, clears the camera.
  if (pin && common::distanceBetween(*pin, *state.cameraPoint) <= 1.0) return;
  clearAlignmentCamera();
  rebuild();
}

bool AlignmentTab::isRunCancelled(const std::shared_ptr<AlignmentRunToken>& token) const {
  // A hidden tab counts as cancelled even if nobody cancelled its token.
  return !isVisible() || token->cancelled();
}

void AlignmentTab::finishAlignmentRun(const std::shared_ptr<AlignmentRunToken>& token) {
  // Lets only the current run reset the state. If run A is stopped and B started, A's late finish
  // finds B's token here and returns, leaving B shown as running.
  if (tab_.runToken != token) return;
  tab_.running = false;
  tab_.runToken.reset();
  tab_.downloadProgress.reset();
  rebuild();
}

void AlignmentTab::runAlignmentSearchAction() {
  if (isRunning()) return;
  switch (alignmentReadiness(scenePinText().toStdString())) {
    case 0:
      // This tap only settles the target and does not go on to search; the result can be ignored
      // because a failure has shown its own message.
      adoptScenePinAsTarget();
      return;
    case 1:
      showMessage(alignText(this, "align_snack_pick_body"));
      return;
    default:
      break;
  }
  if (alignmentState().mode == AlignMode::byDate) {
    platform::runDetached(findAlignmentSpots());
  } else {
    platform::runDetached(findAlignmentDates());
  }
}

void AlignmentTab::stopAlignmentSearch() {
  // Cancelling only marks the token, and the run notices at its own next check. The state below is
  // reset without waiting for that; once the token is dropped, finishAlignmentRun() ignores the
  // old run.
  if (tab_.runToken) tab_.runToken->cancel();
  const auto& services = alignmentServicesPort.get();
  // The port's functions may be unset, so each is tested before it is called.
  if (alignmentState().mode == AlignMode::byCamera && services.datesSearchRunning && services.datesSearchRunning() &&
      services.stopDatesSearch) {
    services.stopDatesSearch();
  }
  tab_.runToken.reset();
  tab_.running = false;
  tab_.progress = 0;
  tab_.downloadProgress.reset();
  rebuild();
}

void restartAlignmentSearch() {
  AlignmentTab* tab = currentTab();
  // Has to be read before anything is stopped or invalidated, since those steps erase the signs of
  // an earlier search. It is true only with a tab, so the uses of `tab` below need no further null
  // check.
  const bool searched = tab != nullptr && (tab->isRunning() || alignmentState().resultCount.has_value());
  // The stop must precede the new run, because runAlignmentSearchAction() returns at once while a
  // search is running.
  if (searched && tab->isRunning()) tab->stopAlignmentSearch();
  invalidateAlignmentResults();
  if (searched) tab->runAlignmentSearchAction();
}

void AlignmentTab::clearAlignmentSpots() {
  // The embedded tool is closed while the results still exist, before they are cleared under it.
  if (page_ && page_->currentTool()) page_->closeTool();
  clearAlignmentResults();
  rebuild();
}

void AlignmentTab::openFindPanel() {
  if (!adoptScenePinAsTarget()) return;
  QPointer<AlignmentTab> self(this);
  // The lambda captures nothing and takes the pointer as a parameter. Parameters are copied into
  // the coroutine's frame, whereas captures would die with this temporary lambda at the first
  // suspension.
  platform::runDetached([](QPointer<AlignmentTab> self) -> QCoro::Task<> {
    // The panel's callbacks are made before the panel exists, so they share this holder, which is
    // filled once it is built. The inner QPointer turns null when the panel is destroyed.
    auto close = std::make_shared<QPointer<QWidget>>();
    co_await common::showAppModalSheet(
        [self, close]() -> QWidget* {
          auto* panel = buildAlignmentFindPanel(
              [self, close](AlignCameraSource source) {
                if (!self) return;
                // The spot and lookout sheets take the panel's place.
                if (source != AlignCameraSource::cameraPin && map::scenePinLocation().value()) {
                  // For the camera pin, or when there is no scene pin, the panel stays open.
                  closeSheetOf(*close);
                }
                self->chooseCameraSource(source);
              },
              [close] { closeSheetOf(*close); },
              // Built under the tab, whose messages and theme its texts
              // need; the sheet takes it over.
              self);
          *close = panel;
          return panel;
        },
        self, common::AppModalSheetOptions{});
  }(self));
}

void AlignmentTab::openTargetChooser() {
  if (tab_.targetChooserOpen) return;
  // Set before the coroutine starts, so a second tap cannot open another sheet. It also holds back
  // followScenePin() and automatic naming until the sheet closes.
  tab_.targetChooserOpen = true;
  platform::runDetached([](QPointer<AlignmentTab> self) -> QCoro::Task<> {
    std::optional<AlignTargetCandidate> picked;
    // An exception escaping here would skip the reset of targetChooserOpen, and the chooser could
    // not be opened again on this tab. A failure is logged and then treated like a sheet closed
    // without a pick.
    try {
      QCoro::Task<std::optional<AlignTargetCandidate>> showing = showAlignTargetsSheet(self, searchNamedPlacesNear);
      picked = co_await std::move(showing);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[align] the targets sheet failed: ") + error.what());
    }
    if (!self) co_return;
    self->tab_.targetChooserOpen = false;
    if (!picked) co_return;
    if (picked->id == kScenePinTargetId) {
      // The bare scene pin is no place: it keeps its own name and becomes the target as it is.
      alignmentState().targetName.reset();
      self->adoptScenePinAsTarget();
      co_return;
    }
    const auto& pin = map::scenePinLocation().value();
    // Setting the label can trigger onSceneLabelChanged(), which sets a target without a landmark
    // id. It is done before the full target is set below, so that the picked id is what remains.
    if (pin && common::distanceBetween(*pin, picked->point) <= 1.0) map::sceneLabel().setValue(picked->title);
    if (picked->source == AlignTargetSource::peak) alignmentState().peakPoint = picked->point;
    setAlignmentTarget(picked->source == AlignTargetSource::landmark ? std::optional(picked->id) : std::nullopt,
                       picked->title, picked->point, true);
    if (self->isVisible()) self->rebuild();
  }(QPointer(this)));
}

void AlignmentTab::openBodyPanel() {
  if (!adoptScenePinAsTarget()) return;
  QPointer<AlignmentTab> self(this);
  platform::runDetached([](QPointer<AlignmentTab> self) -> QCoro::Task<> {
    co_await common::showAppModalSheet(
        [self]() -> QWidget* {
          return buildAlignmentParametersPanel(
              [self](std::function<void(std::optional<SkyObjectEntry>)> done) {
                // With the tab already gone, the panel still gets an answer, an empty one. If the
                // tab goes while the picker is open, `done` is not called at all.
                if (!self) return done(std::nullopt);
                // As with the outer coroutine, the tab, the current object and `done` are passed
                // as parameters so that they live through the wait.
                platform::runDetached([](QPointer<AlignmentTab> self, std::optional<SkyObjectEntry> current,
                                         std::function<void(std::optional<SkyObjectEntry>)> done) -> QCoro::Task<> {
                  QCoro::Task<std::optional<SkyObjectEntry>> choosing = chooseAlignmentSkyObject(self, current);
                  std::optional<SkyObjectEntry> picked = co_await choosing;
                  if (self) done(std::move(picked));
                }(self, alignmentState().skyObject, std::move(done)));
              },
              [self](std::function<void(std::optional<user_data::Track>)> done) {
                if (!self) return done(std::nullopt);
                const std::optional<user_data::Track>& current = alignmentState().track;
                // Copies the id out now, because `current` refers to the shared state, which may
                // change while the picker is open.
                std::optional<std::string> currentId = current ? std::optional(current->id) : std::nullopt;
                platform::runDetached([](QPointer<AlignmentTab> self, std::optional<std::string> currentId,
                                         std::function<void(std::optional<user_data::Track>)> done) -> QCoro::Task<> {
                  QCoro::Task<std::optional<user_data::Track>> choosing = chooseAlignmentTrack(self, currentId);
                  std::optional<user_data::Track> picked = co_await choosing;
                  if (self) done(std::move(picked));
                }(self, std::move(currentId), std::move(done)));
              },
              [self](const SkyObjectEntry& entry) { return text(map::skyObjectDisplayName(self, entry)); },
              // Under the tab for its theme; the sheet takes it over.
              self);
        },
        self, common::AppModalSheetOptions{});
  }(self));
}

}  // namespace orvane::planning
