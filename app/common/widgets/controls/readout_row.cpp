#include "common/widgets/controls/readout_row.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

#include "common/sky/core/bortle_class.h"

namespace orvane::common::inline widgets {

namespace {

QFont readoutFont(double size, bool caption) {
  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(QFont::Bold);
  if (caption) font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  return font;
}

// One readout: the value line (and its trailing view) over the caption, both
// centred horizontally.
class ReadoutColumn : public QWidget {
 public:
  ReadoutColumn(Readout readout, QColor rowColor, double valueSize, double captionSize, QWidget* parent)
      : QWidget(parent),
        readout_(std::move(readout)),
        rowColor_(std::move(rowColor)),
        valueFont_(readoutFont(valueSize, false)),
        captionFont_(readoutFont(captionSize, true)) {
    setObjectName("readoutColumn");
    if (readout_.trailing) readout_.trailing->setParent(this);
    setFixedSize(sizeHint());
    placeTrailing();
  }

  QSize sizeHint() const override {
    const QSizeF value = valueLineSize();
    const QFontMetricsF caption(captionFont_);
    const double width = std::max(value.width(), caption.horizontalAdvance(readout_.caption));
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(value.height() + caption.height())));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor valueColour = readout_.valueColor.value_or(rowColor_);
    const QSizeF line = valueLineSize();
    const double left = (width() - line.width()) / 2;
    paintTextWithHalo(painter, {left, 0}, readout_.value, valueFont_, valueColour, readoutHalo(valueColour));
    QColor captionColour = rowColor_;
    captionColour.setAlphaF(rowColor_.alphaF() * 0.7f);
    const QFontMetricsF caption(captionFont_);
    const double captionLeft = (width() - caption.horizontalAdvance(readout_.caption)) / 2;
    paintTextWithHalo(painter, {captionLeft, line.height()}, readout_.caption, captionFont_, captionColour,
                      readoutHalo(rowColor_));
  }

 private:
  QSizeF valueLineSize() const {
    const QFontMetricsF value(valueFont_);
    double width = value.horizontalAdvance(readout_.value);
    double height = value.height();
    if (readout_.trailing) {
      const QSize trailing = readout_.trailing->sizeHint().expandedTo(readout_.trailing->minimumSize());
      width += ReadoutRow::kTrailingGap + trailing.width();
      height = std::max(height, static_cast<double>(trailing.height()));
    }
    return {width, height};
  }

  void placeTrailing() {
    if (!readout_.trailing) return;
    const QSizeF line = valueLineSize();
    const QSize trailing = readout_.trailing->sizeHint().expandedTo(readout_.trailing->minimumSize());
    const double left = (width() - line.width()) / 2 + QFontMetricsF(valueFont_).horizontalAdvance(readout_.value) +
                        ReadoutRow::kTrailingGap;
    readout_.trailing->setGeometry(static_cast<int>(std::lround(left)),
                                   static_cast<int>(std::lround((line.height() - trailing.height()) / 2)),
                                   trailing.width(), trailing.height());
  }

  Readout readout_;
  QColor rowColor_;
  QFont valueFont_;
  QFont captionFont_;
};

}  // namespace

TextHalo readoutHalo(const QColor& color) {
  const bool light = sky::relativeLuminance(color.rgba()) >= 0.5;
  return {light ? QColor(0, 0, 0, 138) : QColor(255, 255, 255, 179), 4};
}

ReadoutRow::ReadoutRow(std::vector<Readout> readouts, QColor color, double valueSize, double captionSize,
                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("readoutRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  for (Readout& readout : readouts) {
    auto* column = new ReadoutColumn(std::move(readout), color, valueSize, captionSize, this);
    columns_.push_back(column);
    row->addWidget(column, 0, Qt::AlignVCenter);
  }
}

}  // namespace orvane::common::widgets
