/*
 * Draws one block of styled inline text and makes its links clickable. The constructor joins the
 * runs into one string and records a format range for each non-empty run and a link range for each
 * link, as offsets into that string. Sizing, painting and hit testing share the layout from
 * layoutFor(), so a click is tested against the same lines that were painted for that width. Text,
 * formats and links stay fixed after construction, which lets the layout be cached by width alone.
 */
#include "map/legal/ui/legal_text_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "map/legal/legal_links.h"

namespace orvane::map {

// Defined here because the header only forward-declares QTextLayout and cannot name its nested
// FormatRange.
struct LegalTextView::Formats {
  QList<QTextLayout::FormatRange> ranges;
};

LegalTextView::LegalTextView(LegalInline runs, LegalTextStyle style, LegalInlineColours colours, QString fontFamily,
                             QWidget* parent)
    : QWidget(parent), style_(style), formats_(std::make_unique<Formats>()) {
  font_ = QFont();
  if (!fontFamily.isEmpty()) font_.setFamily(fontFamily);
  // Qt takes whole pixel sizes above zero, so 14.5 becomes 15 and a size that rounds to 0 becomes
  // 1.
  font_.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size))));
  font_.setWeight(static_cast<QFont::Weight>(style.weight));
  font_.setItalic(style.italic);
  for (const LegalInlineRun& run : runs) {
    // Offsets count QString's UTF-16 units, not the bytes of run.text. A link "cde" after "ab"
    // gets start 2 and length 3.
    const int start = static_cast<int>(text_.size());
    // A line break is the Unicode line separator, which the layout breaks at.
    text_ += run.lineBreak ? QString(QChar::LineSeparator) : QString::fromStdString(run.text);
    const int length = static_cast<int>(text_.size()) - start;
    if (length == 0) continue;
    QTextCharFormat format;
    QFont font = font_;
    if (run.bold) font.setWeight(QFont::Bold);
    if (run.italic) font.setItalic(true);
    if (run.code) font.setFamilies({QStringLiteral("monospace")});
    format.setFont(font);
    format.setForeground(style.colour);
    if (run.code) format.setBackground(colours.surface);
    if (run.link) {
      format.setForeground(colours.accent);
      format.setFontUnderline(true);
      format.setUnderlineColor(colours.accent);
      links_.push_back({start, length, QString::fromStdString(run.href)});
    }
    formats_->ranges.append({start, length, format});
  }
  // The hand cursor needs move events while no button is held; a text without links can do without
  // them.
  setMouseTracking(!links_.empty());
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

LegalTextView::~LegalTextView() = default;

QTextLayout& LegalTextView::layoutFor(int width) const {
  if (layout_ && layoutWidth_ == width) return *layout_;
  layout_ = std::make_unique<QTextLayout>(text_, font_);
  layout_->setFormats(formats_->ranges);
  QTextOption option;
  // A word longer than the line, such as a long address, is broken inside instead of running past
  // the edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_->setTextOption(option);
  const double lineHeight = style_.size * style_.lineHeight;
  double y = 0;
  layout_->beginLayout();
  while (true) {
    QTextLine line = layout_->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max(1, width));
    // The line box is lineHeight tall; the glyphs sit in its middle.
    const double box = std::max(lineHeight, line.height());
    line.setPosition(QPointF(0, y + (box - line.height()) / 2));
    y += box;
  }
  layout_->endLayout();
  layoutWidth_ = width;
  layoutHeight_ = y;
  return *layout_;
}

int LegalTextView::heightForWidth(int width) const {
  layoutFor(width);
  // Rounded up so that a fractional height does not cut off the last line.
  return static_cast<int>(std::ceil(layoutHeight_));
}

QSize LegalTextView::sizeHint() const {
  const int width = std::max(200, this->width());
  return {width, heightForWidth(width)};
}

QSize LegalTextView::minimumSizeHint() const { return {0, static_cast<int>(std::ceil(style_.size * style_.lineHeight))}; }

void LegalTextView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  layoutFor(width()).draw(&painter, QPointF(0, 0));
}

const LegalTextView::LinkTarget* LegalTextView::linkAt(QPoint point) {
  if (links_.empty()) return nullptr;
  QTextLayout& layout = layoutFor(width());
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    // The extent of the text itself, so the blank space after a short line does not count as its
    // last link.
    const QRectF box = line.naturalTextRect();
    if (point.y() < box.top() || point.y() >= box.bottom() || point.x() < box.left() || point.x() > box.right()) {
      continue;
    }
    // Gives the character under the point, not the nearest gap between two, which suits the
    // half-open ranges: start 2 and length 3 match 2, 3 and 4.
    const int index = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    for (const LinkTarget& link : links_) {
      if (index >= link.start && index < link.start + link.length) return &link;
    }
  }
  return nullptr;
}

QPointF LegalTextView::characterPosition(int index) {
  QTextLayout& layout = layoutFor(width());
  const QTextLine line = layout.lineForTextPosition(index);
  if (!line.isValid()) return {};
  // The left edge of the character at half the height of its line; an index on no line gives (0,
  // 0).
  return {line.cursorToX(index), line.y() + line.height() / 2};
}

void LegalTextView::mouseMoveEvent(QMouseEvent* event) {
  const LinkTarget* link = linkAt(event->position().toPoint());
  if (link && !link->href.trimmed().isEmpty()) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void LegalTextView::mousePressEvent(QMouseEvent* event) {
  // Points into links_, which does not change after construction, so the release can compare
  // addresses. A press beside the links goes to the base class.
  pressed_ = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : nullptr;
  if (pressed_ == nullptr) QWidget::mousePressEvent(event);
}

void LegalTextView::mouseReleaseEvent(QMouseEvent* event) {
  const LinkTarget* released = linkAt(event->position().toPoint());
  // Press and release have to meet on the same link; dragging off it before letting go opens
  // nothing.
  if (pressed_ != nullptr && released == pressed_) openLegalLink(released->href.toStdString());
  pressed_ = nullptr;
}

void LegalTextView::leaveEvent(QEvent*) { unsetCursor(); }

}  // namespace orvane::map
