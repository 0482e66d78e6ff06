#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {

class DropdownPill;

// The shared chip of the replay span: the history icon and the span of
// animationSpan(); a tap opens the picker of its five choices, and a choice
// sets the shared span. It follows changes made elsewhere.
class AnimationSpanSelector : public QWidget {
 public:
  explicit AnimationSpanSelector(QWidget* parent = nullptr);

  DropdownPill* pill() const { return pill_; }
  // Opens the picker (what a tap does).
  void openPicker();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refreshLabel();

  DropdownPill* pill_;
  platform::ListenerHandle spanListener_;
};

}  // namespace orvane::common::widgets
