/*
 * Shows one search result as an icon, a title and detail lines, and reports the height they need.
 * One wrapping routine both measures and draws, so the height given to the layout follows the same
 * line breaks as the painting. A left click and a direct call of tap end in the same callback,
 * while hovering only changes the background.
 */
#include "home/search/ui/search_result_row.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTextLayout>
#include <algorithm>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kIconBox = 24;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 10;
constexpr int kIconGap = 14;
constexpr int kTitleLines = 2;
constexpr int kDetailLines = 4;

// Draws `text` wrapped into `rect`, each of its paragraphs ("\n") on new
// lines, at most `maxLines` lines in all, the last one elided; answers the
// height used. Measures only when `painter` is null.
int drawWrapped(QPainter* painter, const QString& text, const QFont& font, const QRect& rect, int maxLines) {
  const QFontMetrics metrics(font);
  int y = 0;
  int lines = 0;
  // An empty paragraph still yields one layout line, so a blank line inside the text takes up
  // height and counts towards the limit.
  const QStringList paragraphs = text.split('\n');
  for (qsizetype p = 0; p < paragraphs.size() && lines < maxLines; ++p) {
    const QString& paragraph = paragraphs[p];
    QTextLayout layout(paragraph, font);
    layout.beginLayout();
    while (lines < maxLines) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(rect.width());
      ++lines;
      if (painter != nullptr) {
        // True when text is left over, either further on in this paragraph or in a later one.
        const bool more = line.textStart() + line.textLength() < paragraph.size() || p + 1 < paragraphs.size();
        // The last allowed line gets the whole rest of its paragraph and not just its wrapped
        // piece, so that elidedText has overflowing text to cut. The other lines show exactly what
        // the layout placed on them.
        const QString shown = lines == maxLines && more
                                  ? metrics.elidedText(paragraph.mid(line.textStart()), Qt::ElideRight, rect.width())
                                  : paragraph.mid(line.textStart(), line.textLength());
        painter->drawText(QRect(rect.left(), rect.top() + y, rect.width(), metrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, shown.trimmed());
      }
      // Lines advance by the font's height in both modes; a different step in one of them would
      // make the measured height disagree with the drawn one.
      y += metrics.height();
    }
    layout.endLayout();
  }
  return y;
}

QFont titleFont(const QWidget* view) { return platform::ui::Theme::of(view).font(1.0); }
QFont detailFont(const QWidget* view) { return platform::ui::Theme::of(view).font(0.85); }

}  // namespace

SearchResultRow::SearchResultRow(IconPainter paintIcon, QString title, QString detail, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent),
      paintIcon_(std::move(paintIcon)),
      title_(std::move(title)),
      detail_(std::move(detail)),
      onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setAccessibleName(title_);
}

SearchResultRow::IconPainter SearchResultRow::materialIcon(const char* name) {
  // Only the pointer is captured, so the name must outlive the returned painter, as a string
  // literal does.
  return [name](QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.setFont(platform::ui::materialIconFont(box.height()));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, platform::ui::materialIcon(name));
  };
}

void SearchResultRow::tap() {
  if (onTap_) onTap_();
}

int SearchResultRow::textHeight(const QString& text, const QFont& font, int width, int maxLines) const {
  // Without this, drawWrapped would count one line for an empty text and leave a gap in rows
  // without detail.
  if (text.isEmpty()) return 0;
  // The floor of 40 keeps the wrapping width positive when the layout asks about a very narrow
  // row.
  return drawWrapped(nullptr, text, font, QRect(0, 0, std::max(width, 40), 0), maxLines);
}

int SearchResultRow::heightForWidth(int width) const {
  // A row 360 wide leaves 360 - 32 - 24 - 14 = 290 for the text.
  const int textWidth = width - kPaddingX * 2 - kIconBox - kIconGap;
  const int title = textHeight(title_, titleFont(this), textWidth, kTitleLines);
  const int detail = textHeight(detail_, detailFont(this), textWidth, kDetailLines);
  // The taller of icon and text decides, and the 2-pixel gap counts only with a detail. A title of
  // 20 and a detail of 17 give 20 + max(24, 39) = 59; the title alone gives 20 + 24 = 44.
  return kPaddingY * 2 + std::max(kIconBox, title + (detail > 0 ? detail + 2 : 0));
}

QSize SearchResultRow::sizeHint() const { return {360, heightForWidth(360)}; }

void SearchResultRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  if (hovered_) painter.fillRect(rect(), colours.accentSoft);
  const QRectF iconBox(kPaddingX, kPaddingY, kIconBox, kIconBox);
  if (paintIcon_) paintIcon_(painter, iconBox, colours.dimText);
  const int left = kPaddingX + kIconBox + kIconGap;
  const int textWidth = width() - left - kPaddingX;
  // Pen and font are set after the icon painter, which may have changed them. drawWrapped uses its
  // font argument for measuring only and draws with the painter's font, so the two must match.
  painter.setPen(colours.text);
  painter.setFont(titleFont(this));
  // The height returned puts the detail right below a title of either one or two lines. Only the
  // left, top and width of the rectangle are used, hence its zero height.
  const int title = drawWrapped(&painter, title_, titleFont(this), QRect(left, kPaddingY, textWidth, 0), kTitleLines);
  if (!detail_.isEmpty()) {
    painter.setPen(colours.dimText);
    painter.setFont(detailFont(this));
    drawWrapped(&painter, detail_, detailFont(this), QRect(left, kPaddingY + title + 2, textWidth, 0), kDetailLines);
  }
}

void SearchResultRow::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so the
  // position is checked: dragging off the row cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void SearchResultRow::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void SearchResultRow::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace orvane::home
