#pragma once

#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QWidget;

namespace orvane::planning {

// Eases a list of schedule rows to a row: the row's top comes to rest at 0.3
// of the height the row leaves free in the viewport (clamped to the list's
// range), over 350 ms on the ease-out curve (0, 0, 0.58, 1). The list is
// looked up at each step, since the pages rebuild it every tick.
class RowScrollEase {
 public:
  explicit RowScrollEase(std::function<QScrollArea*()> list);
  ~RowScrollEase();
  RowScrollEase(const RowScrollEase&) = delete;
  RowScrollEase& operator=(const RowScrollEase&) = delete;

  // Starts the scroll to `row` (a widget inside the list); false when the row
  // or the list is missing.
  bool scrollTo(const QWidget* row);
  // Where the running (or last) scroll ends.
  int target() const { return to_; }
  const platform::ui::Animation& animation() const { return animation_; }

 private:
  std::function<QScrollArea*()> list_;
  platform::ui::Animation animation_;
  platform::ListenerHandle listener_;
  int from_ = 0;
  int to_ = 0;
};

}  // namespace orvane::planning
