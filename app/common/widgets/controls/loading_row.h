#pragma once

#include <QWidget>

namespace orvane::common::inline widgets {

class LoadingSpinner;

// A row that says "loading" in a list: an 18 × 18 progress ring (stroke 2)
// in the accent colour, centred, with 10 of space above and below.
class LoadingRow : public QWidget {
 public:
  explicit LoadingRow(QWidget* parent = nullptr);
  LoadingSpinner* ring() const { return ring_; }

 private:
  LoadingSpinner* ring_ = nullptr;
};

}  // namespace orvane::common::widgets
