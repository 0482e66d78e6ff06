#pragma once

#include <QWidget>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

class QComboBox;
class QLabel;

namespace orvane::home {

// The years of the open year dialog and its pickers' rules: the two years stay
// in order and at most 10 apart.
struct SkySearchYearPickers {
  int start = 0;
  int end = 0;
  // A new start: the end follows it when it was earlier or more than 10 later.
  void pickStart(int year);
  // A new end: the start follows it when it was later or more than 10 earlier.
  void pickEnd(int year);
};

// The year dialog: "Search years", a start-year and an end-year picker
// offering every year from `first` to `last`, the span note, and the actions
// cancel and search.
class SkySearchYearDialog : public QWidget {
 public:
  SkySearchYearDialog(int start, int end, int first, int last, QWidget* parent = nullptr);
  const SkySearchYearPickers& years() const { return years_; }
  QComboBox* startPicker() const { return startPicker_; }
  QComboBox* endPicker() const { return endPicker_; }
  QWidget* cancelButton() const { return cancel_; }
  QWidget* searchButton() const { return search_; }
  // The dialog's answer: true for search, false for cancel.
  std::function<void(bool)> onAnswer;

 protected:
  // Texts come from the catalogues above the dialog: read again once it is
  // placed in a sheet and when the language changes.
  bool event(QEvent* event) override;

 private:
  void showYears();
  void retranslate();

  SkySearchYearPickers years_;
  int first_;
  QComboBox* startPicker_ = nullptr;
  QComboBox* endPicker_ = nullptr;
  QWidget* cancel_ = nullptr;
  QWidget* search_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* startCaption_ = nullptr;
  QLabel* endCaption_ = nullptr;
  QLabel* note_ = nullptr;
};

// Opens the year dialog over `context`: the chosen (start, end) on search,
// none on cancel or dismissal.
QCoro::Task<std::optional<std::pair<int, int>>> yearDialogContent(QWidget* context, int start, int end, int first,
                                                                  int last);

}  // namespace orvane::home
