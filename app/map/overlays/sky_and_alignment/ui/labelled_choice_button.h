#pragma once

#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

namespace orvane::map {

// A button showing "prefix: label(value)" (or the label alone) with an
// expand-more icon; highlighted while the value differs from the default
// (the first choice without one). A tap opens a menu of the choices, the
// current one checked, and calls `onChanged` with the one picked.
class LabelledChoiceButton : public QPushButton {
 public:
  struct Params {
    std::vector<int> choices;
    int value = 0;
    std::optional<int> defaultValue{};
    QString prefix{};
    std::function<QString(int)> label;
    std::function<void(int)> onChanged{};
  };

  explicit LabelledChoiceButton(Params params, QWidget* parent = nullptr);

  bool isHighlighted() const;
  // The entries the menu offers, in order, with the current one checked.
  struct MenuEntry {
    QString text;
    bool checked = false;
  };
  std::vector<MenuEntry> menuEntries() const;
  // Picks a choice as the menu does.
  void choose(int choice);

 private:
  void openMenu();

  Params params_;
};

// An outlined camera icon above a rounded down-arrow, both in `colour`: the
// mark of a camera spot.
class CameraSpotIcon : public QWidget {
 public:
  explicit CameraSpotIcon(QColor colour, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {20, 26}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace orvane::map
