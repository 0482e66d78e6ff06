#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvane::common::inline widgets {

// A one- or two-part title over camera views: `primary`, and when
// `secondary` is not empty " · " in white at 55 % and `secondary`, as one
// centred line at `fontSize` px, weight 600, in `color` blended 18 % toward
// white, over a black halo (alpha 140, blur 3).
class OverlayTitleLabel : public QWidget {
 public:
  OverlayTitleLabel(QString primary, QString secondary, QColor color, double fontSize, QWidget* parent = nullptr);

  // From a title text: its first line as the primary part, its second (when
  // there is one) as the secondary.
  static OverlayTitleLabel* fromTitle(const QString& title, QColor color, double fontSize, QWidget* parent = nullptr);

  // The parts' colour: the given one blended 18 % toward white.
  QColor textColor() const;
  bool showsSeparator() const { return !secondary_.isEmpty(); }
  // The line as read: the parts joined by the separator when there is one.
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;

  QString primary_;
  QString secondary_;
  QColor color_;
  double fontSize_;
};

}  // namespace orvane::common::widgets
