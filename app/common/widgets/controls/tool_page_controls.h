#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace orvane::common::inline widgets {

// A card that shows one computed result: a caption, the value large (shrunk
// to fit on one line, never cut) with an optional unit, and an optional detail.
struct ResultTileParams {
  QString title{};
  QString value{};
  std::optional<QColor> valueColour{};  // accent when absent
  std::optional<QString> detail{};
  std::optional<QString> unit{};
};

class ResultTile : public QWidget {
 public:
  explicit ResultTile(ResultTileParams params, QWidget* parent = nullptr);
  void setParams(ResultTileParams params);
  const ResultTileParams& params() const { return params_; }
  // The value's font after shrinking it to the width it has.
  QFont valueFont() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ResultTileParams params_;
};

// A label on the left and a value on the right; with onTap the value is a button.
struct LabeledValueRowParams {
  QString label{};
  QString value{};
  std::optional<QColor> valueColour{};  // text colour when absent
  bool emphasised = false;              // weight 700 instead of 600
  std::function<void()> onTap{};
  std::optional<QString> hint{};        // tooltip of a tappable value
};

class LabeledValueRow : public QWidget {
 public:
  explicit LabeledValueRow(LabeledValueRowParams params, QWidget* parent = nullptr);
  const LabeledValueRowParams& params() const { return params_; }
  // The value's region (tappable when onTap is given).
  QWidget* valueView() const { return value_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF valueBox() const;

  LabeledValueRowParams params_;
  QWidget* value_ = nullptr;
};

// The index-based core of SegmentedPicker<T>: equal segments, the selected one
// filled with accent; a tap on any segment reports its index.
class SegmentedPickerView : public QWidget {
 public:
  SegmentedPickerView(std::vector<QString> labels, int selected, std::function<void(int)> onSelected,
                      QWidget* parent = nullptr);
  int selectedIndex() const { return selected_; }
  QRectF segmentRect(int index) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::vector<QString> labels_;
  int selected_;
  std::function<void(int)> onSelected_;
};

// A row of equal segments for choosing one of a few values. A selected value
// that is not among the items highlights nothing.
template <typename T>
class SegmentedPicker : public SegmentedPickerView {
 public:
  SegmentedPicker(T selected, std::vector<T> items, std::function<QString(const T&)> labelOf,
                  std::function<void(const T&)> onSelected, QWidget* parent = nullptr)
      : SegmentedPickerView(labels(items, labelOf), indexOf(items, selected),
                            [items, onSelected](int i) { onSelected(items[static_cast<std::size_t>(i)]); }, parent) {}

 private:
  static std::vector<QString> labels(const std::vector<T>& items, const std::function<QString(const T&)>& labelOf) {
    std::vector<QString> out;
    for (const T& item : items) out.push_back(labelOf(item));
    return out;
  }
  static int indexOf(const std::vector<T>& items, const T& value) {
    const auto it = std::find(items.begin(), items.end(), value);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
  }
};

// A tick-box icon that toggles a boolean. Its size follows the user's text
// scale between size and 1.6 x size.
struct CheckToggleParams {
  bool value = false;
  std::function<void(bool)> onChanged{};
  bool enabled = true;
  double size = 24;  // nominal icon size, logical pixels
};

class CheckToggle : public QWidget {
 public:
  explicit CheckToggle(CheckToggleParams params, QWidget* parent = nullptr);
  // The drawn icon size after the text scale.
  double iconSize() const;
  bool tappable() const { return params_.enabled && params_.onChanged; }
  QColor iconColour() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CheckToggleParams params_;
};

enum class ControlSide { leading, trailing, platform };

// A list row with a title, optional subtitle and a tick box; tapping anywhere
// toggles when onChanged is given.
struct CheckboxTileParams {
  bool value = false;
  std::function<void(bool)> onChanged{};
  QString title{};
  std::optional<QString> subtitle{};
  QWidget* secondary = nullptr;  // shown on the other side from the tick box (owned)
  ControlSide controlSide = ControlSide::platform;
  QMargins contentInsets{};
  bool dense = false;
};

class CheckboxTile : public QWidget {
 public:
  explicit CheckboxTile(CheckboxTileParams params, QWidget* parent = nullptr);
  CheckToggle* toggle() const { return toggle_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CheckboxTileParams params_;
  CheckToggle* toggle_ = nullptr;
  QRect textRect_;
};

// The connect / disconnect button of a device link; hidden takes no space.
struct LinkStatusButtonParams {
  bool linked = false;
  bool hidden = false;
  std::function<void()> onPressed{};
  QString tooltipWhenUnlinked{};  // callers pass the message "text_connect"
  QString tooltipWhenLinked{};    // callers pass the message "text_disconnect"
};

class LinkStatusButton : public QWidget {
 public:
  explicit LinkStatusButton(LinkStatusButtonParams params, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  LinkStatusButtonParams params_;
};

}  // namespace orvane::common::widgets
