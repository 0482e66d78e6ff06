#include "common/widgets/cards/chart_legend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

constexpr double kLineWidth = 18;
constexpr double kLineThickness = 3;
constexpr double kGap = 6;
constexpr double kLabelScale = 0.8;
constexpr double kDotDiameters[] = {2, 4, 6, 8, 6, 4, 2};
constexpr double kDotGap = 2;

double dotsWidth() {
  double w = 0;
  for (const double d : kDotDiameters) w += d + kDotGap;
  return w;
}

}  // namespace

ChartLegendEntry::ChartLegendEntry(QColor colour, QString label, bool trackShape, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), label_(std::move(label)), trackShape_(trackShape) {
  platform::ui::Theme::repaintOnChange(this);
}

void ChartLegendEntry::setColour(QColor colour) {
  if (colour == colour_) return;
  colour_ = std::move(colour);
  update();
}

QFont ChartLegendEntry::labelFont() const { return platform::ui::Theme::of(this).font(kLabelScale); }

double ChartLegendEntry::swatchWidth() const { return kLineWidth + kGap + (trackShape_ ? dotsWidth() + kGap : 0); }

QSize ChartLegendEntry::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  return {static_cast<int>(std::ceil(swatchWidth() + metrics.horizontalAdvance(label_))),
          static_cast<int>(std::ceil(std::max(metrics.height(), 8.0)))};
}

void ChartLegendEntry::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double mid = height() / 2.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawRoundedRect(QRectF(0, mid - kLineThickness / 2, kLineWidth, kLineThickness), kLineThickness / 2,
                          kLineThickness / 2);
  double x = kLineWidth + kGap;
  if (trackShape_) {
    for (const double d : kDotDiameters) {
      painter.drawEllipse(QPointF(x + d / 2, mid), d / 2, d / 2);
      x += d + kDotGap;
    }
    x += kGap;
  }
  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(platform::ui::Theme::of(this).colors().dimText);
  painter.drawText(QPointF(x, mid - metrics.height() / 2 + metrics.ascent()), label_);
}

ChartLegend::ChartLegend(std::vector<ChartLegendEntry*> entries, QWidget* parent, ChartLegendSpacing spacing)
    : QWidget(parent), entries_(std::move(entries)), spacing_(spacing) {
  for (ChartLegendEntry* entry : entries_) entry->setParent(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int ChartLegend::place(int width, bool move) const {
  // Entries go into lines greedily; each line is then centred.
  std::vector<std::vector<ChartLegendEntry*>> lines(1);
  int lineWidth = 0;
  for (ChartLegendEntry* entry : entries_) {
    const int w = entry->sizeHint().width();
    if (!lines.back().empty() && lineWidth + spacing_.entries + w > width) {
      lines.emplace_back();
      lineWidth = 0;
    }
    lineWidth += (lines.back().empty() ? 0 : spacing_.entries) + w;
    lines.back().push_back(entry);
  }
  int y = 0;
  for (const auto& line : lines) {
    int total = 0;
    int height = 0;
    for (const ChartLegendEntry* entry : line) {
      total += (total == 0 ? 0 : spacing_.entries) + entry->sizeHint().width();
      height = std::max(height, entry->sizeHint().height());
    }
    int x = spacing_.centred ? std::max(0, (width - total) / 2) : 0;
    for (ChartLegendEntry* entry : line) {
      const QSize hint = entry->sizeHint();
      if (move) entry->setGeometry(x, y + (height - hint.height()) / 2, hint.width(), hint.height());
      x += hint.width() + spacing_.entries;
    }
    y += height + spacing_.lines;
  }
  return std::max(0, y - spacing_.lines);
}

int ChartLegend::heightForWidth(int width) const { return place(width, false); }

QSize ChartLegend::sizeHint() const {
  int width = 0;
  for (const ChartLegendEntry* entry : entries_) width += (width == 0 ? 0 : spacing_.entries) + entry->sizeHint().width();
  return {width, heightForWidth(width)};
}

QSize ChartLegend::minimumSizeHint() const { return {0, heightForWidth(width() > 0 ? width() : sizeHint().width())}; }

void ChartLegend::setLabels(const std::vector<QString>& labels) {
  bool changed = false;
  for (std::size_t i = 0; i < labels.size() && i < entries_.size(); ++i) {
    if (entries_[i]->label_ == labels[i]) continue;
    entries_[i]->label_ = labels[i];
    entries_[i]->update();
    changed = true;
  }
  if (!changed) return;
  // New labels change the lines.
  place(width(), true);
  updateGeometry();
}

void ChartLegend::resizeEvent(QResizeEvent*) { place(width(), true); }

}  // namespace orvane::common::widgets
