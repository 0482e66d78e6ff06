#pragma once

#include <QLabel>
#include <string>

#include "base/date_time.h"

namespace orvane::l10n::cards {
class Messages;
}

namespace orvane::camera {

class CaptureRunController;

// The progress of an active interval run in one line: "Starts in 0:10"
// while it waits; else the frames taken ("3 of 50", "3 taken"), then after
// " · " the running exposure ("Exposure time 0:04 / 0:10"), "Shooting…" or
// the time to the next frame ("Next in 0:05"); nothing after the frames for
// gaps under a second.
std::string intervalStatusText(const CaptureRunController& run, const l10n::cards::Messages& texts,
                               const std::string& localeName, const base::DateTime& now);

// The status line under the dock's panels while a run is active: 13 px,
// semi-bold, accent, centred.
class IntervalStatusLine final : public QLabel {
 public:
  explicit IntervalStatusLine(QWidget* parent = nullptr);
  // Shows the run's progress at `now`.
  void showRun(const CaptureRunController& run, const base::DateTime& now);
};

}  // namespace orvane::camera
