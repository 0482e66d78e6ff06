/*
 * Builds the recording panel once and refills it from each snapshot. The constructor makes the
 * drag area and the scrolling body; showSnapshot then passes the snapshot's texts and values to
 * the child views, and applyForm chooses between the expanded and the collapsed form. Drags, the
 * marker and pause buttons and the slider go out through the callbacks in actions_, which may be
 * unset, and the display shows their effect only with a later snapshot. The fade listener works
 * from expanded_, which must therefore be set before a fade starts.
 */
#include "user_data/tracks/recording/ui/recording_display.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/opacity_fade.h"
#include "user_data/tracks/recording/gps_fix_quality.h"
#include "user_data/tracks/recording/record_activity_text.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/ui/gps_quality_indicator.h"
#include "user_data/tracks/recording/ui/readout_views.h"
#include "user_data/tracks/recording/ui/recording_chips.h"
#include "user_data/tracks/recording/ui/recording_display_parts.h"
#include "user_data/tracks/recording/ui/recording_readouts.h"
#include "user_data/tracks/recording/ui/recording_status_line.h"
#include "user_data/tracks/recording/ui/recording_style.h"
#include "user_data/tracks/recording/ui/slide_to_stop.h"

namespace orvane::user_data {
namespace {

using namespace recording_colors;

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Texts come from two sources, this one and the one cards reads; a key has to go to the helper
// whose source holds it.
QString viviz(const QWidget* context, const char* key) { return qText(common::appMessagesOf(context)->message(key)); }

QString cards(const QWidget* context, const char* key) {
  return qText(common::appLocalizationsOf(context)->message(key));
}

QString statusText(const QWidget* context, const RecordingSnapshot& snapshot, RecordingStatusKind kind) {
  const auto messages = common::appMessagesOf(context);
  const std::string label = recordActivityLabel(*messages, snapshot.activity);
  switch (kind) {
    case RecordingStatusKind::none: return {};
    case RecordingStatusKind::paused:
      return qText(messages->formatMessage("trk_record_status_paused", {{"activity", label}}));
    case RecordingStatusKind::stalled:
      return qText(messages->formatMessage("trk_record_status_waiting", {{"activity", label}}));
    case RecordingStatusKind::running: {
      const QLocale locale(QString::fromStdString(messages->localeName()));
      const std::string lower = locale.toLower(qText(label)).toStdString();
      return qText(messages->formatMessage("trk_running_recording", {{"activity", lower}}));
    }
  }
  return {};
}

// A fixed-height widget instead of layout spacing. Gaps placed inside expandedPart_ disappear
// together with it, so the collapsed form keeps no empty strips.
QWidget* gap(int height, QWidget* parent) {
  auto* spacer = new QWidget(parent);
  spacer->setFixedHeight(height);
  return spacer;
}

}  // namespace

RecordingDisplay::RecordingDisplay(RecordingDisplayActions actions, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      fade_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{kCrossFade})) {
  setObjectName(QStringLiteral("recording_display"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildDragArea());
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("recording_display_body"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Scrolled by wheel or drag; a bar would eat into the dark panel.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The style sheet also reaches the widgets inside, so the gradient drawn by paintEvent shows
  // through the body.
  scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
  scroll_->viewport()->setAutoFillBackground(false);
  // buildBody makes body_ without a parent; setWidget hands it to the scroll area, which owns it
  // from then on.
  scroll_->setWidget(buildBody());
  column->addWidget(scroll_, 1);
  // Registered after buildBody, since it uses elapsed_ and compact_. At 0.3 the incoming view has
  // opacity 0.3 and the outgoing one 0.7.
  fadeListener_ = fade_->addListener([this] {
    const double value = fade_->value();
    QWidget* incoming = expanded_ ? static_cast<QWidget*>(elapsed_) : compact_;
    QWidget* outgoing = expanded_ ? static_cast<QWidget*>(compact_) : elapsed_;
    platform::ui::setFadeOpacity(incoming, value);
    platform::ui::setFadeOpacity(outgoing, 1.0 - value);
    // At the end of the fade the outgoing view is hidden, not just transparent, so it takes no
    // taps and no longer counts for the height of the shared cell.
    outgoing->setVisible(value < 1.0);
  });
}

RecordingDisplay::~RecordingDisplay() = default;

QWidget* RecordingDisplay::buildDragArea() {
  dragArea_ = new QWidget(this);
  dragArea_->setObjectName(QStringLiteral("recording_drag_area"));
  auto* column = new QVBoxLayout(dragArea_);
  column->setContentsMargins(18, 8, 12, 8);
  column->setSpacing(8);
  // The 38 x 5 handle.
  auto* handle = new QWidget(dragArea_);
  handle->setFixedSize(38, 5);
  handle->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 56); border-radius: 2px;"));
  column->addWidget(handle, 0, Qt::AlignHCenter);
  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  activityChip_ = new RecordingActivityChip(dragArea_);
  stateChip_ = new RecordingStateChip(dragArea_);
  gps_ = new GpsQualityIndicator(dragArea_);
  hide_ = new QToolButton(dragArea_);
  hide_->setObjectName(QStringLiteral("recording_hide"));
  hide_->setAutoRaise(true);
  hide_->setFont(platform::ui::materialIconFont(24));
  hide_->setText(platform::ui::materialIcon("keyboard_arrow_down"));
  hide_->setStyleSheet(QStringLiteral("color: #8B93A7; background: transparent; border: none;"));
  hide_->setCursor(Qt::PointingHandCursor);
  // The recording goes on; the overlay shows its pill.
  connect(hide_, &QToolButton::clicked, this, [] { minimiseRecordingPanel(); });
  header->addWidget(activityChip_);
  header->addSpacing(8);
  header->addWidget(stateChip_);
  // The stretch keeps the chips at the left and pushes the GPS indicator and the hide button to
  // the right edge.
  header->addStretch(1);
  header->addWidget(gps_);
  header->addSpacing(4);
  header->addWidget(hide_);
  column->addLayout(header);

  auto* gestures = new platform::ui::GestureTracker(dragArea_);
  gestures->setDragAxis(platform::ui::DragAxis::vertical);
  gestures->onDragUpdate([this](const platform::ui::DragDetails& details) {
    // Only the vertical movement is passed on; the owner of the actions decides what it does to
    // the panel.
    if (actions_.onDragUpdate) actions_.onDragUpdate(details.delta.y());
  });
  // Also called for a cancelled drag.
  gestures->onDragEnd([this](const platform::ui::DragDetails&) {
    if (actions_.onDragSettle) actions_.onDragSettle();
  });
  return dragArea_;
}

QWidget* RecordingDisplay::buildBody() {
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("recording_display_body_column"));
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(18, 0, 18, 20);
  column->setSpacing(0);

  readouts_ = new QWidget(body_);
  auto* stack = new QGridLayout(readouts_);
  stack->setContentsMargins(0, 0, 0, 0);
  elapsed_ = new ElapsedReadout(readouts_);
  compact_ = new CompactReadoutRow(readouts_);
  // Both in one cell: the cross-fade shows one over the other.
  stack->addWidget(elapsed_, 0, 0);
  stack->addWidget(compact_, 0, 0);
  column->addWidget(readouts_);

  // Holds what only the expanded form shows, so applyForm can switch it with one call.
  expandedPart_ = new QWidget(body_);
  auto* expandedColumn = new QVBoxLayout(expandedPart_);
  expandedColumn->setContentsMargins(0, 0, 0, 0);
  expandedColumn->setSpacing(0);
  expandedColumn->addWidget(gap(6, expandedPart_));
  stats_ = new RecordingStatsGrid(expandedPart_);
  expandedColumn->addWidget(stats_);
  expandedColumn->addWidget(gap(8, expandedPart_));
  sampling_ = new RecordingSamplingLine(expandedPart_);
  expandedColumn->addWidget(sampling_);
  column->addWidget(expandedPart_);

  column->addWidget(gap(10, body_));
  auto* controls = new QHBoxLayout;
  controls->setSpacing(10);
  marker_ = new RecordingTileButton(RecordingTileButton::Style::markerTile,
                                    [this] {
                                      if (actions_.onAddMarker) actions_.onAddMarker();
                                    },
                                    body_);
  marker_->setObjectName(QStringLiteral("recording_add_marker"));
  marker_->setFixedWidth(84);
  pause_ = new RecordingTileButton(RecordingTileButton::Style::pauseButton,
                                   [this] {
                                     // The opposite of what the display last showed.
                                     if (shown_ && actions_.setPaused) actions_.setPaused(!shown_->paused);
                                   },
                                   body_);
  pause_->setObjectName(QStringLiteral("recording_pause_resume"));
  controls->addWidget(marker_);
  // The marker keeps its 84 px and this button takes the rest: in a body 360 px wide, 360 - 36 -
  // 84 - 10 = 230.
  controls->addWidget(pause_, 1);
  column->addLayout(controls);
  column->addWidget(gap(14, body_));
  // The texts are looked up through this and not body_, which has no parent yet while it is being
  // built.
  slide_ = new SlideToStop(
      viviz(this, "action_discard"), cards(this, "action_save"),
      [this] {
        if (actions_.onDiscard) actions_.onDiscard();
      },
      [this] {
        if (actions_.onSave) actions_.onSave();
      },
      body_);
  column->addWidget(slide_);
  // The scroll area stretches the body to at least its own height; the spare room collects here,
  // below the controls, instead of spreading between them.
  column->addStretch(1);
  return body_;
}

