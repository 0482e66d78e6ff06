#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>

#include "base/date_time.h"
#include "base/duration.h"
#include "planning/ephemeris/key_frame_pick.h"

namespace orvane::planning {

// The shoot window a key frame is picked in; either edge may be unknown.
struct KeyFrameWindow {
  std::optional<base::DateTime> start{};
  std::optional<base::Duration> length{};
};

// The key-frame sheet's content for the key frame (an instant): a row that
// moves the planning time to the key frame and closes with no result, one
// that closes with the planning time, and "Pick a time…", which closes with
// the time picked by `pickers` within the window. A sheet closes with the
// chosen instant as epoch milliseconds.
QWidget* buildKeyFrameSheetBody(const QWidget* context, const base::DateTime& keyFrame, KeyFrameWindow window,
                                KeyFramePickers pickers);

// Shows the key-frame sheet over `context` with the application's pickers;
// completes with the chosen key frame, or none when the sheet closes without one.
QCoro::Task<std::optional<base::DateTime>> showKeyFrameSheet(QWidget* context, base::DateTime keyFrame,
                                                             KeyFrameWindow window);

}  // namespace orvane::planning
