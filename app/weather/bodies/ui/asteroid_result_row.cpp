/*
 * Shows one asteroid as a tappable row with a picture, two lines of text and a chevron, and builds
 * its grid of details only while the row is open. Taps change no state here: the row and the
 * chevron just call the callbacks they were given, and setExpanded on the row is what opens or
 * closes it. That one call keeps the chevron, the detail panel, the box around it and the fade in
 * step. The name, class and number helpers are plain functions, so other views can print the same
 * texts.
 */
#include "weather/bodies/ui/asteroid_result_row.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_panels.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/opacity_fade.h"
#include "platform/ui/theme.h"
#include "weather/bodies/core/small_body_labels.h"
#include "weather/bodies/core/small_body_thumbnails.h"
#include "weather/bodies/ports.h"
#include "weather/bodies/small_body_horizontal.h"

namespace orvane::weather {
namespace {

using common::ThemedText;
using common::ThemedTextStyle;

QColor dimColour(const platform::ui::ThemeColors& colors) { return colors.dimText; }

// Builds a small dim label over a bold value. The box is owned by the given parent, but the caller
// still has to place it in a layout.
QWidget* cell(const QString& label, const QString& value, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName("asteroidDetailCell");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* labelText = new ThemedText(label, {.sizeFactor = 0.72, .color = dimColour}, box);
  labelText->setObjectName("asteroidDetailLabel");
  column->addWidget(labelText);
  auto* valueText = new ThemedText(value, {.weight = 700}, box);
  valueText->setObjectName("asteroidDetailValue");
  column->addWidget(valueText);
  return box;
}

}  // namespace

// Keeps trailing zeros, so 2.5 with three decimals gives "2.500", and uses a decimal point
// whatever the user's language is.
QString fixedText(double value, int decimals) { return QString::number(value, 'f', decimals); }

// A body without a name gets its short label. Otherwise the id and the lower-cased name form the
// lookup key: id 1 with the name Ceres asks for "asteroid_1_ceres" and, untranslated, gives "(1)
// Ceres".
QString smallBodyDisplayName(const QWidget* view, const SmallBodyElements& elements) {
  if (!elements.name) return QString::fromStdString(smallBodyShortLabel(elements));
  std::string lowerName = *elements.name;
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold in non-ASCII text.
  std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const BodiesSkyNamesPort& names = bodiesSkyNamesPort.get();
  // The port's function may be unset; the name then appears as the catalogue spells it.
  const std::string name = names.localizedSkyName
                               ? names.localizedSkyName(view, "asteroid_" + elements.id + "_" + lowerName, *elements.name)
                               : *elements.name;
  return QString::fromStdString("(" + elements.id + ") " + name);
}

// Prefers the translated message and falls back to the English label when the code has no key or
// the lookup throws out_of_range. Other exceptions pass through to the caller.
QString orbitClassLabel(const QWidget* view, const std::string& code) {
  const std::string key = orbitClassMessageKey(code);
  if (!key.empty()) {
    try {
      return common::viewMessage(view, key);
    } catch (const std::out_of_range&) {
      // A catalogue without the key: the English label below.
    }
  }
  return QString::fromStdString(orbitClassEnglishLabel(code));
}

// The values are read from the row once, so a new position needs a new panel. Cells are gathered
// in a list before they are placed, so an absent optional value leaves no hole in the grid.
AsteroidDetailPanel::AsteroidDetailPanel(const SmallBodyRow& row, QWidget* parent) : QWidget(parent) {
  setObjectName("asteroidDetailPanel");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 10, 12, 10);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(10);
  const SmallBodyElements& body = row.elements;
  const SmallBodyPosition& p = row.position;
  std::vector<std::pair<QString, QString>> cells = {
      {common::viewMessage(this, "text_ra"), QString::fromStdString(formatRightAscensionHms(p.rightAscension))},
      {common::viewMessage(this, "text_dec"), QString::fromStdString(formatDeclinationDms(p.declination))},
  };
  // Without horizontal angles this cell is left out and the later ones move up one place.
  if (const auto horizontal = smallBodyHorizontal(p)) {
    cells.emplace_back(common::viewMessage(this, "deep_sky_alt_az"),
                       fixedText(horizontal->altitude, 1) + "° / " + fixedText(horizontal->azimuth, 1) + "°");
  }
  cells.emplace_back(common::viewMessage(this, "text_magnitude"), fixedText(p.magnitude, 1));
  cells.emplace_back(common::viewMessage(this, "text_elongation"), fixedText(p.elongation, 0) + "°");
  cells.emplace_back(common::viewMessage(this, "asteroid_viviz_distance"), fixedText(p.delta, 3) + " AU");
  cells.emplace_back(common::viewMessage(this, "asteroid_sun_distance"), fixedText(p.r, 3) + " AU");
  cells.emplace_back(common::viewMessage(this, "asteroid_orbit_class"), orbitClassLabel(this, body.classCode));
  // The number goes in as a named argument, already rounded to two decimals, so the message
  // decides the words around it.
  cells.emplace_back(common::viewMessage(this, "text_period"),
                     common::viewMessage(this, "comet_period_value",
                                         {{"period", fixedText(orbitalPeriodYears(body), 2).toStdString()}}));
  cells.emplace_back(common::viewMessage(this, "asteroid_absolute_magnitude"), fixedText(body.absoluteMagnitude, 2));
  if (body.diameter) {
    cells.emplace_back(common::viewMessage(this, "asteroid_diameter"), fixedText(*body.diameter, 1) + " km");
  }
  if (body.name && body.provisionalDesignation) {
    cells.emplace_back(common::viewMessage(this, "asteroid_designation"),
                       QString::fromStdString(*body.provisionalDesignation));
  }
  constexpr int kColumns = 3;
  // Fills row by row: index 4 lands in row 1, column 1. The nine fixed cells and up to three
  // optional ones take three or four rows.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    grid->addWidget(cell(cells[i].first, cells[i].second, this), static_cast<int>(i) / kColumns,
                    static_cast<int>(i) % kColumns);
  }
}

void AsteroidDetailPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole border inside
  // the widget; without it the outer half would be cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// Loads and scales the picture once, so painting only has to draw it. If there is no path or the
// image fails to load, image_ stays null and paintEvent draws the icon.
AsteroidThumbnail::AsteroidThumbnail(const SmallBodyElements& elements, QWidget* parent)
    : QWidget(parent), nearEarth_(isNearVivizClass(elements.classCode)) {
  setObjectName("asteroidThumbnail");
  setFixedSize(48, 48);
  if (const auto path = smallBodyThumbnailPath(elements.id)) {
    QImage image(":/" + QString::fromStdString(*path));
    if (!image.isNull()) {
      if (const auto crop = smallBodyThumbnailCrop(elements.id)) {
        // A QRect made from two points includes both corners, so left 10 and right 19 give a width
        // of 10. The crop must come before the scaling because its bounds are in source pixels.
        image = image.copy(QRect(QPoint(crop->paddedLeft, crop->paddedTop), QPoint(crop->paddedRight, crop->paddedBottom)));
        if (crop->atlas) image = image.convertToFormat(QImage::Format_Grayscale8);
      }
      // The longer side becomes 48 and the other follows: a 96 by 48 picture ends up 48 by 24.
      image_ = image.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
  }
}

void AsteroidThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (image_.isNull()) {
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "scatter_plot",
                                    nearEarth_ ? colors.statusCaution : colors.accent, 30);
    return;
  }
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 8, 8);
  // The clip is set before the fill and the image so that both get the rounded corners.
  painter.setClipPath(clip);
  painter.fillRect(rect(), Qt::black);
  // Centres a picture that is not square: one 24 high starts 12 down, with black bands above and
  // below.
  painter.drawImage(QPointF((width() - image_.width()) / 2.0, (height() - image_.height()) / 2.0), image_);
}

AsteroidExpandButton::AsteroidExpandButton(bool expanded, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent),
      expanded_(expanded),
      onPressed_(std::move(onPressed)),
      turn_(platform::ui::Motion{kTurnDuration, platform::ui::curves::linear}) {
  setObjectName("asteroidExpandButton");
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  setToolTip(common::viewMessage(this, expanded ? "text_hide_details" : "action_show_details"));
  // Starts at the end position for the given state, so a button created expanded shows its chevron
  // already turned.
  turn_.setValue(expanded ? 1.0 : 0.0);
  turnListener_ = turn_.addListener([this] { update(); });
}

// Asking for the current state returns early, so the turn is not started again.
void AsteroidExpandButton::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  expanded ? turn_.forward() : turn_.reverse();
  setToolTip(common::viewMessage(this, expanded ? "text_hide_details" : "action_show_details"));
}

