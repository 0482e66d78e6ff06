#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QWidget>
#include <functional>

namespace orvane::map {

// A 24 x 24 check box, 8 pixels and a label; a tap anywhere on the row
// toggles it and reports the new value.
class CheckboxLabelRow : public QWidget {
 public:
  CheckboxLabelRow(bool checked, QString label, std::function<void(bool)> onChange, QWidget* parent = nullptr);

  void setChecked(bool checked);
  bool isChecked() const { return box_->isChecked(); }
  QCheckBox* checkBox() const { return box_; }
  QLabel* label() const { return label_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QCheckBox* box_ = nullptr;
  QLabel* label_ = nullptr;
  std::function<void(bool)> onChange_;
};

}  // namespace orvane::map
