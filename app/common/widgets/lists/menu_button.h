#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <QMenu>

namespace orvane::common::inline widgets {

// One entry of a MenuButton's menu; choosing it calls onChosen.
struct MenuButtonItem {
  QIcon icon{};
  QString label{};
  std::function<void()> onChosen{};
};

// The entries of a single-choice picker: a check mark in `checkColour` before
// the current option, a blank of the same width (24) before the others;
// choosing one calls `onSelected` with its index.
std::vector<MenuButtonItem> checkedChoiceItems(const std::vector<QString>& labels, std::optional<int> current,
                                               const QColor& checkColour, std::function<void(int index)> onSelected,
                                               double devicePixelRatio = 1.0);

// Makes any control open a drop-down menu anchored below it: `builder` makes
// the control, told whether the menu is open and given the action that opens
// the menu, or closes it when it is open. The control is made anew whenever
// the menu opens or closes. A click outside the open menu closes it.
class MenuButton : public QWidget {
 public:
  using Builder = std::function<QWidget*(QWidget* context, bool isOpen, std::function<void()> toggle)>;

  // `menuStyle` (a style sheet, none when empty) styles the menu.
  MenuButton(std::vector<MenuButtonItem> menuItems, Builder builder, QString menuStyle = {},
             QWidget* parent = nullptr);

  bool isOpen() const { return menu_ != nullptr; }
  // The menu while it is open, else null.
  QMenu* openMenu() const { return menu_; }
  // The control the builder made last.
  QWidget* anchor() const { return anchor_; }
  // Opens the menu, or closes it when it is open.
  void toggle();

 private:
  void buildAnchor();

  std::vector<MenuButtonItem> menuItems_;
  Builder builder_;
  QString menuStyle_;
  QPointer<QMenu> menu_;
  QWidget* anchor_ = nullptr;
};

}  // namespace orvane::common::widgets
