#pragma once

#include <QWidget>
#include <functional>

#include "planning/exposure/framing/core/focal_length_sums.h"

namespace orvane::planning {

// The tappable row of the current framing subject: its icon, "Subject", its
// name at the right and a chevron, in a box with corners of radius 12.
class FramingSubjectRow : public QWidget {
 public:
  FramingSubjectRow(const FramingSubject& subject, std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  FramingSubject subject_;
  std::function<void()> onTap_;
};

}  // namespace orvane::planning
