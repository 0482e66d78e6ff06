#pragma once

#include <QWidget>
#include <functional>

namespace orvane::common::inline widgets {
class RefreshButton;
}

namespace orvane::weather {

// A card's title view next to its refresh button: the title takes the free
// width; while `busy` the button is a 32 × 32 box with a small spinner, so a
// second refresh cannot start from the row.
class RefreshHeaderRow : public QWidget {
 public:
  RefreshHeaderRow(QWidget* title, bool busy, std::function<void()> onRefresh, QWidget* parent = nullptr);
  common::RefreshButton* refreshButton() const { return refresh_; }

 private:
  common::RefreshButton* refresh_ = nullptr;
};

}  // namespace orvane::weather
