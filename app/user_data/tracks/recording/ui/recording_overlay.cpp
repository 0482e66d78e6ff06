/*
 * Keeps either the pill or the panel above the host while the recorder has a snapshot. The timer,
 * the listeners and the host's resize events all lead to refresh(), which reads the whole state
 * again instead of tracking what changed. The panel remembers the last snapshot, its time and the
 * dragged height, so a drag can redraw it between two refreshes. Geometry is set by hand from the
 * host's size, with no layout involved.
 */
#include "user_data/tracks/recording/ui/recording_overlay.h"

#include <QEvent>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "map/legend/map_legend.h"
#include "platform/core/async.h"
#include "user_data/tracks/recording/ui/place_fix_result_view.h"
#include "user_data/tracks/recording/record_activity_text.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/recording/ui/recording_display.h"
#include "user_data/tracks/recording/ui/recording_panel_actions.h"
#include "user_data/tracks/recording/ui/recording_pill.h"
#include "user_data/tracks/recording/ui/recording_readouts.h"

namespace orvane::user_data {
namespace {

constexpr int kPillLeft = 12;

}  // namespace

RecordingPanel::RecordingPanel(TrackRecorder& recorder, double bottomInset, QWidget* parent)
    : QWidget(parent), recorder_(recorder), bottomInset_(bottomInset) {
  setObjectName(QStringLiteral("recording_panel"));
  RecordingDisplayActions actions;
  actions.onDragUpdate = [this](double dy) { dragBy(dy); };
  actions.onDragSettle = [this] { settle(); };
  // The host outlives the panel's hiding: messages go to it.
  actions.onDiscard = [this] { platform::runDetached(askAndDiscardRecording(parentWidget(), recorder_)); };
  actions.onSave = [this] { platform::runDetached(finishRecording(parentWidget(), recorder_)); };
  actions.onAddMarker = [this] { platform::runDetached(markLastRecordedPosition(parentWidget(), recorder_)); };
  actions.setPaused = [this](bool paused) { recorder_.setPaused(paused); };
  display_ = new RecordingDisplay(std::move(actions), this);
}

void RecordingPanel::showSnapshot(const RecordingSnapshot& snapshot, const base::DateTime& now, QSize hostSize,
                                  double topInset) {
  shown_.emplace(snapshot, now);
  hostSize_ = hostSize;
  // Must be set before showsExpanded() and place(), which both derive from it. The dragged height
  // is left alone, so a tick keeps the user's choice, clamped to the new range if the host has
  // changed size.
  heights_ = recordingPanelHeights(hostSize.height(), topInset, bottomInset_);
  display_->showSnapshot(snapshot, now, showsExpanded(), static_cast<int>(bottomInset_));
  place();
}

// Starts from the current height, which is the full one until the first drag. With a full height
// of 678, a drag down by 20 gives 658 and stays expanded; another 20 gives 638, below the limit of
// 650, and the display changes to its collapsed form. The stored snapshot and time are shown
// again, so the timer doesn't move with the finger.
void RecordingPanel::dragBy(double dy) {
  dragged_ = draggedPanelHeight(heights_, currentHeight(), dy);
  if (shown_) display_->showSnapshot(shown_->first, shown_->second, showsExpanded(), static_cast<int>(bottomInset_));
  place();
}

// Leaves the panel at one of its two resting heights and picks the form again, as the jump can
// cross the expanded limit. Without an earlier drag it stays at full height.
void RecordingPanel::settle() {
  dragged_ = settledPanelHeight(heights_, currentHeight());
  if (shown_) display_->showSnapshot(shown_->first, shown_->second, showsExpanded(), static_cast<int>(bottomInset_));
  place();
}

// On a host of 1000 x 800 with a height of 336, the panel is 640 wide at x = 180, y = 464. A host
// narrower than 640 is filled from side to side.
void RecordingPanel::place() {
  const int width = static_cast<int>(std::min<double>(kRecordingPanelMaxWidth, hostSize_.width()));
  const int height = static_cast<int>(std::round(currentHeight()));
  setGeometry((hostSize_.width() - width) / 2, hostSize_.height() - height, width, height);
  display_->setGeometry(0, 0, width, height);
}

RecordingOverlay::RecordingOverlay(TrackRecorder& recorder, RecordingOverlayOptions options, QWidget* host)
    : QObject(host), recorder_(recorder), options_(std::move(options)), host_(host) {
  // Filled in before the refresh() at the end of the constructor, because calling an empty
  // std::function throws.
  if (!options_.utcNow) options_.utcNow = [] { return base::DateTime::now().toUtc(); };
  pill_ = new RecordingPill([] { expandRecordingPanel(); }, host);
  pill_->hide();
  panel_ = new RecordingPanel(recorder_, options_.bottomInset, host);
  panel_->hide();
  ticker_.setInterval(kTick);
  connect(&ticker_, &QTimer::timeout, this, [this] { refresh(); });
  listeners_.push_back(recorder_.addListener([this] { refresh(); }));
  listeners_.push_back(recordingPanelMinimised().addListener([this] { refresh(); }));
  listeners_.push_back(map::legendHeight().addListener([this] { refresh(); }));
  host->installEventFilter(this);
  // Comes last, since it uses the clock, both views and the timer. It shows a recording that is
  // already running without waiting for a tick.
  refresh();
}

RecordingOverlay::~RecordingOverlay() = default;

bool RecordingOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize) refresh();
  // The base class's answer is passed on, so the host still handles its own resize.
  return QObject::eventFilter(watched, event);
}

void RecordingOverlay::refresh() {
  // The QPointer reads null once the host is gone. The pill and the panel are its children and go
  // with it, so nothing below may touch them then.
  if (!host_) return;
  const std::optional<RecordingSnapshot> snapshot = recorder_.snapshot();
  if (!snapshot) {
    ticker_.stop();
    pill_->hide();
    panel_->hide();
    return;
  }
  // Calling start() on a running QTimer begins its interval again, so frequent changes would keep
  // putting off the next tick.
  if (!ticker_.isActive()) ticker_.start();
  const base::DateTime now = options_.utcNow();
  if (recordingPanelMinimised().value()) {
    panel_->hide();
    const auto messages = common::appMessagesOf(host_);
    const std::int64_t elapsed = now.microsecondsSinceEpoch() - snapshot->startedAt.microsecondsSinceEpoch();
    pill_->setContent(snapshot->activity, QString::fromStdString(recordActivityLabel(*messages, snapshot->activity) +
                                                                 " · " + formatElapsed(elapsed)));
    const int top = static_cast<int>(std::round(recordingPillTop(options_.topInset, map::legendHeight().value())));
    // Asked for after setContent, because the pill's width follows its text.
    pill_->setGeometry(kPillLeft, top, pill_->sizeHint().width(), RecordingPill::kHeight);
    pill_->show();
  } else {
    pill_->hide();
    panel_->showSnapshot(*snapshot, now, host_->size(), options_.topInset);
    panel_->show();
  }
  raiseViews();
}

// Other children of the host may have been created or raised since the last refresh and would
// cover the views.
void RecordingOverlay::raiseViews() {
  pill_->raise();
  panel_->raise();
}

}  // namespace orvane::user_data
