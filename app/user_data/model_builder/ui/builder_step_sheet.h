#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "user_data/model_builder/core/builder_script.h"

class QLabel;
class QVBoxLayout;

namespace orvane::user_data {

// The sheet that tunes one step in place: its name and delete button, the
// form chooser when the kind has several forms, one row per parameter and
// the step's script line.
class BuilderStepSheet : public QWidget {
 public:
  BuilderStepSheet(BuilderStep& step, double modelMaxExtent, std::function<void()> onChanged,
                   std::function<void(QWidget* sheet)> onDelete, QWidget* parent = nullptr);

  // Sets the i-th value by the step rules and tells the page.
  void changeStepValue(std::size_t index, double value);
  // Switches the form and tells the page.
  void changeStepForm(int formIndex);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QCoro::Task<> chooseForm();

  BuilderStep& step_;
  double extent_;
  std::function<void()> onChanged_;
  std::function<void(QWidget*)> onDelete_;
  QVBoxLayout* column_ = nullptr;
  QLabel* line_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::user_data
