#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "map/legal/core/legal_blocks.h"

class QTextLayout;

namespace orvane::map {

// How a legal text is drawn: size (logical pixels), weight, colour and line
// height (a multiple of the size).
struct LegalTextStyle {
  double size = 14;
  int weight = 400;
  QColor colour{};
  double lineHeight = 1.5;
  bool italic = false;
};

// The colours the inline runs take beside the text's own: links in the
// accent colour, code on the surface colour.
struct LegalInlineColours {
  QColor accent{};
  QColor surface{};
};

// One block of inline text laid out line by line with the page's own rules:
// lines are `lineHeight` x size apart, bold, italic, monospace code on its
// background and underlined accent links. A link with an address opens it
// when clicked (openLegalLink) and shows a hand over it.
class LegalTextView : public QWidget {
 public:
  // A link's characters in the laid-out text and its address.
  struct LinkTarget {
    int start = 0;
    int length = 0;
    QString href;
  };

  LegalTextView(LegalInline runs, LegalTextStyle style, LegalInlineColours colours, QString fontFamily,
                QWidget* parent = nullptr);
  ~LegalTextView() override;

  const QString& plainText() const { return text_; }
  const std::vector<LinkTarget>& links() const { return links_; }
  // The link under a point of the view, or null.
  const LinkTarget* linkAt(QPoint point);
  // The top-left of a character of the text in the view; for tests and hit checks.
  QPointF characterPosition(int index);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // The layout for `width`, made again only when the width changes.
  QTextLayout& layoutFor(int width) const;

  QString text_;
  LegalTextStyle style_;
  QFont font_;
  std::vector<LinkTarget> links_;
  std::vector<std::pair<int, int>> codeRanges_;
  struct Formats;
  std::unique_ptr<Formats> formats_;
  mutable std::unique_ptr<QTextLayout> layout_;
  mutable int layoutWidth_ = -1;
  mutable double layoutHeight_ = 0;
  const LinkTarget* pressed_ = nullptr;
};

}  // namespace orvane::map
