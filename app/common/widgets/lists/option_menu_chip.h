#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QToolButton>

namespace orvane::common::inline widgets {

// A chip that opens a menu of choices (a sort order, a filter): its icon, its
// text and an arrow. Its tooltip is always the label, ": " and the current
// option's label; it is highlighted while the current option is not the default.
class OptionMenuChip : public QToolButton {
 public:
  struct Options {
    std::string icon;
    QString label;
    std::vector<QString> optionLabels;  // in menu order
    int value = 0;
    int defaultValue = 0;
    std::function<void(int index)> onSelected{};
    // The user-data lists' variant: the highlight only when asked for, and
    // the label left out of the text unless asked for.
    bool highlightNonDefault = true;
    bool showLabel = true;
  };

  explicit OptionMenuChip(Options options, QWidget* parent = nullptr);

  bool highlighted() const { return highlighted_; }
  // The menu while it is open, else null.
  QMenu* openMenu() const { return menu_; }
  // Opens the menu below the chip, or closes it when it is open (as a press does).
  void toggleMenu();

 private:
  Options options_;
  bool highlighted_ = false;
  QPointer<QMenu> menu_;
};

}  // namespace orvane::common::widgets
