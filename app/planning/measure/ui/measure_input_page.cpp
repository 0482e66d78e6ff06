/*
 * Keeps a page's inputs and result in two separately replaceable widgets, so the result can be
 * rebuilt without touching the fields being typed in.
 */
#include "planning/measure/ui/measure_input_page.h"

#include <QVBoxLayout>

namespace orvane::planning {

void MeasureInputPage::rebuild() {
  rebuildInputs();
  refreshResult();
}

void MeasureInputPage::rebuildInputs() {
  if (inputs_) {
    // deleteLater keeps the old fields alive until control returns to the event loop, so one of
    // them may trigger this rebuild from its own signal.
    cardColumn()->removeWidget(inputs_);
    inputs_->deleteLater();
  }
  inputs_ = new QWidget(this);
  auto* column = new QVBoxLayout(inputs_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  addInputs(column);
  column->addSpacing(12);
  column->addWidget(buildMeasureDivider(inputs_));
  column->addSpacing(12);
  // Index 0 keeps the inputs on top when the result already stands in the column.
  cardColumn()->insertWidget(0, inputs_);
}

void MeasureInputPage::refreshResult() {
  if (result_) {
    cardColumn()->removeWidget(result_);
    result_->deleteLater();
  }
  result_ = new QWidget(this);
  result_->setObjectName("measureResultArea");
  auto* column = new QVBoxLayout(result_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  addResult(column);
  cardColumn()->addWidget(result_);
}

}  // namespace orvane::planning
