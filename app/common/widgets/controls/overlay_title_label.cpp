/*
 * Paints a title of one or two parts as a single centred line with a halo. Whether the second part
 * is empty decides both the joined text and the number of drawing steps. The joined text is used
 * for measuring, while painting draws the parts one after another because the separator has its
 * own colour.
 */
#include "common/widgets/controls/overlay_title_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "common/widgets/painters/halo_text.h"

namespace orvane::common::inline widgets {

namespace {
const QString kSeparator = QString::fromUtf8(" · ");
const TextHalo kTitleHalo{QColor(0, 0, 0, 140), 3};
}  // namespace

OverlayTitleLabel::OverlayTitleLabel(QString primary, QString secondary, QColor color, double fontSize,
                                     QWidget* parent)
    : QWidget(parent),
      primary_(std::move(primary)),
      secondary_(std::move(secondary)),
      color_(std::move(color)),
      fontSize_(fontSize) {
  setObjectName("overlayTitleLabel");
  // Clicks on the title go through to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

OverlayTitleLabel* OverlayTitleLabel::fromTitle(const QString& title, QColor color, double fontSize,
                                                QWidget* parent) {
  // value() gives an empty string for an index past the end, so a title of one line gets no
  // secondary part. Lines after the second are ignored: "A\nB\nC" becomes A and B.
  const QStringList lines = title.split('\n');
  return new OverlayTitleLabel(lines.value(0), lines.value(1), std::move(color), fontSize, parent);
}

QColor OverlayTitleLabel::textColor() const {
  // Moves a channel 18 % of its way to 255: 0 becomes 46, 100 becomes 128 and 255 stays. Alpha is
  // left as given.
  const auto toWhite = [](int channel) { return static_cast<int>(std::lround(channel + (255 - channel) * 0.18)); };
  return QColor(toWhite(color_.red()), toWhite(color_.green()), toWhite(color_.blue()), color_.alpha());
}

QString OverlayTitleLabel::text() const { return showsSeparator() ? primary_ + kSeparator + secondary_ : primary_; }

// Hides QWidget::font(), so setFont() on the label has no effect on how it is measured or drawn.
QFont OverlayTitleLabel::font() const {
  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_))));
  font.setWeight(QFont::DemiBold);
  return font;
}

QSize OverlayTitleLabel::sizeHint() const {
  const QFontMetricsF metrics(font());
  // Room for the halo on every side.
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 6,
               static_cast<int>(std::ceil(metrics.height())) + 6);
}

void OverlayTitleLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont f = font();
  const QFontMetricsF metrics(f);
  const double top = (height() - metrics.height()) / 2;
  // Centres the whole line, then x advances part by part. In a width of 100, a line of 60 starts
  // at 20; with a primary part of 30 and a separator of 10, they are followed by the separator at
  // 50 and the secondary part at 60.
  double x = (width() - metrics.horizontalAdvance(text())) / 2;
  const QColor colour = textColor();
  paintTextWithHalo(painter, {x, top}, primary_, f, colour, kTitleHalo);
  if (!showsSeparator()) return;
  x += metrics.horizontalAdvance(primary_);
  paintTextWithHalo(painter, {x, top}, kSeparator, f, QColor::fromRgbF(1, 1, 1, 0.55f), kTitleHalo);
  x += metrics.horizontalAdvance(kSeparator);
  paintTextWithHalo(painter, {x, top}, secondary_, f, colour, kTitleHalo);
}

}  // namespace orvane::common::widgets
