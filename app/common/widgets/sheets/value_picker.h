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

#include <QLabel>
#include <QScrollArea>

#include "common/widgets/controls/unit_value_field.h"
#include "common/widgets/controls/value_wheel.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/custom_entry_sheet.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

// Equality and distance of values for the typed-entry sheet: which option a
// value stands for, and which option is nearest.
template <typename T>
struct ValueMatcher {
  std::function<bool(const T&, const T&)> equals;
  std::function<double(const T&, const T&)> distance;
};

// Numbers equal when they round to the same integer; distance their absolute difference.
template <typename T>
ValueMatcher<T> roundedValueMatcher() {
  static_assert(std::is_arithmetic_v<T>);
  return {[](const T& a, const T& b) { return std::round(double(a)) == std::round(double(b)); },
          [](const T& a, const T& b) { return std::abs(double(a) - double(b)); }};
}

// The index of the first value with the smallest distance to `target`; -1 for an empty list.
template <typename T>
int nearestValueIndex(const std::vector<T>& values, const T& target, const ValueMatcher<T>& matcher) {
  int nearest = -1;
  double best = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double d = matcher.distance(values[i], target);
    if (nearest < 0 || d < best) {
      nearest = static_cast<int>(i);
      best = d;
    }
  }
  return nearest;
}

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
  // The units typed values can be entered in; none: one unit of customFormat,
  // customParse and customStep.
  std::vector<ValueUnit<T>> customUnits{};
  double customStep = 0.1;
  SheetPresenter sheetPresenter{};
  // Replaces the sheet on a tap of the centred label.
  std::function<void()> onCentreTap{};
  // Which option of the typed-entry sheet the value stands for (none: equal
  // values), and the nearest one its list scrolls to when none is marked.
  std::optional<ValueMatcher<T>> matcher{};
  // About five labels across instead of three.
  bool wide = false;
  // The label as the wheel's title: above the drum (0.85 × base, dim, 2 px
  // over it), or inside it at its bottom. Without either it titles the
  // sheets only.
  bool showTitle = false;
  bool titleInside = false;
};

// The plain choice sheet of the wheels and other pickers: keyboard focus
// closes, then the choice sheet opens, at most half the height with an
// always-shown scroll thumb for more than 10 values, else at most 0.9 of it.
// Completes when the sheet closes.
template <typename T>
QCoro::Task<nlohmann::json> showValueChoiceSheet(const QWidget* context, const T& value,
                                                 std::function<QString(const T&)> labelOf,
                                                 std::function<void(const T&)> onSelected, const QString& title,
                                                 std::vector<T> values,
                                                 std::function<std::optional<QString>(const T&)> sheetSubtitleOf = {},
                                                 ChoicePresenter sheetPresenter = {}) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  ChoiceSheetStyle style;
  const bool many = values.size() > 10;
  style.heightFactor = many ? 0.5 : 0.9;
  style.alwaysShowThumb = many;
  style.presenter = std::move(sheetPresenter);
  ChoiceText<T> text{.labelOf = std::move(labelOf)};
  if (sheetSubtitleOf) {
    text.subtitleOf = [subtitleOf = std::move(sheetSubtitleOf)](const T& v) { return subtitleOf(v).value_or(QString()); };
  }
  return showChoiceSheet<T>(context, value, std::move(text), std::move(onSelected), title, std::move(values),
                            std::move(style));
}

