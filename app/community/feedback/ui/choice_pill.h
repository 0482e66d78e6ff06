#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>
#include <functional>
#include <utility>
#include <optional>

namespace orvane::community {

// A filter button: an outlined pill at least 44 high with an optional icon
// (a material icon name drawn in its colour) before a semi-bold label;
// selected, it is tinted in the accent colour. Announced as a checkable button.
class ChoicePill : public QPushButton {
 public:
  ChoicePill(QString label, bool selected, std::function<void()> onTap,
             std::optional<std::pair<QString, QColor>> icon = std::nullopt, QWidget* parent = nullptr);
  static constexpr int kMinimumHeight = 44;
};

}  // namespace orvane::community
