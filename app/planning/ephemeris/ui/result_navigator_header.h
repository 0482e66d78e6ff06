#pragma once

#include <QWidget>

#include "planning/ephemeris/result_navigator_record.h"

class QToolButton;

namespace orvane::planning {

// The navigator of a result list in the ephemeris page's tool header: a pill
// with a previous chevron, the position and a next chevron. A held chevron
// steps again every 500 ms. Texts come from the messages above the view.
class ResultNavigatorHeader : public QWidget {
 public:
  static constexpr int kMinHeight = 44;

  explicit ResultNavigatorHeader(ResultNavigatorRecord record, QWidget* parent = nullptr);

  // Shows a newer record in place, so that a held chevron keeps stepping.
  void setRecord(ResultNavigatorRecord record);

  QToolButton* previousButton() const { return previous_; }
  QToolButton* nextButton() const { return next_; }
  QToolButton* positionButton() const { return position_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refreshTexts();

  ResultNavigatorRecord record_;
  QToolButton* previous_ = nullptr;
  QToolButton* position_ = nullptr;
  QToolButton* next_ = nullptr;
};

}  // namespace orvane::planning
