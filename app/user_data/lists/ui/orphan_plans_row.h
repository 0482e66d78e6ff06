#pragma once

#include <functional>

#include <QWidget>

namespace orvane::user_data {

// The rounded, tinted row that points to plans without a folder: a link-off
// icon, "N plans have no folder" and a chevron; tapping anywhere on it runs
// the action.
class OrphanPlansRow : public QWidget {
 public:
  OrphanPlansRow(const QWidget* context, int count, std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QColor tint_;
};

}  // namespace orvane::user_data
