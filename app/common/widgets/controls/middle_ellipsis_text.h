#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "common/widgets/controls/themed_text.h"

namespace orvane::common::inline widgets {

// `text` shortened in the middle ("Bergamo…raße") to the longest form that
// `fits` accepts, found by bisection over its user-perceived characters, so
// that an emoji or a combined letter is never split; about a third of what is
// kept comes from the end. "…" when nothing fits, the text itself when it
// fits whole.
QString middleEllipsis(const QString& text, const std::function<bool(const QString&)>& fits);

// A one-line label that keeps both ends of a long text and drops characters
// from the middle, so that a file or device name keeps its extension. The
// style is merged over the theme's text style; the whole text shows while the
// label has no width of its own yet.
class MiddleEllipsisText : public QWidget {
 public:
  explicit MiddleEllipsisText(QString text, ThemedTextStyle style = {}, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(QString text);
  // The text as drawn in `width` logical pixels.
  QString shownTextFor(double width) const;
  // The text as drawn at the label's width now.
  QString shownText() const;
  QFont font() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  ThemedTextStyle style_;
};

}  // namespace orvane::common::widgets
