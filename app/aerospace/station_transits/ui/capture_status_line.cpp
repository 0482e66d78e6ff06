/*
 * Shows the capture engine's countdown and a label for its phase in one centred row. The
 * constructor fills the line once and starts a repeating tick, and each tick reads the engine
 * afresh in refresh(). That method works out texts and colour, then hides the whole line when both
 * texts are empty.
 */
#include "aerospace/station_transits/ui/capture_status_line.h"

#include <QHBoxLayout>
#include <QLabel>

#include "aerospace/station_transits/core/transit_capture_timing.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

CaptureStatusLine::CaptureStatusLine(std::shared_ptr<TransitCaptureEngine> engine, QWidget* parent)
    : QWidget(parent), engine_(std::move(engine)) {
  setObjectName("captureStatusLine");
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 6, 16, 0);
  row->setSpacing(0);
  // This stretch and the one after the label keep the two texts centred as a pair.
  row->addStretch(1);
  countdown_ = new QLabel(this);
  countdown_->setFont(theme.font(1.85, 800));
  row->addWidget(countdown_);
  label_ = new QLabel(this);
  label_->setFont(theme.font(0.85, 600));
  label_->setWordWrap(true);
  row->addWidget(label_);
  row->addStretch(1);
  refresh();
  scheduleTick();
}

CaptureStatusLine::~CaptureStatusLine() = default;

QString CaptureStatusLine::countdownText() const { return countdown_->text(); }
// Trimming takes off the gap that refresh() puts before the label.
QString CaptureStatusLine::labelText() const { return label_->text().trimmed(); }

void CaptureStatusLine::scheduleTick() {
  // Ticks go on while the line is hidden, since only refresh() can show it again once the engine
  // has something to tell.
  ticker_ = platform::ui::AnimationClock::current().callAfter(std::chrono::milliseconds(500), [this] {
    refresh();
    scheduleTick();
  });
}

void CaptureStatusLine::refresh() {
  QString countdown, label;
  TransitDisplayPhase shown = TransitDisplayPhase::idle;
  // Without an engine both texts stay empty, so the line hides itself.
  if (engine_) {
    const auto catalogue = common::appLocalizationsOf(this);
    const l10n::cards::Messages messages(*catalogue);
    const double toStart = engine_->secondsToCaptureStart();
    shown = displayPhaseOf(engine_->phase, toStart, engine_->settings.warmupLead);
    // The countdown depends on the engine's own phase, while label and colour follow the display
    // phase, which also takes in the time left.
    if (engine_->phase != TransitCapturePhase::idle) countdown = QString::fromStdString(countdownLabel(toStart));
    switch (shown) {
      case TransitDisplayPhase::capturing:
        // The automatic wording needs a capture mode other than off and a connected source; the
        // null check has to come before connected().
        label = QString::fromStdString(engine_->settings.captureMode != AirplaneCaptureMode::off && engine_->source &&
                                               engine_->source->connected()
                                           ? messages.stationTransitsShootPhaseCapturingAuto()
                                           : messages.stationTransitsShootPhaseCapturing());
        break;
      case TransitDisplayPhase::done: label = QString::fromStdString(messages.stationTransitsShootPhaseDone()); break;
      case TransitDisplayPhase::cameraGone: label = QString::fromStdString(messages.eclipseShootNoCamera()); break;
      case TransitDisplayPhase::failed: label = QString::fromStdString(messages.airplaneShootCaptureFailed()); break;
      // Other phases have no label and leave the line to the countdown.
      default: break;
    }
  }
  const auto& colours = platform::ui::Theme::of(this).colors();
  QColor colour = colours.dimText;
  // Phases named neither here nor below keep the dim colour.
  if (shown == TransitDisplayPhase::cameraGone || shown == TransitDisplayPhase::failed) colour = colours.statusBad;
  if (shown == TransitDisplayPhase::countdown || shown == TransitDisplayPhase::capturing) colour = colours.accent;
  for (QLabel* l : {countdown_, label_}) {
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
  }
  countdown_->setText(countdown);
  // The two-space gap is added only between two texts, so a label without a countdown stays
  // centred.
  label_->setText(countdown.isEmpty() || label.isEmpty() ? label : QStringLiteral("  ") + label);
  setVisible(!countdown.isEmpty() || !label.isEmpty());
}

}  // namespace orvane::aerospace
