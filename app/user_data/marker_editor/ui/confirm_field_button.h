#pragma once

#include <QToolButton>
#include <functional>

namespace orvane::user_data {

// The confirm button of the editor's numeric fields: a compact 26 px button
// with a check in the accent colour and the tooltip "Done". It never takes
// the focus, so pressing it leaves the field's focus to the field's own
// commit.
class ConfirmFieldButton : public QToolButton {
 public:
  static constexpr int kSize = 26;

  ConfirmFieldButton(std::function<void()> onTap, QWidget* parent = nullptr);
};

}  // namespace orvane::user_data
