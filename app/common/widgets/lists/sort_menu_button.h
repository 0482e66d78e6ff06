#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QToolButton>

namespace orvane::common::inline widgets {

// A sort icon button whose menu lists the options, the current one checked.
// Its tooltip is the title, ": " and the current option's label.
class SortMenuButton : public QToolButton {
 public:
  SortMenuButton(std::vector<QString> labels, std::optional<int> current, QString title,
                 std::function<void(int index)> onSelected, QWidget* parent = nullptr);

  // The menu while it is open, else null.
  QMenu* openMenu() const { return menu_; }
  // Opens the menu, or closes it when it is open (as a press does).
  void toggleMenu();

 private:
  std::vector<QString> labels_;
  std::optional<int> current_;
  std::function<void(int)> onSelected_;
  QPointer<QMenu> menu_;
};

// The tooltip of a sort button: title, ": " and the current label, or the title alone.
QString sortButtonTooltip(const QString& title, const std::optional<QString>& currentLabel);

}  // namespace orvane::common::widgets
