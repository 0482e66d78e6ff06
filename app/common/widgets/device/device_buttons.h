#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

class RoundIconButton;

// A button whose press ink fades in and out over 200 ms (on the animation
// clock); subclasses paint it with paintInk. Without onPressed it is disabled.
class InkButton : public QAbstractButton {
 public:
  explicit InkButton(std::function<void()> onPressed, QString tooltip = {}, QWidget* parent = nullptr);
  // The ink's strength now, 0 (none) to 1 (pressed).
  double inkLevel() const { return ink_.value(); }

 protected:
  // Fills `shape` with the text colour at up to 12 % by the ink level.
  void paintInk(QPainter& painter, const QPainterPath& shape) const;

 private:
  platform::ui::Animation ink_;
  platform::ListenerHandle inkListener_;
};

// The badge of the auto-shoot controller in a section header: a small
// bordered label (10 px, weight 600) when it cannot be tapped and the text is
// not a controller name ("auto_shoot_controller_sc" / "_app"); otherwise a
// 36 × 28 pill button (radius 10, 1.4 outline accent when active else dim,
// 10 px weight 700) with the text as tooltip; "auto_shoot_controller_phone"
// reads as "auto_shoot_controller_app".
class AutoShootControllerBadge : public InkButton {
 public:
  AutoShootControllerBadge(QString text, std::function<void()> onTap, bool active, QWidget* parent = nullptr);
  // Whether it draws as the pill button (else the plain label).
  bool isPill() const;
  // The text it shows.
  QString shownText() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool tappable_;
  bool active_;
};

// A rectangular button of a device page: icon (15, dim) and label (base size,
// weight 600, one line) centred on surfaceAlt (half transparent when
// disabled) with a border, radius 8, at least one text line + 8 high.
class LabeledIconButton : public InkButton {
 public:
  LabeledIconButton(std::string icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  std::string icon_;
  QString label_;
};

// An icon (18) with a round ink; while busy an accent progress ring instead,
// and taps are ignored. Enabled when onTap is given and not busy.
class BusyIconButton : public InkButton {
 public:
  BusyIconButton(std::string icon, QString tooltip, std::function<void()> onTap, bool busy, QWidget* parent = nullptr);
  bool isBusy() const { return busy_; }
  QSize sizeHint() const override { return QSize(32, 32); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  bool busy_;
};

// An outlined pill: icon 15 (a progress ring while busy) and a 12 px label in
// the foreground colour (accent unless given), outline accentBorder unless a
// colour is given. Stays enabled while busy.
class OutlinedPillButton : public InkButton {
 public:
  OutlinedPillButton(std::string icon, QString label, std::function<void()> onPressed, bool busy,
                     std::optional<QColor> colour = {}, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QColor foregroundColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  QString label_;
  bool busy_;
  std::optional<QColor> colour_;
};

enum class StatusLevel { off, on, degraded };

// A status icon (17): dim when off, accent when on, statusCaution when degraded.
class StatusIcon : public QWidget {
 public:
  StatusIcon(std::string icon, StatusLevel level, QString tooltip, QWidget* parent = nullptr);
  QColor color() const;
  QSize sizeHint() const override { return QSize(17, 17); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  StatusLevel level_;
};

// The camera-remote button of device pages. It follows remoteShootController
// and the camera-remote hook: with neither it is hidden and takes no space.
// Otherwise a remote icon (filled when active or highlighted) in accent while
// the controller is active, on an accentSoft circle when highlighted, scaled
// to 1.22 when highlighted (120 ms ease-out).
class RemoteControlButton : public InkButton {
 public:
  RemoteControlButton(QString tooltip, bool active, bool highlighted, std::function<void()> onPressed,
                      QWidget* parent = nullptr);
  // Whether it is drawn at all (a controller or the hook exists).
  bool isAvailable() const;
  // The icon's colour now.
  QColor iconColor() const;
  // The icon's scale now (1 to 1.22).
  double iconScale() const { return 1.0 + 0.22 * grow_.value(); }
  void setHighlighted(bool highlighted);
  QSize sizeHint() const override;
  // Never shows while unavailable.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();

  bool active_;
  bool highlighted_;
  platform::ui::Animation grow_;
  platform::ListenerHandle growListener_;
  platform::ListenerHandle sourceListener_;
  platform::ListenerHandle controllerListener_;
};

// A bell: ringing in accent when active, empty in the text colour otherwise.
class ReminderBellButton : public InkButton {
 public:
  ReminderBellButton(bool active, QString tooltip, std::function<void()> onPressed, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool active_;
};

// A chip of a device toolbar, drawn as a selected RoundIconButton: child, else
// a 12 px label, else the icon; coloured by colour, else accent when active,
// else the text colour. Disabled chips are dim and ignore presses but keep
// their tooltip.
struct IconLabelChipParams {
  std::string icon{};
  std::optional<QString> label{};
  QWidget* child = nullptr;  // owned by the chip
  std::function<void()> onPressed{};
  QString tooltip{};
  bool enabled = true;
  bool active = false;
  std::optional<QColor> colour{};
};
RoundIconButton* buildIconLabelChip(IconLabelChipParams params, QWidget* parent = nullptr);

// A gear (accent when highlighted) in a 42 × 42 box with 8 px on its right.
class SettingsIconButton : public InkButton {
 public:
  SettingsIconButton(QString tooltip, std::function<void()> onPressed, bool highlighted, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(50, 42); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool highlighted_;
};

// The expand button of an expandable section: a left chevron (20, dim) turned
// a quarter towards the reading direction's end when expanded (160 ms).
class ExpandableSectionHeader : public InkButton {
 public:
  ExpandableSectionHeader(bool expanded, std::function<void()> onPressed, QWidget* parent = nullptr);
  void setExpanded(bool expanded);
  // The chevron's rotation now in turns (−0.25 expanded, +0.25 right to left).
  double rotationTurns() const;
  QSize sizeHint() const override { return QSize(32, 32); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void updateTooltip();

  bool expanded_;
  platform::ui::Animation turn_;
  platform::ListenerHandle turnListener_;
};

// The header row of a device sheet (20 px left, 12 right, 4 below): the title
// (bold, or a text button with a chevron when onTitleTap is given), an
// optional help button, then the action text button ("action_done" unless
// actionLabel is given).
struct SheetHeaderParams {
  QString title{};
  std::optional<QString> actionLabel{};
  std::function<void()> onTitleTap{};
  std::function<void()> onAction{};
  std::function<void()> onHelp{};
  std::optional<QString> helpTooltip{};
};
class SheetHeader : public QWidget {
 public:
  explicit SheetHeader(SheetHeaderParams params, QWidget* parent = nullptr);
  QAbstractButton* actionButton() const { return action_; }
  QAbstractButton* titleButton() const { return titleButton_; }
  QAbstractButton* helpButton() const { return help_; }

 protected:
  bool event(QEvent* event) override;

 private:
  SheetHeaderParams params_;
  QAbstractButton* action_ = nullptr;
  QAbstractButton* titleButton_ = nullptr;
  QAbstractButton* help_ = nullptr;
};

}  // namespace orvane::common::widgets
