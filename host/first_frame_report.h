#pragma once

class QWidget;

namespace orvane::host {

// With ORVANE_REPORT_FIRST_FRAME set, the host writes "first-frame <ns>" to
// standard output once the window's first frame with the root view is painted (nanoseconds of
// the system's monotonic clock, which the start benchmark also reads before it
// starts the process) and quits. Without it, nothing happens.
void reportFirstFrameWhenAsked(QWidget& window);

}  // namespace orvane::host
