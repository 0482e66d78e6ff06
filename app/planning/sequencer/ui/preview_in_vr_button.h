#pragma once

#include <QPushButton>
#include <functional>
#include <optional>

#include "planning/sequencer/core/shoot_tool_selection.h"

namespace orvane::planning {

// The full-width outlined button at the end of a tool panel: on a press it
// asks the producer for the tool's selection and, when there is one, hands
// it to the tool-selection slot and closes the topmost route of the root
// navigator (the tool page or sheet). Hidden while that slot is empty.
class PreviewInVrButton : public QPushButton {
 public:
  using Producer = std::function<std::optional<ShootToolSelection>()>;

  PreviewInVrButton(const QString& label, Producer producer, QWidget* parent = nullptr);

  // What a press does.
  void press();

 private:
  Producer producer_;
};

}  // namespace orvane::planning
