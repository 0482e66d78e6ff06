#pragma once

#include <QWidget>

#include "common/widgets/controls/view_text.h"

namespace orvane::common::inline widgets {

// A text label for maps and overlays. Outlined, a halo is stroked behind the
// text (2.4 px, round joins) so it reads on any background: white at alpha 200
// behind dark text (luminance below 0.5), else black at alpha 170, also when
// the style has no colour (the text is then drawn in the theme's text colour).
class StyledLabel : public QWidget {
 public:
  StyledLabel(QString text, TextStyle style, bool outlined, QWidget* parent = nullptr);

  // The halo colour for a text colour (invalid: none given).
  static QColor haloColor(const QColor& textColor);

  const QString& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  bool isOutlined() const { return outlined_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  TextStyle style_;
  bool outlined_;
};

}  // namespace orvane::common::widgets
