/*
 * Paints one search hit as a clickable row: a picture on the left, and a title with an optional
 * breadcrumb beside it. The button base class supplies the pressed state and the click signal,
 * while this code adds a hover flag and does all the drawing. The result is held by value and has
 * no setter, so a row shows the same hit for its whole life.
 */
#include "home/locator/ui/feature_result_row.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr double kPadding = 16;
constexpr double kGap = 14;

// The font's name for a glyph named with its style ("map_outlined",
// "apps_rounded"): the name itself when the font has it, else without the
// style suffix (the font draws one style); the generic "apps" glyph for a
// name the font lacks.
std::string glyphName(std::string_view name) {
  if (platform::ui::materialIconCodepoint(name)) return std::string(name);
  // Tried only after the full name has failed: "apps_rounded" is then looked up as "apps". A name
  // without one of these endings goes straight to the generic glyph.
  for (std::string_view suffix : {"_outlined", "_rounded", "_sharp"}) {
    if (!name.ends_with(suffix)) continue;
    const std::string_view plain = name.substr(0, name.size() - suffix.size());
    if (platform::ui::materialIconCodepoint(plain)) return std::string(plain);
  }
  return "apps";
}

// A badge text at most two lines, bold, shrunk until it fits the box.
void paintBadge(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour) {
  QFont font = painter.font();
  font.setWeight(QFont::ExtraBold);
  double size = 13;
  font.setPixelSize(static_cast<int>(size));
  QRectF needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  // Shrinks in whole pixels from 13 and gives up at 6, where the text is drawn whether it fits or
  // not. Width and height are both tested because a long word overflows sideways while wrapped
  // lines overflow downwards.
  while (size > 6 && (needed.width() > box.width() || needed.height() > box.height())) {
    size -= 1;
    font.setPixelSize(static_cast<int>(size));
    needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  }
  // The caller goes on painting with the same painter, so font and pen are restored.
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  painter.restore();
}

}  // namespace

// Unlike the overload for a catalogue entry, this one draws something in every case and so has
// nothing to return; the row can reserve the picture's space without asking first.
void paintFeaturePicture(QPainter& painter, const QRectF& box, const FeatureSearchResult& result,
                         const QColor& colour) {
  if (result.iconBuilder) {
    painter.save();
    // The builder draws from the origin at the given edge length, so the box's corner is made the
    // origin while it runs.
    painter.translate(box.topLeft());
    result.iconBuilder(painter, colour, box.width());
    painter.restore();
  } else if (result.icon) {
    platform::ui::paintMaterialIcon(painter, box, glyphName(*result.icon), colour, box.width());
  } else if (result.badgeText) {
    paintBadge(painter, box, QString::fromStdString(*result.badgeText), colour);
  } else {
    platform::ui::paintMaterialIcon(painter, box, "apps", colour, box.width());
  }
}

FeatureResultRow::FeatureResultRow(FeatureSearchResult result, QWidget* parent)
    : QAbstractButton(parent), result_(std::move(result)) {
  // Read from the member, as the parameter has been moved from. The hit's entry must not be null.
  setObjectName(QString::fromStdString("featureResult." + result_.hit.entry->id));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QString::fromStdString(result_.title));
  platform::ui::Theme::repaintOnChange(this);
}

QSize FeatureResultRow::sizeHint() const { return QSize(320, kHeight); }

void FeatureResultRow::enterEvent(QEnterEvent* event) {
  // The flag only takes effect in paintEvent, so each change of it needs the update() that
  // follows.
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FeatureResultRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void FeatureResultRow::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A press from the keyboard sets isDown() without the pointer being over the row, so both states
  // are tested.
  if (hovered_ || isDown()) painter.fillRect(rect(), colours.accentSoft);

  const QRectF picture(kPadding, (height() - kPicture) / 2.0, kPicture, kPicture);
  paintFeaturePicture(painter, picture, result_, colours.accent);

  // QRectF::right() is left plus width, here 16 + 24 = 40, so the text starts at 54. A row 320
  // wide leaves 320 - 54 - 16 = 250 for it.
  const double textLeft = picture.right() + kGap;
  const double textWidth = std::max(0.0, width() - textLeft - kPadding);
  const QFont titleFont = theme.font(1.0, 600);
  const QFont crumbFont = theme.font(0.85);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF crumbMetrics(crumbFont);
  const bool hasCrumb = !result_.breadcrumb.empty();
  // Title and breadcrumb are centred as one block. With line heights of 20 and 15 the block is 37
  // high and starts at 9.5 in a row of 56; a title alone starts at 18.
  const double blockHeight = titleMetrics.height() + (hasCrumb ? crumbMetrics.height() + 2 : 0);
  double top = (height() - blockHeight) / 2.0;

  painter.setFont(titleFont);
  painter.setPen(colours.text);
  const QString title = titleMetrics.elidedText(QString::fromStdString(result_.title), Qt::ElideRight, textWidth);
  painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
  // Without a breadcrumb the title was already centred by itself, and there is no second line to
  // place.
  if (!hasCrumb) return;
  top += titleMetrics.height() + 2;
  painter.setFont(crumbFont);
  painter.setPen(colours.dimText);
  const QString crumb =
      crumbMetrics.elidedText(QString::fromStdString(result_.breadcrumb), Qt::ElideRight, textWidth);
  painter.drawText(QRectF(textLeft, top, textWidth, crumbMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, crumb);
}

}  // namespace orvane::home
