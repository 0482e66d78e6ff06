#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/widgets/controls/value_wheel.h"

class QScrollArea;

namespace orvane::common::inline widgets {

class NumberField;

// One way of typing a value into a CustomEntrySheet, as the sheet sees it.
struct CustomEntryKindView {
  QString label{};
  double step = 0.1;
};

struct CustomEntrySheetParams {
  QString title{};
  // At least one kind; a selector shows from two on.
  std::vector<CustomEntryKindView> kinds;
  // The entry's first text: the current value in the first kind's format.
  QString initialText;
  // Whole-number values scrub in steps of 1 whatever the kind's step.
  bool integerValues = false;
  // The listed options (sheet label and sublabel) and the marked one (-1: none).
  std::vector<ValueWheelItem> options;
  int markedIndex = -1;
  // An option row was tapped.
  std::function<void(int)> onPick{};
  // The entry was submitted with this text (trimmed) in this kind.
  std::function<void(const QString&, int)> onSubmit{};
  // The text rewritten from one kind to another, or none when it does not read.
  std::function<std::optional<QString>(const QString&, int, int)> convertText{};
};

// The value picker's sheet with a typed entry: title, an entry row (a number
// field, the kind's label and a submit button), a kind selector when there
// are several, a divider and the options, scrolled to the marked one.
class CustomEntrySheet : public QWidget {
 public:
  explicit CustomEntrySheet(CustomEntrySheetParams params, QWidget* parent = nullptr);

  NumberField* field() const { return field_; }
  int kind() const { return kind_; }
  // Switches the entry to kind `index`, rewriting the text in it.
  void selectKind(int index);
  // Submits the entry's text.
  void submit();
  // The option row `index`, and the scroll area that holds the rows.
  QWidget* optionRow(std::size_t index) const { return rows_.at(index); }
  QScrollArea* optionList() const { return list_; }
  // Scrolls the marked option into view.
  void showMarked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildKindSelector();

  CustomEntrySheetParams params_;
  int kind_ = 0;
  NumberField* field_ = nullptr;
  QWidget* kindLabel_ = nullptr;
  std::vector<QWidget*> kindChips_;
  QScrollArea* list_ = nullptr;
  std::vector<QWidget*> rows_;
};

}  // namespace orvane::common::widgets