// Scales with the animation, so halfway through the turn it is −45, or 45 in right-to-left
// layouts.
double AsteroidExpandButton::rotationDegrees() const {
  // A quarter turn makes the left chevron point down: anticlockwise, or
  // clockwise in right-to-left layouts where it points right.
  return (layoutDirection() == Qt::RightToLeft ? 90.0 : -90.0) * turn_.value();
}

// Leaves expanded_ alone; the chevron turns only when setExpanded is called in response.
void AsteroidExpandButton::click() {
  if (onPressed_) onPressed_();
}

void AsteroidExpandButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.setRenderHint(QPainter::Antialiasing);
  // Moves the origin to the centre, rotates and moves it back, so the icon turns about its middle
  // and not about the top left corner.
  painter.translate(width() / 2.0, height() / 2.0);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  painter.rotate(rotationDegrees());
  painter.translate(-width() / 2.0, -height() / 2.0);
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), rtl ? "chevron_right" : "chevron_left", colors.dimText, 22);
}

// Accepting the event keeps it from reaching the row, where the same tap would also call onTap. A
// release outside the button does nothing.
void AsteroidExpandButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (rect().contains(event->position().toPoint())) click();
}

// Keeps its own copy of the row data, because a later expansion builds the panel from it. The
// panel is built here only if the row starts open.
AsteroidResultRow::AsteroidResultRow(const SmallBodyRow& row, bool expanded, std::function<void()> onTap,
                                     std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent),
      row_(row),
      id_(row.elements.id),
      expanded_(expanded),
      onTap_(std::move(onTap)),
      fade_(platform::ui::Motion{kDetailDuration, platform::ui::curves::easeOutCubic}) {
  setObjectName("asteroidResultRow");
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 6, 0, 6);
  column->setSpacing(8);
  auto* summary = new QHBoxLayout;
  summary->setSpacing(12);
  summary->addWidget(new AsteroidThumbnail(row.elements, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new ThemedText(smallBodyDisplayName(this, row.elements), {.weight = 700, .maxLines = 2}, this);
  name->setObjectName("asteroidName");
  texts->addWidget(name);
  const QString line = orbitClassLabel(this, row.elements.classCode) + "  mag " + fixedText(row.position.magnitude, 1) +
                       "  " + fixedText(row.position.delta, 2) + " AU";
  auto* detail = new ThemedText(line, {.sizeFactor = 0.85, .color = dimColour, .maxLines = 2}, this);
  detail->setObjectName("asteroidSummaryLine");
  texts->addWidget(detail);
  summary->addLayout(texts, 1);
  button_ = new AsteroidExpandButton(expanded, std::move(onToggle), this);
  summary->addWidget(button_, 0, Qt::AlignVCenter);
  column->addLayout(summary);
  panelHolder_ = new QWidget(this);  // under the messages before the box takes it
  auto* holderColumn = new QVBoxLayout(panelHolder_);
  holderColumn->setContentsMargins(0, 0, 0, 0);
  if (expanded) {
    panel_ = new AsteroidDetailPanel(row_, panelHolder_);
    holderColumn->addWidget(panel_);
  }
  details_ = new common::CollapsibleContent(expanded, panelHolder_, nullptr, this,
                                            {kDetailDuration, platform::ui::curves::easeOutCubic});
  details_->setObjectName("asteroidDetailBox");
  column->addWidget(details_);
  // Full opacity is the resting value, so a row created open appears at once without a fade.
  fade_.setValue(1.0);
  // The fade acts on the holder, which stays while panels come and go, so a fade still running
  // after a collapse has a valid target.
  fadeListener_ = fade_.addListener([this] { platform::ui::setFadeOpacity(panelHolder_, fade_.value()); });
}

// The new panel is put in place and made transparent before the box starts to open, so it does not
// flash at full opacity first.
void AsteroidResultRow::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  button_->setExpanded(expanded);
  if (expanded) {
    panel_ = new AsteroidDetailPanel(row_, panelHolder_);
    panelHolder_->layout()->addWidget(panel_);
    // A child created under a parent that is already visible does not appear at once by itself.
    panel_->show();
    fade_.setValue(0.0);
  } else if (panel_) {
    // The cells go with the collapse; a later expansion builds them anew.
    panel_->hide();
    // Deletion waits for the event loop, since the tap being handled may have landed on the panel.
    // The pointer is cleared right away, so detailPanel() gives null from here on.
    panel_->deleteLater();
    panel_ = nullptr;
  }
  details_->setExpanded(expanded);
  // Only opening fades; on closing the panel is already hidden.
  if (expanded) fade_.forward();
}

void AsteroidResultRow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::weather
