#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "common/widgets/controls/hold_repeat_button.h"

class QToolButton;

namespace orvane::common::inline widgets {

// What the pill shows and does: the middle label (a position such as "3 / 7",
// or a count message), the chevrons' tooltips and enabled flags, and the
// actions of the chevrons and of a tap on the label.
struct ResultStepperPillState {
  QString label;
  QString previousTooltip;
  QString nextTooltip;
  bool canGoPrevious = false;
  bool canGoNext = false;
  std::function<void()> onPrevious;
  std::function<void()> onNext;
  std::function<void()> onLabelTap;
};

// The floating control that browses a result list: a stadium-shaped pill
// (surface colour at 0.92, 1-wide border) holding a previous chevron, the
// tappable label and a next chevron; each chevron (26, accent, dim at 45 %
// while it cannot step) sits in an area 44 wide. A held chevron steps again every
// 500 ms. The height is 1.7 label lines, at least 44; the label stays on one
// line, 68 to 120 wide, shrinking its text rather than widening the pill.
class ResultStepperPill : public QWidget {
 public:
  static constexpr int kMinHeight = 44;
  static constexpr int kChevronWidth = 44;
  static constexpr int kChevronIconSize = 26;
  static constexpr double kLabelFontSize = 13.5;

  explicit ResultStepperPill(ResultStepperPillState state, QWidget* parent = nullptr);

  // Shows newer texts and flags in place, so that a held chevron keeps stepping.
  void setState(ResultStepperPillState state);
  const ResultStepperPillState& state() const { return state_; }

  HoldRepeatButton* previousButton() const { return previous_; }
  QToolButton* labelButton() const { return label_; }
  HoldRepeatButton* nextButton() const { return next_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();

  ResultStepperPillState state_;
  HoldRepeatButton* previous_ = nullptr;
  QToolButton* label_ = nullptr;
  HoldRepeatButton* next_ = nullptr;
};

}  // namespace orvane::common::widgets
