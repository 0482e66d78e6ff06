#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/widgets/controls/option_row.h"

class QScrollArea;

namespace orvane::common::inline widgets {

struct SingleChoiceSheetParams {
  QString title{};
  std::int64_t selectedId = 0;
  std::vector<ChoiceOption> options;
  // Called with the tapped option's id; the sheet does not close itself.
  std::function<void(std::int64_t)> onSelect{};
  // Size of the option labels and the title, logical pixels (callers pass 16 or 1.15 x base).
  double fontSize = 16.0;
};

// The content of a sheet that lists options and ticks the selected one: an
// accent title, then the rows in a list that takes only the height it needs
// and scrolls when the sheet is shorter.
class SingleChoiceSheet : public QWidget {
 public:
  explicit SingleChoiceSheet(SingleChoiceSheetParams params, QWidget* parent = nullptr);

  const SingleChoiceSheetParams& params() const { return params_; }
  // The row widget of option `index` (for scrolling to it and for tests).
  QWidget* row(std::size_t index) const { return rows_.at(index); }
  QScrollArea* list() const { return list_; }
  // Scrolls the list so that the selected option is in view.
  void showSelected();

 private:
  SingleChoiceSheetParams params_;
  QScrollArea* list_ = nullptr;
  std::vector<QWidget*> rows_;
};

}  // namespace orvane::common::widgets
