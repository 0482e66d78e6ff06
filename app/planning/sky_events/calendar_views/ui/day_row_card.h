#pragma once

#include <QColor>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "base/wall_clock.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::planning {

// Paints a row's icon `size` large centred in `box`, in `colour` where the
// icon takes one (painted sky-event icons keep their own colours).
using DayRowIconPainter = std::function<void(QPainter& painter, const QRectF& box, const QColor& colour, double size)>;

// What a card shows, resolved from its day row: the colours, icon and texts
// of the row and the time the highlight is measured from.
struct DayRowCardContent {
  // The Sun's or the Moon's colour on cards of their rise and set; none for the others.
  std::optional<QColor> tint;
  QColor rowColour;
  DayRowIconPainter icon;
  double iconSize = 19;
  // Whether the icon is drawn in the card's colour (the ink on a tinted card,
  // else the row colour); painted sky-event and Milky-Way icons keep theirs.
  bool iconTakesColour = true;
  QString title;
  QString subtitle;
  QString timeText;
  // The row's time as a display-zone wall clock.
  base::WallClock rowTime;
};

// The card of one day row: an icon badge on the left, the title and subtitle
// in the middle and the time on the right; tinted for the Sun's and the
// Moon's rise and set; bordered in the accent colour near the highlight time,
// fading out over ten minutes. A tap anywhere calls onTap.
class DayRowCard : public QWidget {
 public:
  static constexpr double kCornerRadius = 16;
  static constexpr double kBadgeSize = 34;
  static constexpr double kBadgeRadius = 10;
  static constexpr double kBorderWidth = 1.5;

  DayRowCard(DayRowCardContent content, base::WallClock highlightTime, QColor accent, std::function<void()> onTap,
             QWidget* parent = nullptr);
  ~DayRowCard() override;

  void setContent(DayRowCardContent content);
  void setHighlightTime(base::WallClock highlightTime);

  const DayRowCardContent& content() const { return content_; }
  // The border's opacity now (0: no border).
  double highlightOpacity() const;
  // The colours in force: background (settled, after the colour animation),
  // subtitle and ink.
  QColor background() const;
  QColor subtitleColour() const;
  QColor inkColour() const;

  // A title too long for one line wraps; the card grows to hold it.
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Colours;
  // The room for the title and subtitle in a card `width` wide, and the
  // title's height in that room.
  double textWidthFor(double width) const;
  double titleHeightFor(double textWidth) const;
  Colours colours() const;
  void startBackgroundAnimation();

  DayRowCardContent content_;
  base::WallClock highlightTime_;
  QColor accent_;
  std::function<void()> onTap_;
  bool pressed_ = false;
  bool hovered_ = false;
  QColor shownBackground_;
  QColor fromBackground_;
  QColor toBackground_;
  platform::ui::Animation backgroundFade_;
  platform::ListenerHandle fadeListener_;
};

}  // namespace orvane::planning