namespace detail {

// Opens `content` as the value picker's modal sheet above `anchor` (top
// corners of radius 20 on the palette background, at most 0.6 of the height),
// or hands it to `presenter`. Returns the function that closes it.
std::function<void()> openPickerSheet(QWidget* anchor, QWidget* content, const SheetPresenter& presenter,
                                      double maxHeightFraction = 0.6);

// The list sheet's height rule: more than 10 options get at most half the
// height and an always-shown scroll thumb, fewer at most 0.9 of it.
inline double listSheetHeightFraction(std::size_t options) { return options > 10 ? 0.5 : 0.9; }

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
    layout->setSpacing(2);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("wheel_title"));
    layout->addWidget(title_);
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
    wheel_->setSublabelRoom(static_cast<bool>(params_.sublabelOf));
    wheel_->setInsideTitle(params_.titleInside ? params_.label : QString());
    title_->setVisible(params_.showTitle && !params_.titleInside);
    title_->setText(params_.label);
    const auto& theme = platform::ui::Theme::of(this);
    title_->setFont(theme.font(0.85));
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, theme.colors().dimText);
    title_->setPalette(palette);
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
  // The title above the drum (hidden unless showTitle without titleInside).
  QLabel* title() const { return title_; }
  // The wheel's values: values, plus a custom value in its sorted place.
  const std::vector<T>& effectiveValues() const { return effective_; }
  bool offersCustomEntry() const { return params_.customFormat && params_.customParse; }

  // The option the typed-entry sheet marks: the value's position in values
  // (by the matcher's equality when there is one); -1: none.
  int markedCustomOption() const {
    const auto& values = params_.values;
    if (!params_.matcher) return indexIn(values, params_.value).value_or(-1);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (params_.matcher->equals(values[i], params_.value)) return static_cast<int>(i);
    }
    return -1;
  }
  // The option the typed-entry sheet's list scrolls to: the marked one, else
  // with a matcher the nearest; -1: none.
  int customScrollOption() const {
    const int marked = markedCustomOption();
    if (marked >= 0 || !params_.matcher) return marked;
    return nearestValueIndex(params_.values, params_.value, *params_.matcher);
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
    *close = detail::openPickerSheet(this, content, params_.sheetPresenter,
                                     detail::listSheetHeightFraction(params_.values.size()));
    if (params_.values.size() > 10) {
      for (auto* list : content->findChildren<QScrollArea*>()) list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
  }

  // Opens the sheet with typed entry above the list of values.
  void openCustomSheet() {
    dropFocus();
    std::vector<ValueUnit<T>> units = params_.customUnits;
    if (units.empty()) units.push_back({QString(), params_.customFormat, params_.customParse, std::nullopt, params_.customStep});
    CustomEntrySheetParams sheet;
    sheet.title = params_.label;
    for (const auto& u : units) sheet.kinds.push_back({u.label, u.suffix, u.step});
    sheet.initialText = units.front().format(params_.value);
    if constexpr (std::is_integral_v<T>) sheet.integerValues = true;
    for (const T& v : params_.values) sheet.options.push_back({sheetLabel(v), params_.sublabelOf ? params_.sublabelOf(v) : QString()});
    sheet.markedIndex = markedCustomOption();
    sheet.scrollIndex = customScrollOption();
    auto close = std::make_shared<std::function<void()>>();
    QPointer<ValuePicker> self(this);
    sheet.onPick = [self, close](int i) {
      if (*close) (*close)();
      if (self) self->chooseTyped(self->params_.values[static_cast<std::size_t>(i)]);
    };
    sheet.onSubmit = [self, close, units](const QString& text, int unit) {
      const auto parsed = units[static_cast<std::size_t>(unit)].parse(text);
      if (*close) (*close)();
      if (parsed && self) self->chooseTyped(*parsed);
    };
    sheet.convertText = [units](const QString& text, int from, int to) -> std::optional<QString> {
      const auto v = units[static_cast<std::size_t>(from)].parse(text);
      if (!v) return std::nullopt;
      return units[static_cast<std::size_t>(to)].format(*v);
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

  // A choice from the typed-entry sheet: the wheel jumps to its place among
  // the values (sorted in when it is not one of them), then the parent hears of it.
  void chooseTyped(const T& v) {
    std::vector<T> list = params_.values;
    if (!indexIn(list, v)) {
      list.push_back(v);
      std::stable_sort(list.begin(), list.end());
    }
    if (const auto i = indexIn(list, v)) wheel_->jumpTo(*i);
    if (params_.onChanged) params_.onChanged(v);
  }

  static void dropFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  }

  ValuePickerParams<T> params_;
  std::vector<T> effective_;
  ValueWheel* wheel_ = nullptr;
  QLabel* title_ = nullptr;
  bool built_ = false;
};

}  // namespace orvane::common::widgets
