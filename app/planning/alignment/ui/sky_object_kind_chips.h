#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace orvane::planning {

// One kind chip of the sky object picker: its label in the accent colour on
// an accent tint (18 %) while selected, in the text colour otherwise.
class SkyObjectKindChip : public QAbstractButton {
 public:
  SkyObjectKindChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_ = false;
};

// The kind chips in a horizontally scrolling row, 8 apart, the chip at the
// selected index selected; a tap on chip i calls back with i.
class SkyObjectKindChips : public QWidget {
 public:
  SkyObjectKindChips(const std::vector<QString>& labels, int selected, std::function<void(int)> onTap,
                     QWidget* parent = nullptr);
  const std::vector<SkyObjectKindChip*>& chips() const { return chips_; }

 private:
  std::vector<SkyObjectKindChip*> chips_;
};

}  // namespace orvane::planning
