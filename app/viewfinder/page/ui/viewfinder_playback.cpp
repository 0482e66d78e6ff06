/*
 * Moves the planning time forward while a viewfinder page plays. A driver object owned by the page
 * holds a ticker on the animation clock; its tick goes to onPlaybackTick, which passes the anchor,
 * speed, range and last step from the page state to playbackTickAt and carries out the answer.
 * That answer can restart a loop, add a point to the Sun or Moon track, set a new time or stop the
 * play. Elapsed time counts from the ticker's start, so code that sets a new anchor while playing
 * has to restart the ticker with it. The rail buttons, the speed sheet and newly published ranges
 * all end in the same start, stop and re-anchor steps.
 */
#include "viewfinder/page/ui/viewfinder_playback.h"

#include <QPointer>

#include <optional>
#include <string>
#include <utility>

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/context/play_range.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/playback_rules.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_sheets.h"
#include "viewfinder/sky/playback_track_store.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::AnimationClock;

// The page's playback ticker and its listening to published ranges: a child
// of the page, so both end with it.
class PlaybackDriver : public QObject {
 public:
  // The object name is the key by which of() finds the driver again, so both literals must stay
  // equal.
  explicit PlaybackDriver(ViewfinderPage& page) : QObject(&page), page_(&page) {
    setObjectName(QStringLiteral("viewfinderPlayback"));
  }

  // Finds the page's driver or creates it on first use. The new object is owned by the page
  // through its QObject parent, and looking at direct children alone keeps the search out of the
  // page's nested widgets.
  static PlaybackDriver& of(ViewfinderPage& page) {
    auto* driver = page.findChild<PlaybackDriver*>(QStringLiteral("viewfinderPlayback"), Qt::FindDirectChildrenOnly);
    return driver != nullptr ? *driver : *new PlaybackDriver(page);
  }

  bool running() const { return tick_.active(); }
  // Takes the present clock time as zero and counts on from it. The lambda keeps a reference to
  // the clock, which therefore has to outlive the ticker.
  void start() {
    AnimationClock& clock = AnimationClock::current();
    startedAt_ = clock.now();
    tick_ = clock.addTicker([this, &clock] {
      if (!page_) return;
      // The cast comes before the division so that fractions of a millisecond survive: a
      // difference of 16667 counts becomes 16.667 ms.
      onPlaybackTick(*page_, static_cast<double>((clock.now() - startedAt_).count()) / 1000);
    });
  }
  void stop() { tick_.remove(); }
  // Brings elapsed time back to 0, which a new anchor or a new round of a loop needs.
  void restart() {
    stop();
    start();
  }

  platform::ListenerHandle rangeListening;

 private:
  QPointer<ViewfinderPage> page_;
  platform::ListenerHandle tick_;
  AnimationClock::Time startedAt_{0};
};

std::int64_t planningTimeMs() {
  return common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
}

// The body's position at the planning place, for the observer at sea level
// with normal refraction.
void addBodyPosition(common::PlayRangeBody body, std::int64_t timeMs) {
  const std::optional<common::GeoPoint> place = common::context::PlanningContext::instance().place().value();
  // Without a planning place there is no observer to compute for, and a range may name no body; in
  // both cases the track gets no point.
  if (!place || body == common::PlayRangeBody::none) return;
  if (body == common::PlayRangeBody::sun) {
    const astro::SunSkyState sun =
        astro::sunPositionAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(timeMs), place->latitude, place->longitude);
    addPlaybackTrackPoint(body, sun.azimuth, sun.altitude);
    return;
  }
  // The Moon's call takes calendar fields where the Sun's takes an instant, so the time is split
  // up in UTC first.
  const base::DateTime utc = base::DateTime::fromMillisecondsSinceEpoch(timeMs, true);
  // Milliseconds are folded into the seconds, so 12 s and 250 ms go in as 12.25.
  const double seconds = utc.second() + utc.millisecond() / 1000.0;
  const astro::AltAz moon = astro::moonAltAzAtCivilTime(place->latitude, place->longitude, int(utc.year()),
                                                        int(utc.month()), int(utc.day()), int(utc.hour()),
                                                        int(utc.minute()), seconds, 0, 0);
  addPlaybackTrackPoint(body, moon.azimuth, moon.altitude);
}

// Starts the sweep of the page's range (or free running) from now.
void startTicker(ViewfinderPage& page) {
  page.update([](ViewfinderPageState& state) {
    // The anchor is set first because the next line reads it to work out how far into the range
    // the sweep begins.
    state.playAnchorMs = planningTimeMs();
    state.playRangeStartProgress = playRangeStartProgress(state.playRange, *state.playAnchorMs);
  });
  // The restart follows the new anchor, so the first tick measures from that anchor with an
  // elapsed time near 0.
  PlaybackDriver::of(page).restart();
}

