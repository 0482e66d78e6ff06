#pragma once

#include <QPushButton>
#include <functional>

namespace orvane::map {

// A compact chip: filled in the tonal style when selected, outlined with a
// 1-pixel border in the border colour when not.
class OptionChip : public QPushButton {
 public:
  OptionChip(QString label, std::function<void()> onPressed, bool selected, QWidget* parent = nullptr);
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

 private:
  void applyLook();
  bool selected_ = false;
};

}  // namespace orvane::map
