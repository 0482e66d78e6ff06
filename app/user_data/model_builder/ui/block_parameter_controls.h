#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/model_builder/core/block_parameter_range.h"
#include "user_data/model_builder/core/builder_script.h"

namespace orvane::common::inline widgets {
class NumberField;
}  // namespace orvane::common::inline widgets

namespace orvane::user_data {

// One parameter row of the block editor: the shared number field with the
// parameter's label, its range, step and drag span (blockParameterRange),
// the unit after lengths, whole numbers for counts. Every change goes to
// `onChanged`.
class BlockParameterSlider : public QWidget {
 public:
  BlockParameterSlider(const BlockParameter& parameter, ModelBuilderUnit unit, double value, double modelExtent,
                       std::function<void(double)> onChanged, QWidget* parent = nullptr);

  const BlockParameterRange& range() const { return range_; }
  common::NumberField* field() const { return field_; }

 private:
  BlockParameterRange range_;
  common::NumberField* field_ = nullptr;
};

// The list of a block's forms for a bottom sheet: one row per form with its
// parameter labels joined by " · ", the current one checked; a tap closes
// the sheet with the row's form index.
class BlockFormChooser : public QWidget {
 public:
  BlockFormChooser(const std::vector<QString>& formLabels, int currentForm, QWidget* parent = nullptr);
};

// Opens the chooser over `context`; the chosen form index, or none when the
// sheet was closed otherwise.
QCoro::Task<std::optional<int>> chooseBlockForm(const QWidget* context, const BuilderStep& step);

}  // namespace orvane::user_data
