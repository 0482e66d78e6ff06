/*
 * Draws the recording display's text blocks and buttons straight with QPainter; the one child
 * widget is the status line inside the sampling row. Setters store the new content and schedule a
 * repaint, and the paint handlers work out fonts, line breaks and positions afresh from what is
 * stored. The texts that can wrap are measured and painted through the same font helpers and the
 * same two-line limit, so the height reported to a layout fits what is drawn. The sampling row
 * places its status line by hand, both on new content and on a resize.
 */
#include "user_data/tracks/recording/ui/recording_display_parts.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "user_data/tracks/recording/ui/recording_style.h"

namespace orvane::user_data {
namespace {

using namespace recording_colors;

// Rounded up, because a box cut to the whole pixel below a fractional font height could clip the
// last line.
int lineHeight(const QFont& font) { return static_cast<int>(std::ceil(QFontMetricsF(font).height())); }

QFont elapsedFont(const QWidget* context) { return recordingFont(context, 56, 800); }

QFont elapsedLabelFont(const QWidget* context) {
  QFont font = recordingFont(context, 12, 600);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  return font;
}

QFont statusFont(const QWidget* context) { return recordingFont(context, 13, 600); }

QFont noticeFont(const QWidget* context) {
  QFont font = recordingFont(context, 11.5, 400);
  font.setUnderline(true);
  return font;
}

// Counts the breaks that elidedLines put into the text: one '\n' means two lines, so twice the
// line height. Empty text has to be caught first, since no breaks would otherwise count as one
// line.
int textHeight(const QFont& font, const QString& text, int width, int lines) {
  if (text.isEmpty()) return 0;
  const QString shown = elidedLines(text, font, width, lines);
  return static_cast<int>(shown.count(QLatin1Char('\n')) + 1) * lineHeight(font);
}

// Takes a pointer to a palette member and reads the current palette at paint time, so a repaint
// after a theme change picks up the new colour.
QColor paletteColour(common::ArgbColor common::ThemePalette::*role) {
  return common::toQColor(common::currentPalette().*role);
}

}  // namespace

ElapsedReadout::ElapsedReadout(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("elapsed_readout"));
}

void ElapsedReadout::setElapsed(QString elapsed, QString label) {
  elapsed_ = std::move(elapsed);
  label_ = std::move(label);
  update();
}

// The 56 px figure and the 8 px gap put the label at y = 64, the offset paintEvent uses; change
// them together.
QSize ElapsedReadout::sizeHint() const {
  // Line height 1.0: the figure takes its pixel size.
  return {300, 56 + 8 + lineHeight(elapsedLabelFont(this))};
}

void ElapsedReadout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(elapsedFont(this));
  painter.setPen(kNearWhite);
  painter.drawText(QRect(0, 0, width(), 56), Qt::AlignCenter, elapsed_);
  painter.setFont(elapsedLabelFont(this));
  painter.setPen(kGrey);
  painter.drawText(QRect(0, 64, width(), height() - 64), Qt::AlignHCenter | Qt::AlignTop, label_.toUpper());
}

RecordingStatusLine::RecordingStatusLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("recording_status_line"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RecordingStatusLine::setStatus(QString text, QString notice) {
  text_ = std::move(text);
  // Tests the member, because `text` has already been moved from. A notice is dropped when there
  // is no status text, so it can't stand alone.
  notice_ = text_.isEmpty() ? QString() : std::move(notice);
  setVisible(!text_.isEmpty());
  // The height depends on the text, so a layout has to ask for it again.
  updateGeometry();
  update();
}

// Adds up what paintEvent draws: the status text in at most two lines, then 2 px and the notice in
// at most two lines. Both must use the same fonts, gap and line limit, or the notice gets cut off.
int RecordingStatusLine::heightForWidth(int width) const {
  if (text_.isEmpty()) return 0;
  int height = textHeight(statusFont(this), text_, width, 2);
  if (!notice_.isEmpty()) height += 2 + textHeight(noticeFont(this), notice_, width, 2);
  return height;
}

void RecordingStatusLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont font = statusFont(this);
  const int top = textHeight(font, text_, width(), 2);
  painter.setFont(font);
  painter.setPen(paletteColour(&common::ThemePalette::text));
  painter.drawText(QRect(0, 0, width(), top), Qt::AlignLeft | Qt::AlignTop, elidedLines(text_, font, width(), 2));
  if (notice_.isEmpty()) return;
  const QFont notice = noticeFont(this);
  painter.setFont(notice);
  painter.setPen(paletteColour(&common::ThemePalette::sun));
  painter.drawText(QRect(0, top + 2, width(), height() - top - 2), Qt::AlignLeft | Qt::AlignTop,
                   elidedLines(notice_, notice, width(), 2));
}

