#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/sky_search_service.h"

namespace orvane::home {

// The target panel's place: 222 px wide and 86 high, centred 14 px under the
// frame, kept 8 px from the overlay's sides and 10 px above its bottom inset.
inline constexpr double kTargetPanelWidth = 222;
inline constexpr double kTargetPanelHeight = 86;
QPointF targetPanelTopLeft(const QRectF& frame, QSizeF overlay, double bottomInset);

// A 48 × 48 round button: a circle of the raised surface with a 1 px
// outline, its 24 px icon centred; the whole circle takes taps.
class SkySearchRoundButton : public QWidget {
 public:
  SkySearchRoundButton(QString icon, QColor iconColour, QString tooltip, std::function<void()> onTap,
                       QWidget* parent = nullptr);
  const QString& icon() const { return icon_; }
  const QColor& iconColour() const { return iconColour_; }
  QSize sizeHint() const override { return {48, 48}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString icon_;
  QColor iconColour_;
  std::function<void()> onTap_;
};

// The panel under the sky frame from which a search starts: the search years
// over a row of round buttons for the Sun, the Moon and the sky, which hand
// their target to onTarget, and one that closes the finder.
class SkySearchTargetPanel : public QWidget {
 public:
  SkySearchTargetPanel(SkySearchService& service, std::function<void(SkySearchTarget)> onTarget,
                       std::function<void()> onClose, QWidget* parent = nullptr);
  // The Sun, Moon, sky and close buttons, in that order.
  const std::vector<SkySearchRoundButton*>& buttons() const { return buttons_; }
  QWidget* yearRange() const { return years_; }
  // Places the panel for the frame in its overlay.
  void place(const QRectF& frame, QSizeF overlay, double bottomInset);

 protected:
  bool event(QEvent* event) override;

 private:
  void retranslate();

  QWidget* years_ = nullptr;
  std::vector<SkySearchRoundButton*> buttons_;
};

}  // namespace orvane::home
