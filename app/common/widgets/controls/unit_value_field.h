#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class TextController;
}

namespace orvane::common::inline widgets {

class NumberField;

// One unit a value can be typed in: its chip text, how a value is written
// and read in it (none: not a valid entry), the unit text inside the field
// ("mm", "°") and the drag step.
template <typename T>
struct ValueUnit {
  QString label{};
  std::function<QString(const T&)> format;
  std::function<std::optional<T>(const QString&)> parse;
  std::optional<QString> suffix{};
  double step = 0.1;
};

// The unit chips: fully rounded chips in reading order, 6 px apart both
// ways, wrapping; the selected one filled with accent at 18 % and outlined
// with accent at 55 % (text accent, 700), the others filled with border at
// 22 % (text dimText, 600). A tap on any chip reports its index, also the
// selected one's.
class UnitChips : public QWidget {
 public:
  UnitChips(std::vector<QString> labels, int selectedIndex, std::function<void(int)> onSelected,
            QWidget* parent = nullptr);
  void setSelectedIndex(int index);
  int selectedIndex() const { return selected_; }
  // The chip of unit `index`.
  QWidget* chip(std::size_t index) const { return chips_.at(index); }
  std::size_t count() const { return chips_.size(); }

 private:
  int selected_;
  std::vector<QWidget*> chips_;
};

// A typed value and the unit it is typed in, applied with a check button: a
// number field (drag to change the text in the unit's step, a first press
// arms, a second starts typing, Return applies) with the unit text and a
// clear button inside, the apply button beside it and, with two or more
// units, the unit chips below. Switching the unit rewrites the text typed so
// far in the new unit; a drag only rewrites the text, and nothing is
// reported until the value is applied. This is the text-level field; see
// makeUnitValueField for the typed one.
class UnitValueField : public QWidget {
 public:
  struct Unit {
    QString label{};
    std::optional<QString> suffix{};
    double step = 0.1;
  };
  struct Params {
    // The first text: the value in the first unit.
    QString initialText{};
    std::vector<Unit> units;  // at least one
    // Whole-number values drag in steps of 1 whatever the unit's step.
    bool integerValues = false;
    // The text rewritten from one unit to another; none when it does not read.
    std::function<std::optional<QString>(const QString& text, int from, int to)> convert{};
    // The trimmed text applied in the unit.
    std::function<void(const QString& text, int unit)> onApply{};
  };
  explicit UnitValueField(Params params, QWidget* parent = nullptr);
  ~UnitValueField() override;

  NumberField* field() const { return field_; }
  platform::ui::TextController& controller() const;
  int unitIndex() const { return unit_; }
  UnitChips* chips() const { return chips_; }
  QWidget* applyButton() const { return apply_; }
  // Switches to unit `index`, rewriting the text when it reads in the current one.
  void selectUnit(int index);
  // Reports the trimmed text in the current unit.
  void applyUnitValue();

 private:
  void setSuffix();

  Params params_;
  int unit_ = 0;
  std::shared_ptr<platform::ui::TextController> controller_;
  NumberField* field_ = nullptr;
  class SuffixRow;
  SuffixRow* suffix_ = nullptr;
  QWidget* apply_ = nullptr;
  UnitChips* chips_ = nullptr;
};

// The typed field: starts from `value` in the first unit (empty without a
// value) and gives onChanged the applied text read in the selected unit,
// none when it does not read.
template <typename T>
UnitValueField* makeUnitValueField(std::optional<T> value, std::vector<ValueUnit<T>> units,
                                   std::function<void(std::optional<T>)> onChanged, QWidget* parent = nullptr) {
  UnitValueField::Params params;
  if (value) params.initialText = units.front().format(*value);
  for (const auto& u : units) params.units.push_back({u.label, u.suffix, u.step});
  params.integerValues = std::is_integral_v<T>;
  params.convert = [units](const QString& text, int from, int to) -> std::optional<QString> {
    const auto v = units[static_cast<std::size_t>(from)].parse(text);
    if (!v) return std::nullopt;
    return units[static_cast<std::size_t>(to)].format(*v);
  };
  params.onApply = [units, onChanged = std::move(onChanged)](const QString& text, int unit) {
    if (onChanged) onChanged(units[static_cast<std::size_t>(unit)].parse(text));
  };
  return new UnitValueField(std::move(params), parent);
}

}  // namespace orvane::common::widgets
