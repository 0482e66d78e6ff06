#pragma once

#include <QWidget>
#include <vector>

namespace orvane::map {

// A rounded, outlined card holding rows one under the other at full width,
// with a thin divider in the outline colour between two rows (none before the
// first). Rows paint no background of their own, so nothing leaves the
// card's rounded shape.
class SettingsRowGroup : public QWidget {
 public:
  static constexpr double kRadius = 16;

  // `rows` are owned by the group.
  explicit SettingsRowGroup(std::vector<QWidget*> rows, QWidget* parent = nullptr);

  const std::vector<QWidget*>& rows() const { return rows_; }
  // The dividers drawn, one fewer than the rows.
  int dividerCount() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QWidget*> rows_;
};

}  // namespace orvane::map
