#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace orvane::common::inline photo {

// The caption band under an exported photo: short lines in two columns, one
// aligned to the left edge and one to the right edge.
struct PhotoCaption {
  std::vector<std::string> leftLines;
  std::vector<std::string> rightLines;

  friend bool operator==(const PhotoCaption&, const PhotoCaption&) = default;
};

// Whether the caption has no line in either column.
inline bool isPhotoCaptionEmpty(const PhotoCaption& caption) {
  return caption.leftLines.empty() && caption.rightLines.empty();
}

// The band's colour under exported photos.
inline const QColor kPhotoCaptionBackground = QColor(0x0D, 0x11, 0x16);

// One laid-out caption line: its shown text (cut to the width, with the
// ellipsis when one is given), its font, and its size.
struct CaptionLine {
  QString text;
  QFont font;
  QSizeF size;
};

// A caption line in white, weight 600, at `fontSize` pixels, on one line at
// most `maxWidth` wide: cut with `ellipsis` appended when it is given, else
// cut where the width ends.
CaptionLine captionLinePainter(const QString& text, double fontSize, double maxWidth,
                               const std::optional<QString>& ellipsis);

// Draws a column of laid-out lines into a band `height` high: a single line
// centred vertically; several spread so that the first top is `edgeMargin`
// and the last bottom `edgeMargin` above the band's bottom. Each line's left
// edge is x, or x − its width when right-aligned. Returns the lines' top-left
// points, in order.
std::vector<QPointF> layoutCaptionColumn(QPainter& painter, const std::vector<CaptionLine>& lines, bool rightAligned,
                                         double x, double edgeMargin, double height);

// Fills a band of the given size with the caption. All sizes follow
// u = (referenceSize, or the band's width) / 400: text 12u, side margins 14u,
// the right column at most 0.5 w − 18u wide (cut with "…"), the left column
// the room the right lines leave, at least as much (cut without an ellipsis).
struct PhotoCaptionPainter {
  PhotoCaption caption;
  QColor background = kPhotoCaptionBackground;
  std::optional<double> referenceSize{};

  void paint(QPainter& painter, const QSizeF& size) const;
  // Repaints when the caption, the background or the reference size changes.
  bool shouldRepaint(const PhotoCaptionPainter& previous) const {
    return caption != previous.caption || background != previous.background ||
           referenceSize != previous.referenceSize;
  }
};

}  // namespace orvane::common::photo
