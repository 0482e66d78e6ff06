#pragma once

#include <QLabel>
#include <QString>

namespace orvane::common::inline widgets {

// A message alone in a region (an empty state, a failure): centred, wrapped,
// in the body text of the theme, 24 pixels from every edge.
class CenteredMessage : public QLabel {
 public:
  static constexpr int kMargin = 24;

  explicit CenteredMessage(const QString& message, QWidget* parent = nullptr);

 private:
  void applyLook();
};

}  // namespace orvane::common::widgets
