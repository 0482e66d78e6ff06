#pragma once

#include <QAbstractButton>
#include <QColor>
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
    QString title;
    QColor titleColour{};  // invalid: the text colour
    QString subtitle;
    // Paints the trailing part into the box and answers its width; none: nothing.
    std::function<double(QPainter& painter, const QRectF& box)> trailing{};
  };
  explicit AlignmentPickRow(Content content, QWidget* parent = nullptr);
  const Content& content() const { return content_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Content content_;
};

}  // namespace orvane::planning