RecordingSamplingLine::RecordingSamplingLine(QWidget* parent)
    : QWidget(parent), status_(new RecordingStatusLine(this)) {
  setObjectName(QStringLiteral("recording_sampling_line"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RecordingSamplingLine::setContent(QString status, QString notice, QString sampling) {
  status_->setStatus(std::move(status), std::move(notice));
  sampling_ = std::move(sampling);
  // Has to follow setStatus, as the height is that of the new text. It is repeated here because
  // new content need not change the row's own size, and then no resize event would come.
  status_->setGeometry(kTextLeft, 0, std::max(0, width() - kTextLeft), status_->heightForWidth(width() - kTextLeft));
  updateGeometry();
  update();
}

// Decided by the status text and not by visibility, since a Qt child also reports itself invisible
// while one of its ancestors is hidden.
QString RecordingSamplingLine::samplingShown() const { return status_->text().isEmpty() ? sampling_ : QString(); }

// The symbol's column of 22 px comes off first, so a row 300 wide wraps its text at 278. The floor
// of 15 keeps the row open for the symbol when there is no text.
int RecordingSamplingLine::heightForWidth(int width) const {
  const int textWidth = std::max(0, width - kTextLeft);
  if (!status_->text().isEmpty()) return std::max(15, status_->heightForWidth(textWidth));
  return std::max(15, textHeight(statusFont(this), sampling_, textWidth, 2));
}

void RecordingSamplingLine::resizeEvent(QResizeEvent*) {
  status_->setGeometry(kTextLeft, 0, std::max(0, width() - kTextLeft), status_->heightForWidth(width() - kTextLeft));
}

void RecordingSamplingLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintSymbol(painter, QRectF(0, 0, 15, 18), "satellite_alt", 15, kGreyBlue);
  const QString shown = samplingShown();
  // Also taken while a status text is present: the child widget paints that one, and drawing here
  // too would put two texts on top of each other.
  if (shown.isEmpty()) return;
  const QFont font = statusFont(this);
  painter.setFont(font);
  painter.setPen(kGreyBlue);
  painter.drawText(QRect(kTextLeft, 0, width() - kTextLeft, height()), Qt::AlignLeft | Qt::AlignTop,
                   elidedLines(shown, font, width() - kTextLeft, 2));
}

RecordingTileButton::RecordingTileButton(Style style, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), style_(style), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  // The marker tile's layout relies on this height: symbol from 8 to 32, label from 34 to 62.
  setFixedHeight(64);
}

// Keeps the symbol's pointer and not a copy of its characters, so the string must outlive the
// button, as a literal does.
void RecordingTileButton::setContent(const char* symbol, QString label) {
  symbol_ = symbol;
  label_ = std::move(label);
  update();
}

// Qt sends the release to the widget that was pressed, even when the pointer has left it. The test
// on rect() therefore lets the user slide off to cancel.
void RecordingTileButton::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

void RecordingTileButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, 16, 16);
  if (style_ == Style::markerTile) {
    painter.fillPath(path, kTile);
    painter.setPen(QPen(withOpacity(Qt::white, 0.08), 1));
    painter.drawPath(path);
    paintSymbol(painter, QRectF(0, 8, width(), 24), symbol_, 21, kBlue);
    const QFont font = recordingFont(this, 11.5, 600);
    painter.setFont(font);
    painter.setPen(kNearWhite);
    painter.drawText(QRectF(4, 34, width() - 8, height() - 36), Qt::AlignHCenter | Qt::AlignTop,
                     elidedLines(label_, font, width() - 8, 2));
    return;
  }
  // The amber button's shadow sits 10 px down, faint and wide.
  for (int ring = 3; ring >= 1; --ring) {
    QPainterPath shade;
    // Ring 3 is 6 px larger than the box on each side at opacity 0.047, ring 2 is 2 px larger at
    // 0.07, and ring 1 is 2 px smaller at 0.14. Where they overlap they add up, which makes the
    // shade fade outwards.
    const double spread = ring * 4.0;
    shade.addRoundedRect(box.translated(0, 10).adjusted(-spread + 6, -spread + 6, spread - 6, spread - 6), 16 + spread,
                         16 + spread);
    painter.fillPath(shade, withOpacity(kAmber, 0.28 / (ring * 2.0)));
  }
  painter.fillPath(path, kAmber);
  const QFont font = recordingFont(this, 17, 700);
  const double textWidth = QFontMetricsF(font).horizontalAdvance(label_);
  // Centres symbol, gap and label as one group. With a width of 200 and a label of 69, left is 50
  // and the label starts at 81.
  const double left = (width() - 23 - 8 - textWidth) / 2;
  paintSymbol(painter, QRectF(left, 0, 23, height()), symbol_, 23, kInk);
  painter.setFont(font);
  painter.setPen(kInk);
  painter.drawText(QRectF(left + 31, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
}

}  // namespace orvane::user_data
