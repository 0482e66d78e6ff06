#pragma once

#include <functional>

#include <QPushButton>

namespace orvane::user_data {

// A rounded chip with a focal length in whole millimetres (no unit): the
// accent behind it when selected, else black at 45 % behind white text.
class FocalLengthChip : public QPushButton {
 public:
  FocalLengthChip(double focalLengthMm, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
};

}  // namespace orvane::user_data
