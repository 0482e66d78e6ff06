/*
 * Turns the host's optional inputs into a complete window, which stepTimes() expands into shot
 * times through anchoredStepTimes. The signature is then built from such a list of times.
 */
#include "planning/sequencer/core/sequence_window.h"

#include <cmath>

#include "base/number_text.h"
#include "planning/sequencer/core/anchored_step_times.h"

namespace orvane::planning {

SequenceWindow SequenceWindow::from(const base::DateTime& start, std::optional<base::Duration> length,
                                    double intervalMinutes, const std::optional<base::DateTime>& keyFrame) {
  const base::DateTime end = start + length.value_or(kDefaultLength);
  // Half a minute becomes 30,000 ms. An interval that rounds to 0 ms makes stepTimes() return the
  // anchor alone.
  const base::Duration interval = base::Duration::milliseconds(std::llround(intervalMinutes * 60'000));
  base::DateTime anchor = keyFrame.value_or(start);
  // The steps are counted from the anchor towards both ends, so it must lie between them; a key
  // frame an hour before the start becomes the start.
  if (anchor < start) anchor = start;
  if (anchor > end) anchor = end;
  return {.start = start, .end = end, .interval = interval, .anchor = anchor};
}

std::vector<base::DateTime> SequenceWindow::stepTimes() const {
  return anchoredStepTimes(end, interval, anchor, start, kStepLimit);
}

bool knowsSequenceWindow(const std::optional<base::DateTime>& start, const std::optional<base::Duration>& length) {
  // Integer division drops part minutes, so 59 s counts as 0 and the window as unknown.
  return start && length && length->inMicroseconds() / 60'000'000 > 0;
}

// An empty list returns early because front() and back() need an element. Times between the first
// and the last do not enter the text.
std::string sequenceSignature(SequenceBody body, const std::vector<base::DateTime>& times, double intervalMinutes) {
  if (times.empty()) return {};
  return std::to_string(static_cast<int>(body)) + ":" + std::to_string(times.front().millisecondsSinceEpoch()) + ":" +
         std::to_string(times.back().millisecondsSinceEpoch()) + ":" + std::to_string(times.size()) + ":" +
         base::shortestDecimalText(intervalMinutes);
}

}  // namespace orvane::planning
