#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::common::inline widgets {

struct WheelItem;

// One label of a ValueWheel, with an optional small second line.
struct ValueWheelItem {
  QString label{};
  QString sublabel{};

  bool operator==(const ValueWheelItem&) const = default;
};

// The horizontal wheel (the drum) of a ValuePicker: labels in slots of a
// fraction of the width, paged one slot at a time; the centred label is the
// choice. Swiping, mouse-wheel notches, the arrow keys (Left, Right, Home,
// End) and taps on a neighbour move it; a scroll reports the index it settles
// on. A tap on the centre, Return or Space is the centre action. Thin lines
// run along its top and bottom (in accent while it has the keyboard focus);
// with an inside title, the title sits at its bottom. Moves run on the
// animation clock.
class ValueWheel : public QWidget {
 public:
  // Slot width as a fraction of the wheel's width: narrow (about three labels) and wide (about five).
  static constexpr double kNarrowSlot = 0.34;
  static constexpr double kWideSlot = 0.2;
  // Duration of a scroll to a tapped label or to the next notch.
  static constexpr std::chrono::milliseconds kScrollDuration{250};

  explicit ValueWheel(QWidget* parent = nullptr);
  ~ValueWheel() override;

  // Shows `items` with `index` centred, without animation and without a report.
  // With `sameItems` (the list did not change) a scroll the user is driving is left alone.
  void setItems(std::vector<ValueWheelItem> items, int index, bool sameItems);
  const std::vector<ValueWheelItem>& items() const { return items_; }
  void setWide(bool wide);
  // The room for sublabels under the labels (the picker has a sublabel function).
  void setSublabelRoom(bool room);
  // The title drawn inside the drum at its bottom; empty: none.
  void setInsideTitle(QString title);
  const QString& insideTitle() const { return insideTitle_; }
  // The drum's fixed height: 1.2 × s(1.85 b) + 24, plus 1.2 × s(0.6 b) with
  // sublabels; with an inside title at least 1.2 × s(1.85 b) + 1.3 × s(0.6 b)
  // + 8; never less than 66 (b the base font size, s the text scaling).
  int drumHeight() const;
  // The entry drawn for item `i` at the current scroll position.
  struct WheelItem entryAt(std::size_t i) const;

  // Centres `index` at once (no report).
  void jumpTo(int index);
  // Scrolls to `index` over kScrollDuration; reports when it settles.
  void scrollTo(int index);

  // The scroll position in slots (fractional while moving) and the index last settled on.
  double page() const { return page_; }
  int index() const { return index_; }
  bool isUserScrolling() const { return userScrolling_; }
  // The factor all labels are shrunk by so that the widest fits its slot.
  double labelFit();
  double slotWidth() const;

  // Called with the index a scroll settled on.
  std::function<void(int)> onSettled;
  // Called when the centred label is tapped.
  std::function<void()> onCentreTap;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // One notch or key step from where the wheel is heading.
  void step(int delta);
  void setPage(double page);
  void settle();
  void tapAt(double x);

  std::vector<ValueWheelItem> items_;
  bool wide_ = false;
  bool sublabelRoom_ = false;
  QString insideTitle_;
  double page_ = 0.0;
  int index_ = 0;
  bool userScrolling_ = false;
  bool jumping_ = false;
  // The running scroll: from and to pages.
  double scrollFrom_ = 0.0;
  double scrollTo_ = 0.0;
  platform::ui::Animation scroll_;
  platform::ListenerHandle scrollListener_;
  platform::ListenerHandle scrollStatus_;
  platform::ui::GestureTracker* gestures_ = nullptr;
  // The cached label fit and what it was computed for.
  struct FitKey {
    std::vector<ValueWheelItem> items;
    double slot = 0;
    double base = 0;
    double scale = 0;
    bool operator==(const FitKey&) const = default;
  };
  FitKey fitKey_;
  double fit_ = 1.0;
};

}  // namespace orvane::common::widgets
