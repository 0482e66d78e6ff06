/*
 * Builds the viewfinder's readout chips from camera parameters. Each concrete strip turns its
 * parameters into texts in its constructor and hands them over once through addChips, which keeps
 * them at full size. buildChips makes the widgets from those kept contents at the current scale,
 * and fitWidth changes the scale and builds again. Texts and colours are thus fixed when a strip
 * is made; only the panel reads the theme again as it paints.
 */
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"

#include <QBoxLayout>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/core/viewfinder_readout_values.h"

namespace orvane::viewfinder {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// "123.4° SE": the direction with its compass point.
QString directionText(const QWidget* context, double degrees) {
  const common::FormatContext format = common::formatContextOf(context);
  // The compass point is found as a message key, so the lookup resolves it in the language that
  // holds at the context widget.
  const std::string point = common::compassPointName(
      [context](const std::string& key) { return common::viewMessage(context, key).toStdString(); }, degrees);
  return qs(common::formatDegreesOneDecimal(format, degrees) + " " + point);
}

// Panel padding: the chips keep clear of the panel's rounded edge.
constexpr QMargins kPanelPadding{14, 8, 14, 8};

}  // namespace

ReadoutStrip::ReadoutStrip(bool vertical, bool panel, QWidget* parent)
    : QWidget(parent), vertical_(vertical), panel_(panel) {
  setObjectName("readoutStrip");
  auto* layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
  layout->setContentsMargins(panel ? kPanelPadding : QMargins());
  layout->setSpacing(vertical ? kColumnGap : kRowGap);
  layout->setAlignment(vertical ? Qt::AlignTop | Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignVCenter);
  // The layout holds the strip at its size hint, so the strip's size follows from its chips and
  // cannot be set from outside.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  platform::ui::Theme::repaintOnChange(this);
}

void ReadoutStrip::addChips(std::vector<ReadoutChipContent> contents) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parentWidget() ? parentWidget() : this);
  for (ReadoutChipContent& content : contents) {
    // These are the full sizes. They stay unscaled in contents_, which lets fitWidth go back to
    // scale 1 without loss.
    content.valueSize = theme.textSize(1.3);
    content.captionSize = theme.textSize(0.6);
    content.panel = panel_;
    contents_.push_back(std::move(content));
  }
  buildChips();
}

void ReadoutStrip::buildChips() {
  // Deleting a chip also takes it out of the layout. Pointers got earlier from chips() end here,
  // so callers must fetch them again after fitWidth.
  for (ReadoutChip* chip : chips_) delete chip;
  chips_.clear();
  auto* box = static_cast<QBoxLayout*>(layout());
  box->setSpacing(static_cast<int>(std::lround((vertical_ ? kColumnGap : kRowGap) * scale_)));
  // Taken by value on purpose: scaling the kept content itself would compound with every rebuild.
  for (ReadoutChipContent content : contents_) {
    content.valueSize *= scale_;
    content.captionSize *= scale_;
    auto* chip = new ReadoutChip(std::move(content), this);
    chips_.push_back(chip);
    box->addWidget(chip, 0, vertical_ ? Qt::AlignHCenter : Qt::AlignVCenter);
  }
  adjustSize();
}

void ReadoutStrip::fitWidth(int width) {
  // Starts again from full size, so that a strip once fitted to a narrow width can widen again. At
  // scale 1 the chips are left as they are.
  if (scale_ != 1) {
    scale_ = 1;
    buildChips();
  }
  // Text does not shrink exactly in proportion (whole pixel sizes, fixed
  // outlines), so a second step takes what is left.
  for (int step = 0; step < 3 && sizeHint().width() > width && width > 0; ++step) {
    // With a hint of 300 px and a width of 240 the scale becomes 0.8; if the rebuilt strip still
    // measures 246, the next step gives 0.8 × 240 / 246, about 0.78. A width of 0 or less never
    // gets here, which keeps the scale above zero.
    scale_ *= static_cast<double>(width) / sizeHint().width();
    buildChips();
  }
}

void ReadoutStrip::paintEvent(QPaintEvent*) {
  if (!panel_) return;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The half pixel inset centres the 1 px border on whole pixels inside the widget; on the bare
  // rectangle its outer half would be cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius, kPanelRadius);
}

// The base is initialised first, so the two flags are read from params before it is moved into
// params_. The body must use params_ from then on.
GroundReadoutStrip::GroundReadoutStrip(GroundReadoutParams params, QWidget* parent)
    : ReadoutStrip(params.vertical, params.panel, parent), params_(std::move(params)) {
  const QWidget* context = parent ? parent : this;
  const l10n::cards::Messages cards(*common::appLocalizationsOf(context));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  const common::FormatContext format = common::formatContextOf(context);

  const LensReadout lens = lensReadout(params_.focalOverrideMm, params_.projection, params_.sensorWidthMm,
                                       params_.horizontalFieldOfView);
  QString lensText;
  switch (lens.kind) {
    case LensReadoutKind::focalLength:
      // An unknown focal length shows a dash; 50 shows as "50mm".
      lensText = lens.focalLengthMm ? QString::number(*lens.focalLengthMm) + "mm" : QStringLiteral("\u2014");
      break;
    case LensReadoutKind::panorama360: lensText = QStringLiteral("360"); break;
    case LensReadoutKind::fisheye: lensText = qs(cards.textFisheye()); break;
  }
  // Pitch arrives in radians, so π/6 is formatted as 30 degrees. Only the lens chip gets a tap
  // callback.
  addChips({
      {.value = qs(common::formatAltitudeAngle(format, params_.pitch * 180 / std::numbers::pi)),
       .caption = qs(cards.labelAltitudeShort()),
       .valueColor = colors.text},
      {.value = directionText(context, readoutAzimuthDegrees(params_.heading)),
       .caption = qs(cards.labelAzimuthShort()),
       .valueColor = colors.text},
      {.value = lensText, .caption = qs(cards.labelLensShort()), .valueColor = colors.accent,
       .onTap = params_.onLensTap},
  });
}

AerialReadoutStrip::AerialReadoutStrip(AerialReadoutParams params, QWidget* parent)
    : ReadoutStrip(params.vertical, params.panel, parent), params_(std::move(params)) {
  const QWidget* context = parent ? parent : this;
  const l10n::viviz::Messages viviz(*common::appMessagesOf(context));
  const QColor text = platform::ui::Theme::of(context).colors().text;
  // With the ground at 120 m and the camera 50 m above it, the caption is given 170 m, while the
  // chip's value stays at 50 m.
  const QString heightCaption =
      params_.groundElevationMetres
          ? qs(viviz.vrAerialHeightAsl(common::formatHeightPrecise(*params_.groundElevationMetres + params_.heightMetres)))
          : qs(viviz.vrAerialHeightShort());
  addChips({
      {.value = qs(common::formatHeightPrecise(params_.heightMetres)),
       .caption = heightCaption,
       .valueColor = text,
       .onTap = params_.onTap},
      {.value = directionText(context, params_.headingDegrees),
       .caption = qs(viviz.vrAerialHeadingShort()),
       .valueColor = text,
       .onTap = params_.onTap},
      {.value = qs(tiltReadoutText(params_.tiltDegrees)),
       .caption = qs(viviz.vrAerialTiltShort()),
       .valueColor = text,
       .onTap = params_.onTap},
  });
}

}  // namespace orvane::viewfinder
