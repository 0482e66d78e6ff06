/*
 * Lays out and paints one row of a feature tree by hand, and draws the picture of a catalogue
 * entry. The constructor fixes the texts, the callbacks and whether there is a button; afterwards
 * only the tooltip can be set from outside. sizeHint, resizeEvent and paintEvent each work out
 * their geometry anew from labelFont and the constants below, so a change to one has to be carried
 * to the others. A mouse release and an outside call both go through tap(), which runs the
 * callback given at construction.
 */
#include "home/locator/ui/feature_index_row_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QString>
#include <string>
#include <string_view>

#include "common/widgets/cards/card_elements.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

// Horizontal layout in logical pixels, from the left: base plus indent, indicator, gap, picture,
// gap, text. At depth 2 the indicator starts at 8 + 2 * 18 = 44, and the text at 72 without a
// picture or at 100 with one.
constexpr double kIndentPerLevel = 18;
constexpr double kIndentBase = 8;
constexpr double kIndicator = 20;
constexpr double kPicture = 20;
constexpr double kGap = 8;
constexpr double kRightPadding = 12;
constexpr int kShowMeEdge = 32;

// The font's name for a glyph named with its style ("map_outlined"): the
// name itself when the font has it, else without the style suffix; the
// generic "apps" glyph for a name the font lacks.
std::string glyphName(std::string_view name) {
  if (platform::ui::materialIconCodepoint(name)) return std::string(name);
  // A name can end with at most one of these, so a single shortened form is tried: "map_outlined"
  // loses nine characters and is looked up as "map".
  for (std::string_view suffix : {"_outlined", "_rounded", "_sharp"}) {
    if (!name.ends_with(suffix)) continue;
    const std::string_view plain = name.substr(0, name.size() - suffix.size());
    if (platform::ui::materialIconCodepoint(plain)) return std::string(plain);
  }
  return "apps";
}

// A badge text, bold, shrunk until it fits the box.
void paintBadge(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour) {
  QFont font = painter.font();
  font.setWeight(QFont::ExtraBold);
  int size = 13;
  font.setPixelSize(size);
  // Measured with the same flags as the drawing below, so that the lines wrap here exactly as they
  // will be painted.
  QRectF needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  // The size goes down one pixel at a time from 13 and stops at 6; a text still too large at 6 is
  // drawn at that size. The metrics are rebuilt on each pass because they belong to the font they
  // were made from.
  while (size > 6 && (needed.width() > box.width() || needed.height() > box.height())) {
    font.setPixelSize(--size);
    needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  }
  // Keeps the badge's font and pen from leaking into what the caller paints next.
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  painter.restore();
}

// Has to name the same three sources as paintFeaturePicture: paintEvent sets aside 28 pixels
// (picture and gap) on this answer, and a source known to only one of the two would leave a hole
// or go undrawn.
bool hasPicture(const FeatureCatalogEntry& entry) {
  return entry.iconBuilder || entry.icon.has_value() || entry.badgeText.has_value();
}

}  // namespace

bool paintFeaturePicture(QPainter& painter, const QRectF& box, const FeatureCatalogEntry& entry,
                         const QColor& colour) {
  if (entry.iconBuilder) {
    // The builder receives no position, only a painter, a colour and an edge length, so the origin
    // is moved to the corner of the box for it and put back afterwards.
    painter.save();
    painter.translate(box.topLeft());
    entry.iconBuilder(painter, colour, box.width());
    painter.restore();
  } else if (entry.icon) {
    platform::ui::paintMaterialIcon(painter, box, glyphName(*entry.icon), colour, box.width());
  } else if (entry.badgeText) {
    paintBadge(painter, box, QString::fromStdString(*entry.badgeText), colour);
  } else {
    return false;
  }
  return true;
}

FeatureIndexRowView::FeatureIndexRowView(FeatureIndexRow row, QString label, QString description, bool hasRoute,
                                         std::function<void()> onTap, std::function<void()> onShowMe,
                                         QWidget* parent)
    : QWidget(parent),
      row_(row),
      label_(std::move(label)),
      description_(std::move(description)),
      onTap_(std::move(onTap)) {
  // The entry is dereferenced here and again at each paint, so a row must be built with one that
  // is not null.
  setObjectName(QString::fromStdString("featureIndexRow." + row_.entry->id));
  setCursor(Qt::PointingHandCursor);
  // Reads the member, since the parameter of the same text has been moved from by now.
  setAccessibleName(label_);
  // Rows keep their height however long the list; the list scrolls.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (hasRoute) {
    // The row is the button's parent and so deletes it. Without a route no button is made and
    // `onShowMe` is dropped.
    auto* button = new common::CompactIconButton("near_me", std::move(onShowMe), QString(), this);
    button->setObjectName(QStringLiteral("featureIndexShowMe"));
    showMe_ = button;
  }
  platform::ui::Theme::repaintOnChange(this);
}

