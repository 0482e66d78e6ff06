#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace orvane::common::inline widgets {

// The selectable row of a settings page: the label (weight 600, 1.15 × base),
// below it, 3 px apart, an optional second line (0.85 × base, line height
// 1.25, dim), and at the end, 12 px from the text, a filled check circle in
// the accent colour when the row is the chosen one, else an empty circle
// (22 px). Padding 18 left, 12 top, 14 right, 12 bottom; mirrored right to
// left. Long texts wrap. A click tells the owner (onTap), which decides what
// changes.
class SettingsOptionRow : public QAbstractButton {
 public:
  SettingsOptionRow(QString label, std::optional<QString> secondLine, bool selected, std::function<void()> onTap,
                    QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const std::optional<QString>& secondLine() const { return secondLine_; }
  bool isSelected() const { return selected_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QString label_;
  std::optional<QString> secondLine_;
  bool selected_;
};

// A row of a group of choices of type T: selected when its value equals the
// group's current value; a click calls onChanged with the row's value.
template <typename T>
class SettingsOption : public SettingsOptionRow {
 public:
  SettingsOption(QString label, std::optional<QString> secondLine, T value, const T& current,
                 std::function<void(const T&)> onChanged, QWidget* parent = nullptr)
      : SettingsOptionRow(
            std::move(label), std::move(secondLine), value == current,
            [this] {
              if (onChanged_) onChanged_(value_);
            },
            parent),
        value_(std::move(value)),
        onChanged_(std::move(onChanged)) {}

  const T& value() const { return value_; }

 private:
  T value_;
  std::function<void(const T&)> onChanged_;
};

}  // namespace orvane::common::widgets
