#pragma once

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/widgets/sheets/custom_entry_sheet.h"
#include "common/widgets/controls/value_wheel.h"

namespace orvane::common::inline widgets {

// One way of typing a custom value: the label shown beside the entry, how a
// value is written and read, and the scrub step.
template <typename T>
struct CustomEntryKind {
  QString label{};
  std::function<QString(const T&)> format;
  std::function<std::optional<T>(const QString&)> parse;
  double step = 0.1;
};

// Presents a sheet's content a caller's own way instead of the modal sheet.
// The content calls the given close function when a choice is made.
using SheetPresenter = std::function<void(QWidget* content, std::function<void()> close)>;

template <typename T>
struct ValuePickerParams {
  // The sheets' title ("" when none).
  QString label{};
  // The values in wheel order.
  std::vector<T> values;
  T value{};
  std::function<QString(const T&)> labelOf;
  // A small second line under a wheel label and a custom-sheet option.
  std::function<QString(const T&)> sublabelOf{};
  // The label in the sheets; labelOf when absent.
  std::function<QString(const T&)> sheetLabelOf{};
  // A second line in the list sheet.
  std::function<std::optional<QString>(const T&)> sheetSubtitleOf{};
  // Both given: tapping the centred label offers typed entry, and a value not
  // among values stands in the wheel in its sorted place.
  std::function<QString(const T&)> customFormat{};
  std::function<std::optional<T>(const QString&)> customParse{};
  std::function<void(const T&)> onChanged{};
  std::vector<CustomEntryKind<T>> customKinds{};
  double customStep = 0.1;
  SheetPresenter sheetPresenter{};
  // Replaces the sheet on a tap of the centred label.
  std::function<void()> onCentreTap{};
  // The custom sheet marks the option that rounds to the same integer, or the nearest.
  bool matchRounded = false;
  // About five labels across instead of three.
  bool wide = false;
};

namespace detail {

// Opens `content` as the value picker's modal sheet above `anchor` (top
// corners of radius 20 on the palette background, at most 0.6 of the height),
// or hands it to `presenter`. Returns the function that closes it.
std::function<void()> openPickerSheet(QWidget* anchor, QWidget* content, const SheetPresenter& presenter);

// Builds the list sheet's content (a SingleChoiceSheet) for option labels.
QWidget* makePickerListSheet(const QString& title, std::vector<ValueWheelItem> options, int marked,
                             std::function<void(int)> onPick);

}  // namespace detail

// Chooses one value out of an ordered list by swiping a horizontal wheel of
// labels; the centred label is the value. Tapping it opens a sheet with the
// whole list (or typed entry, or the caller's action); tapping a neighbour
// scrolls to it. A settled scroll reports its value through onChanged; a new
// value from the parent moves the wheel without a report.
template <typename T>
class ValuePicker : public QWidget {
 public:
  explicit ValuePicker(ValuePickerParams<T> params, QWidget* parent = nullptr) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wheel_ = new ValueWheel(this);
    layout->addWidget(wheel_);
    wheel_->onSettled = [this](int i) {
      if (i < 0 || i >= static_cast<int>(effective_.size())) return;
      const T v = effective_[static_cast<std::size_t>(i)];
      if (v != params_.value && params_.onChanged) params_.onChanged(v);
    };
    wheel_->onCentreTap = [this] { centreTapped(); };
    setParams(std::move(params));
  }

  // Takes new parameters; a new value moves the wheel without animation.
  void setParams(ValuePickerParams<T> params) {
    const bool same = built_ && params.label == params_.label && params.values == params_.values;
    params_ = std::move(params);
    built_ = true;
    effective_ = computeEffective();
    std::vector<ValueWheelItem> items;
    items.reserve(effective_.size());
    for (const T& v : effective_) items.push_back({params_.labelOf(v), params_.sublabelOf ? params_.sublabelOf(v) : QString()});
    wheel_->setWide(params_.wide);
    wheel_->setItems(std::move(items), indexIn(effective_, params_.value).value_or(0), same);
  }
  // Shows `value` (the parent's answer to onChanged).
  void setValue(const T& value) {
    ValuePickerParams<T> p = params_;
    p.value = value;
    setParams(std::move(p));
  }
  const ValuePickerParams<T>& params() const { return params_; }
  ValueWheel* wheel() const { return wheel_; }
  // The wheel's values: values, plus a custom value in its sorted place.
  const std::vector<T>& effectiveValues() const { return effective_; }
  bool offersCustomEntry() const { return params_.customFormat && params_.customParse; }

