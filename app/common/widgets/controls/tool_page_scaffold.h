#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace orvane::common::inline widgets {

class ToolPageTitle;

struct ToolPageScaffoldParams {
  QString title{};
  // The page content (owned by the scaffold).
  QWidget* body = nullptr;
  // Views at the right of the title bar (owned by the scaffold); spacerBox() makes a fixed gap.
  std::vector<QWidget*> actions{};
  // Views at the left of the title bar, after the back control (owned by the scaffold).
  std::vector<QWidget*> leading{};
  // Centred or left title; absent: centred when at most one action is not a spacer.
  std::optional<bool> centreTitle{};
  // The title's size in logical pixels, shrunk to fit; absent: the theme's title size.
  std::optional<double> titleSize{};
};

// The frame of the settings, calculator, planner and device pages: a 58-pixel
// title bar (leading control, title, actions) on the palette background, and
// the body below. In a nested page at index 1 or more the leading control
// is a round chevron button, 8 px from the left, that closes this pane and
// those after it; elsewhere it is the back button, shown when the route can
// be popped.
class ToolPageScaffold : public QWidget {
 public:
  static constexpr int kTitleBarHeight = 58;

  explicit ToolPageScaffold(ToolPageScaffoldParams params, QWidget* parent = nullptr);

  // A fixed-size gap for the actions (counts as a spacer for the title's alignment).
  static QWidget* spacerBox(int width, int height = 0);
  // Whether `view` was made by spacerBox.
  static bool isSpacerBox(const QWidget* view);
  // True when fewer than two of `actions` are anything but spacer boxes.
  static bool fewerThanTwoNonSpacers(const std::vector<QWidget*>& actions);

  const ToolPageScaffoldParams& params() const { return params_; }
  // Shows another title (a page whose texts changed).
  void setTitle(QString title);
  bool titleCentred() const;
  // The back button, or nullptr when the page has none (after it is shown).
  QWidget* backButton() const { return backButton_; }
  // The font the title is drawn with, after shrinking to fit.
  QFont titleFont() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateBackButton();
  QRect titleRect() const;

  ToolPageScaffoldParams params_;
  QWidget* titleBar_ = nullptr;
  QWidget* backButton_ = nullptr;
  QWidget* actionsBox_ = nullptr;
  QWidget* leadingBox_ = nullptr;
  ToolPageTitle* title_ = nullptr;
};

}  // namespace orvane::common::widgets
