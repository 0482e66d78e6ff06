#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// A 1-pixel line in the border colour at 35 %, with 12 pixels above and below.
class ToolDivider : public QWidget {
 public:
  explicit ToolDivider(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(0, 25); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The accent play/pause button of animations and timelapses: the given icon,
// else a filled pause circle while playing and a filled play circle
// otherwise; icon 48 in a box of at least 52 when large, else 32 in 36. The
// tooltip is "text_pause" while playing, else "text_play".
class PlayPauseButton : public QAbstractButton {
 public:
  PlayPauseButton(std::function<void()> onPressed, bool playing, bool large = false,
                  std::optional<std::string> icon = std::nullopt, QWidget* parent = nullptr);
  bool isPlaying() const { return playing_; }
  // The icon shown now.
  std::string iconName() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool playing_;
  bool large_;
  std::optional<std::string> icon_;
};

// The parameters of a dropdown pill.
struct DropdownPillParams {
  QString label{};
  std::function<void()> onTap{};          // none: the pill is disabled
  bool expand = false;                    // fill the width given
  bool centred = false;                   // centre the contents (with expand)
  bool middleEllipsis = false;            // one line cut in the middle (with expand)
  std::optional<std::string> leadingIcon{};
};

// A pill that opens a choice: surfaceAlt fill (55 % when disabled), border,
// radius 12, height 33; the leading icon, the label (weight 600) and a
// drop-down arrow. A label change animates the width over 200 ms.
class DropdownPill : public QAbstractButton {
 public:
  explicit DropdownPill(DropdownPillParams params, QWidget* parent = nullptr);

  // Changes the label; the pill eases to its new width.
  void setLabel(QString label);
  const DropdownPillParams& params() const { return params_; }
  // The label as drawn in the width the pill has now.
  QString shownLabel() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF labelBox() const;
  double contentWidth(const QString& label) const;
  int labelLines() const;

  DropdownPillParams params_;
  double fromWidth_ = 0;
  platform::ui::Animation resize_;
  platform::ListenerHandle resizeListener_;
};

}  // namespace orvane::common::widgets