QString speedLabel(int index) { return QString::fromUtf8(playbackSpeedAt(index).label); }

}  // namespace

// Both directions stop the ticker and clear the anchor first; starting then sets a fresh anchor
// through startTicker. A start leaves the range alone, which lets a caller put a range into the
// state and then call this to play it.
void setPlaying(ViewfinderPage& page, bool on) {
  // A repeated call must not get further, since it would move the anchor of a running playback.
  if (on == page.state().playbackRunning) return;
  PlaybackDriver& driver = PlaybackDriver::of(page);
  driver.stop();
  page.update([on](ViewfinderPageState& state) {
    state.playAnchorMs.reset();
    if (!on) state.playRange = rangeAfterStop(state.playRange);
    state.playbackRunning = on;
  });
  if (on) startTicker(page);
}

void togglePlay(ViewfinderPage& page) { setPlaying(page, !page.state().playbackRunning); }

void resetPlayback(ViewfinderPage& page) {
  // Read before setPlaying, which clears the anchor. If nothing was playing from a time there is
  // none, and the planning time stays where it is.
  const std::optional<std::int64_t> anchor = page.state().playAnchorMs;
  setPlaying(page, false);
  if (anchor) {
    common::context::PlanningContext::instance().schedulePlanningTime(
        base::DateTime::fromMillisecondsSinceEpoch(*anchor));
  }
}

// Anchor and elapsed time change together. With a new anchor but the old elapsed time, the time
// already played would be counted twice: 10 s played at 60 times speed would jump another 600 s
// ahead. The start progress of a range is left alone, unlike in startTicker; the speed picker
// drops the range before it calls this.
void reanchorPlayback(ViewfinderPage& page) {
  page.update([](ViewfinderPageState& state) { state.playAnchorMs = planningTimeMs(); });
  PlaybackDriver& driver = PlaybackDriver::of(page);
  if (driver.running()) driver.restart();
}

void onPlaybackTick(ViewfinderPage& page, double elapsedMs) {
  const ViewfinderPageState& state = page.state();
  // A hidden page skips the frame but keeps its ticker and start time, so the next visible tick
  // measures from the same start.
  if (!page.isVisible() || !state.playbackRunning) return;
  const PlaybackTick tick = playbackTickAt({.anchorMs = state.playAnchorMs,
                                            .speedMultiplier = playbackSpeedAt(state.playSpeedIndex).multiplier,
                                            .range = state.playRange,
                                            .rangeStartProgress = state.playRangeStartProgress,
                                            .lastStep = state.playLastStep,
                                            .elapsedMs = elapsedMs});
  // The first round of a loop may begin part way into the range, where the planning time stood;
  // later rounds begin at progress 0. The last step goes back to -1, meaning that no step has been
  // reached yet.
  if (tick.restartLoop) {
    page.update([](ViewfinderPageState& s) {
      s.playRangeStartProgress = 0;
      s.playLastStep = -1;
    });
    PlaybackDriver::of(page).restart();
    // Cleared before the step below is handled, so a step reached in this same tick becomes part
    // of the new round's track and is not wiped with the old one.
    clearPlaybackTrack();
  }
  if (tick.reachedStep && tick.timeMs) {
    page.update([step = *tick.reachedStep](ViewfinderPageState& s) { s.playLastStep = step; });
    // The range is dereferenced here, so playbackTickAt must report a step only while a range is
    // set.
    addBodyPosition(page.state().playRange->body, *tick.timeMs);
  }
  // The time is applied before the stop, so a sweep that ends in this tick still leaves the
  // planning time at the tick's last value.
  if (tick.timeMs) applyPlaybackTime(page, *tick.timeMs);
  if (tick.stop) setPlaying(page, false);
}

// The planning time lives in the shared planning context and not in the page state, so the page is
// told of it through an update that changes no field.
void applyPlaybackTime(ViewfinderPage& page, std::int64_t timeMs) {
  common::context::PlanningContext::instance().applyPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(timeMs));
  // The sky is drawn for the new time.
  page.update([](ViewfinderPageState&) {});
}

