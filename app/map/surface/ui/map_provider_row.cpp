/*
 * Builds the row in which the user picks the map engine, and draws the labels it is made of.
 * buildMapProvidersSection reads the current choice and the region, turns them into options and
 * makes one segment per option; a tap hands that segment's provider to selectBaseMapSource. A
 * segment's selection is fixed when it is constructed, so a new choice becomes visible through a
 * rebuilt row. The provider shown last outlives the row in a function-local static, which lets the
 * new segments start their fade from the old state.
 */
#include "map/surface/ui/map_provider_row.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_region_context.h"
#include "map/surface/layer_toggle_row.h"
#include "map/surface/ui/layers_sheet_sections.h"
#include "platform/ui/animation.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;
using namespace std::chrono_literals;

constexpr int kMaxLabelWidth = 120;
constexpr int kPaddingX = 14;
constexpr int kPaddingY = 8;
constexpr double kRadius = 12;

QString viviz(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

QFont segmentFont(const QWidget* segment, bool selected) {
  return Theme::of(segment).font(0.95, selected ? 700 : 400);
}

// The provider the row showed selected last, so that the rebuilt row fades
// from it to the new one.
std::optional<HomeMapProvider>& lastShownProvider() {
  // Empty until the first row is built, and shared by all rows built in the process, whatever
  // their parent.
  static std::optional<HomeMapProvider> provider;
  return provider;
}

}  // namespace

std::vector<MapProviderOption> buildMapProviderOptions(const QWidget* messages, HomeMapProvider current,
                                                       bool koreaContext) {
  std::vector<MapProviderOption> options{
      {viviz(messages, "hmprefs_provider_raster"), HomeMapProvider::raster},
      {viviz(messages, "text_google"), HomeMapProvider::google},
  };
  // The current provider stays in the list even outside the Korea context; without it the row
  // would show no selected segment.
  if (current == HomeMapProvider::kakao || koreaContext) {
    options.push_back({viviz(messages, "korea_map_kakao"), HomeMapProvider::kakao});
  }
  options.push_back({QStringLiteral("Windy"), HomeMapProvider::windy});
  return options;
}

MapProviderSegment::MapProviderSegment(QString label, bool selected, bool wasSelected, std::function<void()> onTap,
                                       QWidget* parent)
    : QAbstractButton(parent),
      selected_(selected),
      onTap_(std::move(onTap)),
      tint_(std::make_unique<platform::ui::Animation>(
          platform::ui::Motion{.duration = 160ms, .curve = platform::ui::curves::easeInOut})) {
  setText(std::move(label));
  setToolTip(text());
  setCursor(Qt::PointingHandCursor);
  // The tint starts at the old state and then runs towards the new one. After a change from Google
  // to Windy, the Google segment starts at 1 and fades to 0 while the Windy segment starts at 0
  // and rises to 1. A segment whose state did not change starts at its target value.
  tint_->setValue(wasSelected ? 1 : 0);
  tintListener_ = tint_->addListener([this] { update(); });
  if (selected) {
    tint_->forward();
  } else {
    tint_->reverse();
  }
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
}

MapProviderSegment::~MapProviderSegment() = default;

double MapProviderSegment::tint() const { return tint_->value(); }

QStringList MapProviderSegment::drawnLines(int width) const {
  const QFont font = segmentFont(this, selected_);
  const QFontMetrics metrics(font);
  QTextLayout layout(text(), font);
  layout.beginLayout();
  QStringList lines;
  // The text layout finds the break positions for the given width, and the strings are then cut
  // from the full label. The loop ends early when the text runs out, so an empty or short label
  // gives fewer than two lines.
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const QString part = text().mid(line.textStart(), line.textLength()).trimmed();
    // This takes everything from the start of the second line, not just what fits on it, so that
    // the ellipsis stands for the whole remainder.
    if (lines.size() == 1) {
      // The second line takes the rest, cut with an ellipsis when it is longer.
      lines << metrics.elidedText(text().mid(line.textStart()).trimmed(), Qt::ElideRight, width);
      break;
    }
    lines << part;
  }
  layout.endLayout();
  return lines;
}

QSize MapProviderSegment::sizeHint() const {
  // The width is measured in bold whether or not the segment is selected, so selecting it does not
  // change its width. A label 200 pixels wide is capped at 120 and gives a hint of 120 + 28 + 2 =
  // 150 pixels; a label of 60 gives 90.
  const QFontMetrics metrics(segmentFont(this, true));
  const int natural = metrics.horizontalAdvance(text());
  const int width = std::min(natural, kMaxLabelWidth);
  const int lines = static_cast<int>(drawnLines(width).size());
  return {width + 2 * kPaddingX + 2, lines * metrics.lineSpacing() + 2 * kPaddingY};
}

void MapProviderSegment::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double t = tint();
  if (t > 0) {
    QColor fill = colors.accentSoft;
    // The theme colour may have an alpha of its own, so the tint scales it instead of replacing
    // it. The font and the ink follow the selection at once; just the background fades.
    fill.setAlphaF(fill.alphaF() * t);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(path, fill);
  }
  const QFont font = segmentFont(this, selected_);
  painter.setFont(font);
  const QColor ink = selected_ ? colors.accent : colors.text;
  painter.setPen(ink);
  const int width = this->width() - 2 * kPaddingX;
  const QStringList lines = drawnLines(width);
  const int lineHeight = QFontMetrics(font).lineSpacing();
  // Centres the block of lines vertically: with a height of 56 and two lines of 20, the first
  // starts at 8.
  int y = (height() - lineHeight * static_cast<int>(lines.size())) / 2;
  for (const QString& line : lines) {
    painter.drawText(QRect(kPaddingX, y, width, lineHeight), Qt::AlignCenter, line);
    y += lineHeight;
  }
}

QWidget* buildMapProvidersSection(QWidget* parent) {
  auto* section = new QWidget(parent);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  section->setObjectName("map_layers.providers");
  anchorFeature(section, "map_layers.providers");
  const HomeMapProvider current = homeMapProviderChoice().value();
  const bool korea = koreaContextNow(common::appMessagesOf(parent)->localeName());
  // Reads the old provider and stores the new one in one step, so the next build compares with
  // this one.
  const std::optional<HomeMapProvider> previous = std::exchange(lastShownProvider(), current);
  std::vector<QWidget*> segments;
  for (const MapProviderOption& option : buildMapProviderOptions(parent, current, korea)) {
    const HomeMapProvider provider = option.provider;
    // On the first build there is no previous provider, so the current one stands in for it and
    // the row appears without a fade.
    auto* segment = new MapProviderSegment(option.label, provider == current, previous.value_or(current) == provider,
                                           [provider] { selectBaseMapSource(provider); }, section);
    segment->setObjectName(QString::fromLatin1(homeMapProviderName(provider)));
    segments.push_back(segment);
  }
  layout->addWidget(layerChipStrip(segments, section));
  return section;
}

}  // namespace orvane::map
