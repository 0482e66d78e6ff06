/*
 * Provides the rows, headings and chip strips that make up the layers sheet, and registers
 * controls as named anchors with the shell. A toggle row paints itself from the content it was
 * given, and a tap calls back without altering that content. Its size hint and its painting use
 * the same measures and fonts, so they must be changed together.
 */
#include "map/surface/layer_toggle_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>

#include "map/surface/ports.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

constexpr int kIconSize = 20;
constexpr int kGap = 12;
constexpr int kSubtitleGap = 4;
constexpr int kPadding = 10;
constexpr double kRadius = 14;
constexpr double kDimmedOpacity = 0.4;

QFont titleFont(const QWidget* row, bool on) { return Theme::of(row).font(1.0, on ? 600 : 400); }
QFont subtitleFont(const QWidget* row) { return Theme::of(row).font(0.85); }

}  // namespace

// Without a registration port this does nothing, and the activator is dropped. Otherwise the
// anchor lasts as long as the control, whose destruction removes it.
void anchorFeature(QWidget* control, std::string id, std::function<void()> activator) {
  const MapLayersShellPort& port = mapLayersShellPort.get();
  if (!port.registerAnchor) return;
  port.registerAnchor(id, control, std::move(activator));
  // The id is moved here only after registerAnchor() has used it. By the time destroyed is emitted
  // the derived parts of the control are gone, so the pointer serves to identify it. The port is
  // looked up again because it may have changed since.
  QObject::connect(control, &QObject::destroyed, [id = std::move(id), control] {
    if (const auto& unregister = mapLayersShellPort.get().unregisterAnchor) unregister(id, control);
  });
}

LayerToggleRow::LayerToggleRow(Content content, QWidget* parent) : QAbstractButton(parent), content_(std::move(content)) {
  setCursor(content_.blocked ? Qt::ArrowCursor : Qt::PointingHandCursor);
  setText(content_.title);
  setCheckable(false);
  if (content_.anchorId) setObjectName(QString::fromStdString(*content_.anchorId));
  connect(this, &QAbstractButton::clicked, this, [this] {
    // A blocked row is not disabled in Qt's sense: it still receives clicks, and this test
    // discards them.
    if (!content_.blocked && content_.onTap) content_.onTap();
  });
  if (content_.anchorId) anchorFeature(this, *content_.anchorId, content_.onTap);
}

QSize LayerToggleRow::sizeHint() const {
  const int title = QFontMetrics(titleFont(this, content_.on)).horizontalAdvance(content_.title);
  const int subtitle =
      content_.subtitle ? kSubtitleGap + QFontMetrics(subtitleFont(this)).horizontalAdvance(*content_.subtitle) : 0;
  const int height = std::max(kIconSize, QFontMetrics(titleFont(this, content_.on)).height());
  // A title of 80 px and a subtitle of 40 px give 10 + 20 + 12 + 80 + 4 + 40 + 10 + 2 = 178 px.
  // Without a subtitle its gap goes too, leaving 134.
  return {kPadding + kIconSize + kGap + title + subtitle + kPadding + 2, height + 2 * kPadding};
}

void LayerToggleRow::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Set before any drawing so that highlight, icon and text fade alike. Dimming affects the look
  // alone; blocking is a separate flag.
  if (content_.dimmed) painter.setOpacity(kDimmedOpacity);
  if (underMouse() && !content_.blocked) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(path, colors.accentSoft);
  }
  const QRect icon(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
  painter.setFont(platform::ui::materialIconFont(kIconSize));
  painter.setPen(content_.on ? colors.accent : colors.dimText);
  painter.drawText(icon, Qt::AlignCenter,
                   platform::ui::materialIcon(content_.on ? "check_circle" : "radio_button_unchecked"));
  // QRect::right() is the last pixel inside the rectangle, hence the extra 1: 29 + 1 + 12 puts the
  // title at x = 42.
  int x = icon.right() + 1 + kGap;
  painter.setFont(titleFont(this, content_.on));
  painter.setPen(content_.on ? colors.accent : colors.text);
  const int titleWidth = QFontMetrics(painter.font()).horizontalAdvance(content_.title);
  painter.drawText(QRect(x, 0, titleWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, content_.title);
  if (content_.subtitle) {
    // The subtitle follows the measured title: with a title of 80 px it starts at 42 + 80 + 4 =
    // 126 and may use the rest of the row.
    x += titleWidth + kSubtitleGap;
    painter.setFont(subtitleFont(this));
    painter.setPen(colors.dimText);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, *content_.subtitle);
  }
}

QWidget* layerSectionHeader(const QString& title, QWidget* trailing, QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(20, 14, 20, 4);
  row->setSpacing(6);
  auto* label = new QLabel(title.toUpper(), header);
  label->setObjectName("layer_section_title");
  label->setFont(Theme::of(header).font(0.85, 500));
  label->setStyleSheet(QStringLiteral("color: %1").arg(Theme::of(header).colors().dimText.name()));
  row->addWidget(label);
  if (trailing != nullptr) row->addWidget(trailing);
  // The stretch takes the spare width, which keeps the title and its trailing control together on
  // the left.
  row->addStretch(1);
  return header;
}

QWidget* layerChipStrip(const std::vector<QWidget*>& rows, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName("layer_chip_strip");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The line fills the viewport when the chips are few, while a longer line keeps its minimum
  // width and extends beyond the visible part.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  auto* line = new QWidget(scroll);
  line->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(20, 4, 20, 4);
  layout->setSpacing(8);
  int height = 0;
  for (QWidget* row : rows) {
    layout->addWidget(row);
    height = std::max(height, row->sizeHint().height());
  }
  layout->addStretch(1);
  scroll->setWidget(line);
  // Repeated because QScrollArea::setWidget() turns background filling on, which would hide the
  // sheet behind the strip.
  line->setAutoFillBackground(false);
  // The 8 px are the layout's top and bottom margins of 4 each: chips 32 px high give a strip of
  // 40. An empty list leaves just the 8.
  scroll->setFixedHeight(height + 8);
  return scroll;
}

}  // namespace orvane::map
