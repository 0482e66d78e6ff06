#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "equipment/mount/core/sky_target.h"

namespace orvane::equipment {

// The state of the Go To target chooser that its catalogue fills: the
// chooser's view (null once it is closed), the targets (none until loaded),
// the rows with their positions, and the loading, failed and busy flags
// (busy: a position computation runs). Changed on the UI thread only; a
// notification is one rebuild of the chooser, which then applies its search
// and altitude filter to the rows.
class GoToTargetChooserState : public common::CoalescedNotifier {
 public:
  QPointer<QWidget> context;
  std::optional<std::vector<SkyTarget>> targets;
  std::vector<GoToTargetEntry> rows;
  bool loading = true;
  bool failed = false;
  bool busy = false;
  // Set by the first start of the list (startGoToTargetList).
  bool started = false;
  std::unique_ptr<QTimer> refreshTimer;

  // Whether the chooser is still shown.
  bool hasContext() const { return !context.isNull(); }
};

}  // namespace orvane::equipment
