#pragma once

#include <functional>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "equipment/focusers/core/focus_run_records.h"

class QWidget;

namespace orvane::camera {

// What the focuser button shows of the page's focuser: the phase of its
// autofocus sweep (none without a focuser), whether moves wait in its queue,
// whether its last status reports it moving, and whether it is connected.
struct FocuserActivity {
  std::optional<equipment::FocusRunState> sweep;
  bool movesQueued = false;
  bool moving = false;
  bool connected = false;
};

// The focuser is busy: a sweep runs (any phase but idle, done and failed), or
// it has moves queued, or it reports moving.
bool focuserBusy(const FocuserActivity& activity);

// The live view's round focuser control: a sync icon while the focuser is
// busy, else a focus icon; "Focuser" as its tooltip; always enabled; in the
// accent colour while the focuser is connected. `onTap` opens the focuser
// controls. Built again by the page whenever the activity changes.
QWidget* buildFocuserButton(const FocuserActivity& activity, const common::AppLocalizations& cards,
                            std::function<void()> onTap, QWidget* parent = nullptr);

}  // namespace orvane::camera
