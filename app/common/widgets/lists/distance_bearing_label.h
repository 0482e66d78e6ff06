#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace orvane::common::inline widgets {

class ThemedText;

// A distance with the way to go: the text (0.85 × base, text colour, at most
// 2 lines) and, when a bearing is given, 3 to its right an upward arrow (14,
// accent) turned clockwise by the bearing, so that 90° points right.
class DistanceBearingLabel : public QWidget {
 public:
  static constexpr int kArrowSize = 14;
  static constexpr int kArrowGap = 3;

  // `bearingDegrees`: clockwise from up (north).
  DistanceBearingLabel(QString text, std::optional<double> bearingDegrees, QWidget* parent = nullptr);

  ThemedText* text() const { return text_; }
  // The arrow, none without a bearing.
  QWidget* arrow() const { return arrow_; }

 private:
  ThemedText* text_ = nullptr;
  QWidget* arrow_ = nullptr;
};

}  // namespace orvane::common::widgets
