#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QVBoxLayout;

namespace orvane::common::inline widgets {

class RoundIconButton;

// One entry of a control rail: its label (the tooltip and the text in the
// rail's "More" menu), a Material icon, the tap, whether it shows as
// selected, and optionally an element of its own that the rail draws in place
// of the round button (given the height the rail still has). A group entry
// stands for `entries`; `overflow` supplies those of them that its element
// could not hold, which the "More" menu then lists.
struct RailButton {
  QString label{};
  std::string icon{};
  std::function<void()> onTap{};
  bool selected = false;
  bool showTooltip = true;
  std::function<QWidget*(int availableHeight)> ownElement{};
  std::vector<RailButton> entries{};
  bool group = false;
  std::function<std::vector<RailButton>()> overflow{};
};

// A compact column of round 42 x 42 buttons. The entries go top to bottom,
// 8 pixels apart, as long as they fit the available height; whatever does not
// fit, together with the given overflow list, goes into a "More" menu whose
// button closes the column. The bottom element (when given) always ends it.
class ControlRail : public QWidget {
 public:
  static constexpr int kGap = 8;
  static constexpr int kIconSize = 22;

  struct Options {
    int availableHeight = 0;
    std::vector<RailButton> entries{};
    std::vector<RailButton> overflow{};
    QString moreText{};
    std::optional<RailButton> bottom{};
  };

  explicit ControlRail(Options options, QWidget* parent = nullptr);

  // The elements of the entries on the rail, in order (the bottom one excluded).
  const std::vector<QWidget*>& shownElements() const { return shown_; }
  // The labels the "More" menu lists, in order: entries that did not fit,
  // the groups' overflow, then the given overflow list.
  std::vector<QString> moreLabels() const;
  // The "More" button; none when nothing overflows.
  RoundIconButton* moreButton() const { return moreButton_; }
  // Opens the "More" menu below its button; the open menu, if any.
  void openMoreMenu();
  QMenu* moreMenu() const { return menu_; }

 private:
  QWidget* buildElement(const RailButton& entry, int availableHeight);
  void fillMenu(QMenu* menu, const std::vector<RailButton>& entries) const;

  Options options_;
  std::vector<QWidget*> shown_;
  std::vector<RailButton> more_;
  RoundIconButton* moreButton_ = nullptr;
  QPointer<QMenu> menu_;
  QVBoxLayout* layout_ = nullptr;
};

}  // namespace orvane::common::inline widgets