QCoro::Task<> openPlaySpeedPicker(ViewfinderPage& pageRef) {
  // The page can be destroyed while the sheet is open. After the co_await the code goes through
  // this guarded pointer and no longer through pageRef.
  const QPointer<ViewfinderPage> page(&pageRef);
  std::vector<common::ChoiceOption> options;
  // The option's id is its index in kPlaybackSpeeds, and the same number comes back from the sheet
  // as the new speed index.
  for (int i = 0; i < int(kPlaybackSpeeds.size()); ++i) options.push_back({.id = i, .label = speedLabel(i)});
  const QString title = QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(page)).vrTimeAnimationSpeed());
  // Stays empty if the sheet closes without a choice. The callback writes to it by reference,
  // which works because the coroutine's frame lives on while the sheet is awaited.
  std::optional<int> chosen;
  co_await showViewfinderChoiceSheet(page, title, std::move(options), pageRef.state().playSpeedIndex,
                                     [&chosen](std::int64_t id) { chosen = int(id); });
  if (!page || !page->isVisible()) co_return;
  const std::optional<PlaybackSpeedChange> change =
      playbackSpeedChange(page->state().playSpeedIndex, chosen, page->state().playbackRunning);
  if (!change) co_return;
  clearPlaybackTrack();
  // The range has to go before the re-anchoring below, which does not work out a new progress
  // within a range.
  page->update([&](ViewfinderPageState& state) {
    state.playRange.reset();
    state.playSpeedIndex = change->speedIndex;
  });
  if (change->reanchor) reanchorPlayback(*page);
}

// The entries are a snapshot: icon, accent, reset entry and speed text are read from the state
// now, so a change of playback shows after the rail is built again. The callbacks hold a guarded
// pointer, since an entry may outlive the page.
std::vector<common::RailButton> buildPlayEntries(ViewfinderPage& pageRef) {
  const QPointer<ViewfinderPage> page(&pageRef);
  const std::shared_ptr<const common::AppLocalizations> app = common::appMessagesOf(page);
  const std::shared_ptr<const common::AppLocalizations> cardTexts = common::appLocalizationsOf(page);
  const l10n::cards::Messages cards(*cardTexts);
  const l10n::viviz::Messages viviz(*app);
  const bool playing = pageRef.state().playbackRunning;
  std::vector<common::RailButton> entries;
  const QString playLabel = QString::fromStdString(cards.textPlay());
  entries.push_back({.label = playLabel,
                     .icon = playing ? "pause" : "play_arrow",
                     .onTap = [page] { if (page) togglePlay(*page); },
                     .selected = playing,
                     .ownElement = [page, playing, playLabel](int) -> QWidget* {
                       const QColor accent = platform::ui::Theme::of(page).colors().accent;
                       return new common::RoundIconButton(
                           playing ? "pause" : "play_arrow", [page] { if (page) togglePlay(*page); },
                           {.foreground = playing ? std::optional<QColor>(accent) : std::nullopt, .tooltip = playLabel});
                     }});
  if (playing) {
    entries.push_back({.label = QString::fromStdString(cards.actionReset()),
                       .icon = "restore",
                       .onTap = [page] { if (page) resetPlayback(*page); }});
  }
  const QString speedTitle = QString::fromStdString(viviz.vrTimeAnimationSpeed());
  const QString speed = speedLabel(pageRef.state().playSpeedIndex);
  const auto openPicker = [page] {
    // The tap handler is a plain function, so the picker's coroutine is started detached and its
    // end is not waited for.
    if (page) platform::runDetached(openPlaySpeedPicker(*page));
  };
  entries.push_back({.label = speedTitle,
                     .onTap = openPicker,
                     .ownElement = [openPicker, speedTitle, speed](int) -> QWidget* {
                       // This button has no icon and shows the speed's own label in its place.
                       return new common::RoundIconButton({}, openPicker, {.tooltip = speedTitle}, nullptr, speed);
                     }});
  return entries;
}

void installViewfinderPlayback(ViewfinderPage& pageRef) {
  const QPointer<ViewfinderPage> page(&pageRef);
  PlaybackDriver::of(pageRef).rangeListening = common::context::playRangeNotifier().addListener([page] {
    const std::optional<common::PlayRange> range = common::context::playRangeNotifier().value();
    // The notifier may hold no range; that leaves the present playback as it is.
    if (!page || !range) return;
    clearPlaybackTrack();
    page->update([&](ViewfinderPageState& state) {
      state.playRange = range;
      state.playLastStep = -1;
    });
    // While playing, setPlaying(true) would return at once, so the ticker is started directly to
    // take a new anchor and a new start progress. Otherwise setPlaying starts it and keeps the
    // range just stored.
    if (page->state().playbackRunning) {
      startTicker(*page);
    } else {
      setPlaying(*page, true);
    }
  });
}

}  // namespace orvane::viewfinder
