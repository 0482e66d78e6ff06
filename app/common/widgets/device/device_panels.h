#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"

class QAbstractButton;
class QVBoxLayout;

namespace orvane::common::inline widgets {

class ExpandableSectionHeader;

// The compact on/off switch of a section header, fitted into 42 × 32;
// disabled without onToggle.
class CompactSwitch : public QWidget {
 public:
  CompactSwitch(bool on, std::function<void(bool)> onToggle, QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  // Shows `on` (the owner's rebuild after a toggle).
  void setOn(bool on);
  QSize sizeHint() const override { return QSize(42, 32); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool on_;
  std::function<void(bool)> onToggle_;
};

// A panel of a device page: a header (icon, title, optional switch, trailing
// and extra elements, auto-shoot badge, help button) over a body shown while
// on (or always), on a translucent surface card of radius 14; an accent bar
// runs down the left edge while a switched panel is on.
struct SectionPanelParams {
  std::string icon{};
  QString title{};
  bool on = false;
  std::function<void(bool)> onToggle{};
  bool showSwitch = false;
  bool alwaysShowBody = false;
  std::optional<QString> helpTooltip{};
  std::function<void()> onHelp{};
  QWidget* trailing = nullptr;  // all element pointers are owned by the panel
  std::optional<QString> badgeText{};
  std::function<void()> onBadgeTap{};
  bool badgeActive = false;
  QWidget* extra = nullptr;
  std::vector<QWidget*> children{};  // side by side, equal widths
  QWidget* body = nullptr;           // replaces children when given
  QWidget* footer = nullptr;
};

class SectionPanel : public QWidget {
 public:
  explicit SectionPanel(SectionPanelParams params, QWidget* parent = nullptr);

  // The widest the title may be in a title row `rowWidth` wide: max(48,
  // rowWidth − 46 with a switch − 34 with trailing − 64 with extra).
  static double titleWidthLimit(double rowWidth, bool hasSwitch, bool hasTrailing, bool hasExtra);

  // Sets the switch state (the owner's rebuild after onToggle).
  void setOn(bool on);
  bool isOn() const { return params_.on; }
  // Whether the body is showing.
  bool bodyShown() const;
  // Whether the accent edge bar is drawn.
  bool showsEdgeBar() const { return params_.showSwitch && params_.on; }
  // The title's drawn width (after the limit), logical pixels.
  int titleWidth() const;
  QWidget* titleView() const { return title_; }
  CompactSwitch* switchView() const { return switch_; }
  QAbstractButton* helpButton() const { return help_; }
  QWidget* bodyView() const { return bodyHolder_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  class TitleRow;

  SectionPanelParams params_;
  QWidget* icon_ = nullptr;
  QWidget* title_ = nullptr;
  CompactSwitch* switch_ = nullptr;
  QAbstractButton* help_ = nullptr;
  QWidget* bodyHolder_ = nullptr;
};

// A box of surfaceAlt with radius 14 and a 1 px border (accentBorder when
// highlighted), `margin` outside and `insets` inside, around `child`.
class HighlightPanel : public QWidget {
 public:
  HighlightPanel(bool highlighted, QWidget* child, QMargins margin = {}, QMargins insets = {},
                 QWidget* parent = nullptr);
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool highlighted_;
  QMargins margin_;
};

// Shows child when expanded and collapsedChild (a box of no height when
// absent) otherwise; the height animates between them from the top, clipping
// what is outside.
class CollapsibleContent : public QWidget {
 public:
  CollapsibleContent(bool expanded, QWidget* child, QWidget* collapsedChild = nullptr, QWidget* parent = nullptr,
                     platform::ui::Motion motion = {std::chrono::milliseconds(180), platform::ui::curves::easeOut});
  void setExpanded(bool expanded);
  bool isExpanded() const { return expanded_; }
  // The widget showing now.
  QWidget* shownChild() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }
  bool isAnimating() const { return size_.isAnimating(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int targetHeight() const;
  void placeChild();

  bool expanded_;
  QWidget* child_;
  QWidget* collapsed_;
  int fromHeight_ = 0;
  platform::ui::Animation size_;
  platform::ListenerHandle sizeListener_;
};

// The header record of an expandable section: a title, detail texts and chips.
struct EntryHeader {
  QString title{};
  std::vector<QString> details{};
  std::vector<QString> chips{};
};

// An expandable list section: the header row (title, details joined by two
// spaces, chips, expand button) in an ink region that calls onHeaderTap, then
// the body while expanded, growing in over 180 ms.
struct ExpandableSectionParams {
  EntryHeader header{};
  std::function<void()> onHeaderTap{};
  bool expanded = false;
  std::function<void()> onToggle{};
  QWidget* body = nullptr;  // owned
};

class ExpandableSection : public QWidget {
 public:
  explicit ExpandableSection(ExpandableSectionParams params, QWidget* parent = nullptr);
  void setExpanded(bool expanded);
  // Whether the section is open, for views inside it that follow it.
  const std::shared_ptr<platform::ValueNotifier<bool>>& openState() const { return openState_; }
  ExpandableSectionHeader* expandButton() const { return expand_; }
  QWidget* headerRow() const { return headerRow_; }
  CollapsibleContent* content() const { return content_; }

 private:
  std::shared_ptr<platform::ValueNotifier<bool>> openState_;
  ExpandableSectionHeader* expand_ = nullptr;
  QWidget* headerRow_ = nullptr;
  CollapsibleContent* content_ = nullptr;
};

}  // namespace orvane::common::widgets