void RecordingDisplay::applyForm(bool expanded) {
  // The first call counts as a change but does not animate, so the panel opens in its final form.
  // Later calls with the same form stop before the fade, so regular refreshes do not restart one
  // that is running.
  const bool changed = !formApplied_ || expanded != expanded_;
  const bool animate = formApplied_ && changed;
  expanded_ = expanded;
  formApplied_ = true;
  // Not part of the cross-fade: the tiles and the sampling line appear or vanish at once.
  expandedPart_->setVisible(expanded);
  if (!changed) return;
  QWidget* incoming = expanded ? static_cast<QWidget*>(elapsed_) : compact_;
  // The last fade may have left this view hidden, and the listener only changes the visibility of
  // the outgoing one. Raising it puts it above the other in their common cell.
  incoming->show();
  incoming->raise();
  if (animate) {
    // A change in the middle of a fade starts over from 0, with the two views in swapped roles,
    // and does not continue from the value reached.
    fade_->setValue(0.0);
    fade_->forward();
  } else {
    fade_->setValue(1.0);
  }
}

void RecordingDisplay::showSnapshot(const RecordingSnapshot& snapshot, const base::DateTime& now, bool expanded,
                                    int bottomInset) {
  // Kept for the pause button, which asks for the opposite of this state.
  shown_ = snapshot;
  const auto messages = common::appMessagesOf(this);
  activityChip_->setActivity(snapshot.activity, qText(recordActivityLabel(*messages, snapshot.activity)));
  stateChip_->setPaused(snapshot.paused, snapshot.paused ? viviz(this, "text_pause")
                                                         : viviz(this, "trk_record_tooltip"));
  gps_->setSnapshot(snapshot, now);
  hide_->setToolTip(viviz(this, "text_hide"));

  // Microseconds from the start to now. Pauses are not taken off: 60 s of recording and a 30 s
  // pause give 90,000,000.
  const std::int64_t elapsed = now.microsecondsSinceEpoch() - snapshot.startedAt.microsecondsSinceEpoch();
  elapsed_->setElapsed(qText(formatElapsed(elapsed)), viviz(this, "trk_metric_elapsed"));
  // Both forms are filled whichever is showing, so the incoming one already has current values
  // when a fade begins.
  compact_->showReadouts(snapshot, now);
  stats_->showReadouts(snapshot, now);

  // Status, readouts and GPS quality are all worked out for the same now, so they describe one
  // moment. An empty notice stands for none.
  const RecordingStatus status = recordingStatusOf(snapshot, now);
  const QString notice = status.notice ? viviz(this, "trk_record_background_off") : QString();
  sampling_->setContent(statusText(this, snapshot, status.kind), notice,
                        qText(gpsSamplingText(*messages, gpsFixStatusOf(snapshot, now), snapshot.activity)));

  marker_->setContent("add_location_alt", viviz(this, "hmsel_marker"));
  // The button names what a tap will do, not the present state: while paused it offers to resume.
  if (snapshot.paused) {
    pause_->setContent("play_arrow", viviz(this, "text_resume"));
  } else {
    pause_->setContent("pause", viviz(this, "text_pause"));
  }
  // Adds the caller's inset to the usual 20 px below the slider: an inset of 34 gives 54. The cast
  // is needed because layout() returns the base type.
  if (auto* column = qobject_cast<QVBoxLayout*>(body_->layout())) column->setContentsMargins(18, 0, 18, bottomInset + 20);
  applyForm(expanded);
  // Placed now: the chips' widths follow their texts, and a picture may be taken at once.
  dragArea_->layout()->activate();
  body_->layout()->activate();
}

void RecordingDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  const QRectF box = rect();
  // Rounded at the top, where the panel meets the map.
  path.addRoundedRect(box.adjusted(0, 0, 0, 24), 24, 24);
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0.0, withOpacity(kPanel, 0.82));
  // The change to kInk is complete at 18 % of the height, 54 px of 300; only the strip above that
  // shows the lighter start.
  fill.setColorAt(0.18, kInk);
  fill.setColorAt(1.0, kInk);
  painter.setClipRect(box);
  painter.fillPath(path, fill);
}

}  // namespace orvane::user_data