  // The option the custom sheet marks (-1: none).
  int markedCustomOption() const {
    const auto& values = params_.values;
    if (!params_.matchRounded) return indexIn(values, params_.value).value_or(-1);
    if constexpr (std::is_arithmetic_v<T>) {
      const double target = static_cast<double>(params_.value);
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (std::round(static_cast<double>(values[i])) == std::round(target)) return static_cast<int>(i);
      }
      int nearest = -1;
      double best = 0;
      for (std::size_t i = 0; i < values.size(); ++i) {
        const double d = std::abs(static_cast<double>(values[i]) - target);
        if (nearest < 0 || d < best) {
          nearest = static_cast<int>(i);
          best = d;
        }
      }
      return nearest;
    } else {
      return indexIn(values, params_.value).value_or(-1);
    }
  }

  // What a tap on the centred label does: the caller's action, typed entry, or the list.
  void centreTapped() {
    if (params_.onCentreTap) {
      params_.onCentreTap();
    } else if (offersCustomEntry()) {
      openCustomSheet();
    } else {
      openListSheet();
    }
  }

  // Opens the sheet listing values; a choice is reported even when it is the current value.
  void openListSheet() {
    dropFocus();
    std::vector<ValueWheelItem> options;
    for (const T& v : params_.values) {
      const auto subtitle = params_.sheetSubtitleOf ? params_.sheetSubtitleOf(v) : std::nullopt;
      options.push_back({sheetLabel(v), subtitle.value_or(QString())});
    }
    auto close = std::make_shared<std::function<void()>>();
    QPointer<ValuePicker> self(this);
    QWidget* content = detail::makePickerListSheet(params_.label, std::move(options),
                                                   indexIn(params_.values, params_.value).value_or(-1),
                                                   [self, close](int i) {
                                                     if (*close) (*close)();
                                                     if (self) self->choose(self->params_.values[static_cast<std::size_t>(i)]);
                                                   });
    *close = detail::openPickerSheet(this, content, params_.sheetPresenter);
  }

  // Opens the sheet with typed entry above the list of values.
  void openCustomSheet() {
    dropFocus();
    std::vector<CustomEntryKind<T>> kinds = params_.customKinds;
    if (kinds.empty()) kinds.push_back({QString(), params_.customFormat, params_.customParse, params_.customStep});
    CustomEntrySheetParams sheet;
    sheet.title = params_.label;
    for (const auto& k : kinds) sheet.kinds.push_back({k.label, k.step});
    sheet.initialText = kinds.front().format(params_.value);
    if constexpr (std::is_integral_v<T>) sheet.integerValues = true;
    for (const T& v : params_.values) sheet.options.push_back({sheetLabel(v), params_.sublabelOf ? params_.sublabelOf(v) : QString()});
    sheet.markedIndex = markedCustomOption();
    auto close = std::make_shared<std::function<void()>>();
    QPointer<ValuePicker> self(this);
    sheet.onPick = [self, close](int i) {
      if (*close) (*close)();
      if (self) self->choose(self->params_.values[static_cast<std::size_t>(i)]);
    };
    sheet.onSubmit = [self, close, kinds](const QString& text, int kind) {
      const auto parsed = kinds[static_cast<std::size_t>(kind)].parse(text);
      if (*close) (*close)();
      if (parsed && self) self->choose(*parsed);
    };
    sheet.convertText = [kinds](const QString& text, int from, int to) -> std::optional<QString> {
      const auto v = kinds[static_cast<std::size_t>(from)].parse(text);
      if (!v) return std::nullopt;
      return kinds[static_cast<std::size_t>(to)].format(*v);
    };
    *close = detail::openPickerSheet(this, new CustomEntrySheet(std::move(sheet)), params_.sheetPresenter);
  }

 private:
  static std::optional<int> indexIn(const std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return std::nullopt;
    return static_cast<int>(it - list.begin());
  }

  std::vector<T> computeEffective() const {
    std::vector<T> list = params_.values;
    if (offersCustomEntry() && !indexIn(list, params_.value)) {
      list.push_back(params_.value);
      std::stable_sort(list.begin(), list.end());
    }
    return list;
  }

  QString sheetLabel(const T& v) const { return params_.sheetLabelOf ? params_.sheetLabelOf(v) : params_.labelOf(v); }

  // A choice from a sheet: the wheel jumps to it, then the parent hears of it.
  void choose(const T& v) {
    if (const auto i = indexIn(effective_, v)) wheel_->jumpTo(*i);
    if (params_.onChanged) params_.onChanged(v);
  }

  static void dropFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  }

  ValuePickerParams<T> params_;
  std::vector<T> effective_;
  ValueWheel* wheel_ = nullptr;
  bool built_ = false;
};

}  // namespace orvane::common::widgets
