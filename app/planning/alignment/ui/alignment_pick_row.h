#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;

namespace orvane::planning {

// One tappable row of the alignment finder's short lists: a leading icon
// (Material name) in a colour, a title, an optional subtitle and a trailing
// part that the list paints (a text, a chevron, a glyph).
class AlignmentPickRow : public QAbstractButton {
 public:
  struct Content {
    QString icon;
    QColor iconColour;
    int iconSize = 20;
    // Drawn in place of the Material icon, iconSize square, when not null.
    QPixmap iconImage{};
    QString title;
    int maxTitleLines = 1;  // a longer title wraps up to this, the last line elided
    QColor titleColour{};  // invalid: the text colour
    int titleWeight = 500;
    QString subtitle;
    int maxSubtitleLines = 1;  // a longer subtitle wraps up to this, the last line elided
    // Paints a mark of subtitleLeadWidth at the subtitle's start into the box; none: nothing.
    std::function<void(QPainter& painter, const QRectF& box)> subtitleLead{};
    double subtitleLeadWidth = 0;
    // Paints the trailing part into the box and answers its width; none: nothing.
    std::function<double(QPainter& painter, const QRectF& box)> trailing{};
  };
  explicit AlignmentPickRow(Content content, QWidget* parent = nullptr);
  const Content& content() const { return content_; }
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return content_.maxTitleLines > 1 || content_.maxSubtitleLines > 1; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The title's lines within `width`, at most maxTitleLines, the last elided.
  QStringList titleLines(double width) const;
  // The subtitle's lines within `width` (the first after the lead), at most maxSubtitleLines, the last elided.
  QStringList subtitleLines(double width) const;
  double textWidth(int rowWidth) const;
  int heightFor(int titleLineCount, int subtitleLineCount) const;
  Content content_;
};

}  // namespace orvane::planning
