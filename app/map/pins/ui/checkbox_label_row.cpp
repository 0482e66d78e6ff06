/*
 * Makes a check box and its wrapping label act as one control: a click on the box or a release
 * elsewhere on the row changes the box, and its toggled signal is the single route to the
 * callback.
 */
#include "map/pins/ui/checkbox_label_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace orvane::map {

CheckboxLabelRow::CheckboxLabelRow(bool checked, QString label, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), onChange_(std::move(onChange)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  box_ = new QCheckBox(this);
  box_->setFixedSize(24, 24);
  box_->setChecked(checked);
  label_ = new QLabel(std::move(label), this);
  label_->setWordWrap(true);
  row->addWidget(box_);
  row->addWidget(label_, 1);
  setCursor(Qt::PointingHandCursor);
  connect(box_, &QCheckBox::toggled, this, [this](bool on) {
    if (onChange_) onChange_(on);
  });
}

void CheckboxLabelRow::setChecked(bool checked) {
  // Blocked signals keep a change made by code from reaching onChange_.
  const QSignalBlocker quiet(box_);
  box_->setChecked(checked);
}

void CheckboxLabelRow::mouseReleaseEvent(QMouseEvent* event) {
  // A release dragged off the row toggles nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    box_->toggle();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::map
