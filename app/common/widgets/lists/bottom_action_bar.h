#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

namespace orvane::common::inline widgets {

// One action of a BottomActionBar; no action makes it disabled.
struct BottomAction {
  QString label;
  std::string icon;  // a material icon name
  std::function<void()> action{};
  bool destructive = false;
};

// A bar of equal-width cells, an icon over its label each: dimmed when
// disabled, in the error colour when destructive.
class BottomActionBar : public QWidget {
 public:
  explicit BottomActionBar(std::vector<BottomAction> actions, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::common::widgets
