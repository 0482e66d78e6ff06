/*
 * Lays out a title beside a grab bar, and draws a title text that wraps and elides. A resize of
 * the header runs layOut(), which gives the title no more than the room titledHeaderTitleWidth()
 * grants and hands the rest to the bar. An event filter on the title turns a left-button release
 * into the action. HeaderTitleText measures and paints through shownLines(), so its height and its
 * painted lines agree at a given width.
 */
#include "home/date_time/ui/titled_tool_header.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "home/date_time/core/grab_bar_look.h"
#include "home/date_time/ui/grab_bar.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kTitleGap = 10;

}  // namespace

TitledToolHeader::TitledToolHeader(QWidget* title, GrabBar* bar, std::function<void()> action, QWidget* parent)
    : QWidget(parent), title_(title), bar_(bar), action_(std::move(action)) {
  title_->setParent(this);
  bar_->setParent(this);
  title_->installEventFilter(this);
}

QSize TitledToolHeader::sizeHint() const {
  const QSize title = title_->sizeHint();
  return {title.width() + kTitleGap + 18, std::max(title.height(), GrabBar::kHeight)};
}

void TitledToolHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void TitledToolHeader::layOut() {
  const int titleRoom = static_cast<int>(titledHeaderTitleWidth(width()));
  title_->setVisible(titleRoom > 0);
  int barLeft = 0;
  if (titleRoom > 0) {
    // A title hinting 100 px, with 200 px of room in a 300 px header, gets 100 px; the bar then
    // starts at 110 and takes the other 190.
    const int titleWidth = std::min(titleRoom, title_->sizeHint().width());
    const int titleHeight =
        title_->hasHeightForWidth() ? title_->heightForWidth(titleWidth) : title_->sizeHint().height();
    title_->setGeometry(0, (height() - titleHeight) / 2, titleWidth, std::min(titleHeight, height()));
    barLeft = titleWidth + kTitleGap;
  }
  bar_->setGeometry(barLeft, 0, std::max(0, width() - barLeft), height());
}

bool TitledToolHeader::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && event->type() == QEvent::MouseButtonRelease && action_) {
    const auto* release = static_cast<QMouseEvent*>(event);
    // A release outside the title's rectangle, as after a press dragged off it, does not run the
    // action. Returning true keeps a handled release from reaching the title.
    if (release->button() == Qt::LeftButton && title_->rect().contains(release->position().toPoint())) {
      action_();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

HeaderTitleText::HeaderTitleText(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
  QFont bold = platform::ui::Theme::of(this).font(1.0);
  bold.setWeight(QFont::Bold);
  setFont(bold);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// An empty text or a width of zero or less gives no lines, and heightForWidth() then still counts
// one.
QStringList HeaderTitleText::shownLines(int width) const {
  QStringList lines;
  if (width <= 0 || text_.isEmpty()) return lines;
  const QFontMetrics metrics(font());
  QTextLayout layout(text_, font());
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // Reached with one line stored, since kMaxLines - 1 is 1. elidedText() leaves the remainder
    // whole when it fits the width.
    if (lines.size() == kMaxLines - 1) {
      // The last line takes the rest of the text, elided.
      lines.push_back(metrics.elidedText(text_.mid(line.textStart()).trimmed(), Qt::ElideRight, width));
      break;
    }
    lines.push_back(text_.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

int HeaderTitleText::heightForWidth(int width) const {
  const QFontMetrics metrics(font());
  return std::max<int>(1, static_cast<int>(shownLines(width).size())) * metrics.lineSpacing();
}

QSize HeaderTitleText::sizeHint() const {
  const QFontMetrics metrics(font());
  // The extra pixel leaves slack for rounding when the text is laid out at its hinted width.
  return {metrics.horizontalAdvance(text_) + 1, metrics.lineSpacing()};
}

void HeaderTitleText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(platform::ui::Theme::of(this).colors().text);
  const QFontMetrics metrics(font());
  int top = 0;
  for (const QString& line : shownLines(width())) {
    painter.drawText(QRect(0, top, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
    top += metrics.lineSpacing();
  }
}

}  // namespace orvane::home
