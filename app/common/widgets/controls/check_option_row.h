#pragma once

#include <QAbstractButton>
#include <functional>

namespace orvane::common::inline widgets {

// A full-width tappable option: the label (accent and bold when selected) and
// a round tick, or an empty circle when not selected. A click calls onTap.
class CheckOptionRow : public QAbstractButton {
 public:
  CheckOptionRow(QString label, bool selected, std::function<void()> onTap = {}, QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
};

}  // namespace orvane::common::widgets
