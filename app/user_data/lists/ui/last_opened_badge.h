#pragma once

#include <QLabel>

namespace orvane::user_data {

// "Last opened" in the accent colour at 0.85 of the body size, weight 600,
// at most two lines, on a rounded tint of the accent.
class LastOpenedBadge : public QLabel {

 public:
  // Texts and colours come from `context`, the row that shows it.
  explicit LastOpenedBadge(const QWidget* context, QWidget* parent = nullptr);
};

}  // namespace orvane::user_data