// Does nothing on a row without the button, so a caller can pass the tooltip to rows of both
// kinds.
void FeatureIndexRowView::setShowMeTooltip(const QString& tooltip) {
  if (showMe_) showMe_->setToolTip(tooltip);
}

void FeatureIndexRowView::tap() {
  // Calling an empty std::function throws, hence the test; a row built without a callback ignores
  // taps.
  if (onTap_) onTap_();
}

// The single source of the title font for measuring as well as painting. A leaf at depth 1 falls
// through to the plain body font, as do all deeper rows.
QFont FeatureIndexRowView::labelFont() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  if (row_.depth == 0) return theme.font(1.3, 700);
  if (row_.depth == 1 && !row_.entry->children.empty()) return theme.font(1.15, 600);
  return theme.font(1.0, 400);
}

double FeatureIndexRowView::textLeft() const {
  double left = kIndentBase + kIndentPerLevel * row_.depth + kIndicator + kGap;
  if (row_.depth > 0 && hasPicture(*row_.entry)) left += kPicture + kGap;
  return left;
}

QSize FeatureIndexRowView::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // The description line is counted even when the text is empty, so rows with the same label font
  // get the same height. With line heights of 20 and 14 the row is 20 + 14 + 16 = 50 high; 15 and
  // 12 give 43, which is raised to 44.
  const double height = QFontMetricsF(labelFont()).height() + QFontMetricsF(theme.font(0.85)).height() + 16;
  return QSize(360, static_cast<int>(std::max(height, 44.0)));
}

void FeatureIndexRowView::resizeEvent(QResizeEvent*) {
  if (showMe_) {
    const double labelHeight = QFontMetricsF(labelFont()).height();
    // Centres the button on the title line rather than on the row. The 8 is the `top` of
    // paintEvent and must stay equal to it: a title 20 high puts the button at y = 8 + 10 - 16 =
    // 2, and in a row 360 wide at x = 316.
    showMe_->setGeometry(width() - static_cast<int>(kRightPadding) - kShowMeEdge,
                         static_cast<int>(8 + labelHeight / 2 - kShowMeEdge / 2.0), kShowMeEdge, kShowMeEdge);
  }
}

void FeatureIndexRowView::mouseReleaseEvent(QMouseEvent* event) {
  // The position is tested because a release can arrive after the pointer was dragged off the row;
  // letting go outside cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void FeatureIndexRowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colours = theme.colors();
  const QFont titleFont = labelFont();
  const double titleHeight = QFontMetricsF(titleFont).height();
  const double top = 8;
  const double lineCentre = top + titleHeight / 2;
  double x = kIndentBase + kIndentPerLevel * row_.depth;
  const FeatureCatalogEntry& entry = *row_.entry;

  const QRectF indicator(x, lineCentre - kIndicator / 2, kIndicator, kIndicator);
  // A leaf that has a picture gets no mark here, yet the width of the column is still skipped
  // below, so whatever follows starts at the same x for all rows of one depth.
  if (!entry.children.empty()) {
    platform::ui::paintMaterialIcon(painter, indicator, row_.expanded ? "expand_more" : "chevron_left",
                                    colours.dimText, kIndicator);
  } else if (!entry.iconBuilder && !entry.icon && !entry.badgeText) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.dimText);
    painter.drawEllipse(indicator.center(), 2.5, 2.5);
  }
  x += kIndicator + kGap;
  if (row_.depth > 0 && hasPicture(entry)) {
    paintFeaturePicture(painter, QRectF(x, lineCentre - kPicture / 2, kPicture, kPicture), entry, colours.accent);
    x += kPicture + kGap;
  }
  // Only the title gives way to the button: in a row 360 wide it ends at 308 with the button and
  // at 348 without.
  const double right = width() - kRightPadding - (showMe_ ? kShowMeEdge + kGap : 0);
  painter.setFont(titleFont);
  painter.setPen(colours.text);
  // A deep indent in a narrow row can put x beyond the right limit; the width then becomes zero
  // instead of negative.
  const QRectF titleBox(x, top, std::max(0.0, right - x), titleHeight);
  painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(titleFont).elidedText(label_, Qt::ElideRight, titleBox.width()));
  if (!description_.isEmpty()) {
    const QFont small = theme.font(0.85);
    painter.setFont(small);
    painter.setPen(colours.dimText);
    const QRectF descriptionBox(x, top + titleHeight + 2, std::max(0.0, width() - kRightPadding - x),
                                QFontMetricsF(small).height());
    painter.drawText(descriptionBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(small).elidedText(description_, Qt::ElideRight, descriptionBox.width()));
  }
}

}  // namespace orvane::home
