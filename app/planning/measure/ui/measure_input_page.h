#pragma once

#include "planning/measure/ui/measure_page_frame.h"

class QVBoxLayout;

namespace orvane::planning {

// A measuring page of typed inputs: the inputs over a divider, the result
// under it. The two are built anew, the inputs when they change shape and the
// result with every change.
class MeasureInputPage : public MeasurePageFrame {
 public:
  QWidget* inputs() const { return inputs_; }
  // The area under the divider.
  QWidget* resultArea() const { return result_; }

 protected:
  using MeasurePageFrame::MeasurePageFrame;

  void buildViews() override { rebuild(); }
  void rebuild();
  void rebuildInputs();
  void refreshResult();

  virtual void addInputs(QVBoxLayout* column) = 0;
  virtual void addResult(QVBoxLayout* column) = 0;

 private:
  QWidget* inputs_ = nullptr;
  QWidget* result_ = nullptr;
};

}  // namespace orvane::planning
