#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "viewfinder/page/core/focus_target.h"
#include "viewfinder/page/core/overlay_control_rules.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::viewfinder {

class ViewfinderPage;

// One of the focus chip's distance choices: its title over an optional
// subtitle, highlighted while selected; a tap runs `onTap`.
class FocusChoiceChip : public QWidget {
 public:
  struct Inputs {
    QString title;
    QString subtitle;
    bool selected = false;
  };
  FocusChoiceChip(Inputs inputs, std::function<void()> onTap, QWidget* parent = nullptr);

  const Inputs& inputs() const { return inputs_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Inputs inputs_;
  std::function<void()> onTap_;
};

// The chip naming what the depth of field is focused on: the target's label
// and distance ("∞" at infinity) on at most four centred lines, an arrow that
// points up while the choices show below it (hyperfocal, custom, infinity;
// the focus mode's one selected). A tap on the chip runs `onTap`.
class FocusTargetChip : public QWidget {
 public:
  struct Inputs {
    QString text;
    bool expanded = false;
    DofFocusMode mode = DofFocusMode::infinity;
    QString hyperfocalTitle;
    QString hyperfocalDistance;
    QString customTitle;
    QString infinityTitle;
    int maxWidth = 280;
  };
  struct Actions {
    std::function<void()> onTap;
    std::function<void(FocusChoice)> onChoice;
  };
  FocusTargetChip(Actions actions, QWidget* parent = nullptr);

  // New inputs; the chip lays itself out again only when they differ.
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  // The choices while expanded, in their order; null otherwise.
  FocusChoiceChip* choice(FocusChoice which) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The text box above the choices, in the chip's coordinates.
  QRect textBox() const;
  QSize textSize() const;

  Actions actions_;
  Inputs inputs_;
  bool built_ = false;
  QWidget* choices_ = nullptr;
};

// The mark drawn where the focus is aimed: a ring whose arrival runs over
// 190 ms from wide and faint to its size (focusMarkLook). It takes no input.
class FocusMarkView : public QWidget {
 public:
  explicit FocusMarkView(QWidget* parent = nullptr);
  ~FocusMarkView() override;

  // Centres the mark on `anchor` (in the parent's coordinates); a new target
  // plays the arrival again.
  void showAt(QPointF anchor, bool newTarget);
  // The look last asked to be drawn; it is asked again only when it changes.
  const FocusMarkLook& drawnLook() const { return drawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void repaintWhenChanged();

  std::unique_ptr<platform::ui::Animation> arrival_;
  platform::ListenerHandle arrivalListening_;
  // Nothing drawn yet: no look equals it.
  FocusMarkLook drawn_{-1, -1};
};

// The hyperfocal distance (m) of the page's lens at the shared aperture with
// the circle of confusion of the selected camera (a full-frame one without
// a selection).
double hyperfocalDistance(const ViewfinderPage& page);

// The chip's tap: its choices shown or hidden.
void toggleFocusChip(ViewfinderPage& page);
// A choice of the chip: the focus mode and a copy of the focus target at the
// choice's distance and titled with it, applied with feedback. Nothing
// without a focus target.
void focusHyperfocal(ViewfinderPage& page);
void focusCustom(ViewfinderPage& page);
void focusInfinity(ViewfinderPage& page);

// The focus chip and its mark over the page while the layer plan shows the
// focus marker (depth of field on with a focus target): the mark where the
// target was aimed (where its direction projects now, when it has one), the
// chip placed inside the callout bounds by focusChipPlacement.
void installFocusTargetChip(ViewfinderPage& page);
FocusTargetChip* focusTargetChipOf(const ViewfinderPage& page);
FocusMarkView* focusMarkOf(const ViewfinderPage& page);

}  // namespace orvane::viewfinder
