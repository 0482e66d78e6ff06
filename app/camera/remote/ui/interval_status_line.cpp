/*
 * Words the progress of an interval run and shows it in a label. The text is a pure reading of the
 * run and the moment passed in, and the label keeps neither, so its owner has to call showRun
 * again whenever time or the run moves on.
 */
#include "camera/remote/ui/interval_status_line.h"

#include "camera/capture/capture_run_controller.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

std::string intervalStatusText(const CaptureRunController& run, const l10n::cards::Messages& texts,
                               const std::string& localeName, const base::DateTime& now) {
  const auto hms = [&localeName](std::int64_t seconds) {
    return common::formatDurationHms(localeName, static_cast<double>(seconds));
  };
  // Waiting returns before any frame count is worded, and a missing countdown reads as zero.
  if (run.phase == IntervalShootPhase::waiting) {
    return texts.ridizuIntervalStartsIn(hms(captureRunCountdown(run).value_or(0)));
  }
  const CaptureSchedule& schedule = run.schedule;
  // A frame count below 1 means no limit, so the text then names no total.
  const std::string frames = schedule.frameCount >= 1
                                 ? texts.ridizuIntervalProgress(run.framesDone, schedule.frameCount)
                                 : texts.ridizuIntervalTaken(run.framesDone);
  std::string detail;
  // The running exposure is tested first, so it is shown even when the gap is under a second. The
  // later branches apply only while no exposure start is known.
  if (run.exposureStart) {
    detail = texts.textExposureTime() + " " +
             hms(elapsedExposureSeconds(*run.exposureStart, now, schedule.exposureSeconds)) + " / " +
             hms(schedule.exposureSeconds);
  } else if (captureGap(schedule) < base::Duration::seconds(1)) {
    // Frames follow too fast for a countdown.
  } else if (run.phase == IntervalShootPhase::firing) {
    detail = texts.ridizuIntervalExposing();
  } else {
    detail = texts.ridizuIntervalNextIn(hms(captureRunCountdown(run).value_or(0)));
  }
  // An empty detail returns the frames alone, without a trailing separator.
  return detail.empty() ? frames : frames + " · " + detail;
}

IntervalStatusLine::IntervalStatusLine(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("intervalStatusLine"));
  setAlignment(Qt::AlignCenter);
  const auto& theme = platform::ui::Theme::of(this);
  QFont font = theme.font(1.0, 600);
  // The pixel size replaces the size the theme's font came with, while its weight stays.
  font.setPixelSize(13);
  setFont(font);
  // Starting from the label's own palette changes the text colour and leaves the other roles as
  // they were.
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, theme.colors().accent);
  setPalette(palette);
}

void IntervalStatusLine::showRun(const CaptureRunController& run, const base::DateTime& now) {
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages texts(*catalogue);
  setText(QString::fromStdString(intervalStatusText(run, texts, catalogue->localeName(), now)));
}

}  // namespace orvane::camera
