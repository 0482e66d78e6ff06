#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/widgets/controls/unit_value_field.h"
#include "common/widgets/controls/value_wheel.h"

class QScrollArea;

namespace orvane::common::inline widgets {

class NumberField;

struct CustomEntrySheetParams {
  QString title{};
  // At least one unit; the unit chips show from two on.
  std::vector<UnitValueField::Unit> kinds;
  // The entry's first text: the current value in the first unit's format.
  QString initialText;
  // Whole-number values scrub in steps of 1 whatever the kind's step.
  bool integerValues = false;
  // The listed options (sheet label and sublabel) and the marked one (-1: none).
  std::vector<ValueWheelItem> options;
  int markedIndex = -1;
  // The option the list is scrolled to once laid out (-1: none).
  int scrollIndex = -1;
  // An option row was tapped.
  std::function<void(int)> onPick{};
  // The entry was submitted with this text (trimmed) in this kind.
  std::function<void(const QString&, int)> onSubmit{};
  // The text rewritten from one kind to another, or none when it does not read.
  std::function<std::optional<QString>(const QString&, int, int)> convertText{};
};

// The value picker's sheet with a typed entry: title, the unit value field
// (its number field, apply button and unit chips), a divider and the
// options, scrolled to the scroll option.
class CustomEntrySheet : public QWidget {
 public:
  explicit CustomEntrySheet(CustomEntrySheetParams params, QWidget* parent = nullptr);

  UnitValueField* entry() const { return entry_; }
  NumberField* field() const;
  int kind() const;
  // Switches the entry to kind `index`, rewriting the text in it.
  void selectKind(int index);
  // Submits the entry's text.
  void submit();
  // The option row `index`, and the scroll area that holds the rows.
  QWidget* optionRow(std::size_t index) const { return rows_.at(index); }
  QScrollArea* optionList() const { return list_; }
  // Scrolls the scroll option into view.
  void showMarked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CustomEntrySheetParams params_;
  UnitValueField* entry_ = nullptr;
  QScrollArea* list_ = nullptr;
  std::vector<QWidget*> rows_;
};

}  // namespace orvane::common::widgets
