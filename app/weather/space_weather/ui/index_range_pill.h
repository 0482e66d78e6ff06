#pragma once

#include <qcoro/qcorotask.h>

#include "base/duration.h"
#include "common/widgets/cards/card_controls.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The choice sheet "sun_window_title" over kIndexRangeChoices, each labelled
// by formatCompactDuration, the current span of `window` marked; a choice
// sets `window`. Completes when it closes.
QCoro::Task<> showIndexRangePicker(const QWidget* context, platform::ValueNotifier<base::Duration>& window);

// The compact pill of an index chart's span: a history icon and the span's
// compact duration, following `window`; a tap opens showIndexRangePicker.
class IndexRangePill : public common::DropdownPill {
 public:
  // `parent` (required) gives the language of the label.
  IndexRangePill(platform::ValueNotifier<base::Duration>& window, QWidget* parent);

 private:
  platform::ListenerHandle windowListener_;
};

}  // namespace orvane::weather
