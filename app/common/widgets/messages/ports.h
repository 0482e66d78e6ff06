#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::common::inline widgets {

// The home screen's routing of messages. Without it a message shows where it
// was sent from.
struct MessagesHomePort {
  // The widget whose region shows messages sent from `context` (the active
  // workspace pane), or nullptr to keep the context.
  std::function<QWidget*(const QWidget* context)> messageContext{};
};
inline Port<MessagesHomePort> messagesHomePort{"common/widgets/messages/MessagesHomePort", PortNeed::optional};

}  // namespace orvane::common::widgets
