/*
 * Draws the rounded frame shared by the camera settings cards and fills one such card with the
 * circle-of-confusion mode, its value and the diffraction limit. The card makes its content at the
 * first show and replaces all of it whenever the camera or the mode changes. A tap on the mode
 * picker sets the shared mode, whose listener then calls rebuild(), so the texts are worked out
 * again from the stored camera.
 */
#include "planning/photo_calculators/camera/ui/coc_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <utility>

#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using common::viewMessage;

// Subclasses put their content into this column through column(); the frame itself only sets
// margins and paints the background.
CameraSettingsCardFrame::CameraSettingsCardFrame(QWidget* parent) : QWidget(parent) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(14, 12, 14, 12);
  column_->setSpacing(8);
  platform::ui::Theme::repaintOnChange(this);
}

void CameraSettingsCardFrame::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset keeps a one-pixel outline inside the widget: at a width of 100 the path
  // runs from 0.5 to 99.5, so the stroke covers 0 to 100 and is not cut off at the edges.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  painter.fillPath(shape, colors.surface);
  painter.setPen(colors.border);
  painter.drawPath(shape);
}

CocValueRow::CocValueRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The stretch gives the label the spare width and so pushes the value to the right edge.
  row->addWidget(common::themedLabel(label, this, 1.0, 400, colors.text), 1);
  value_ = common::themedLabel(value, this, 1.0, 600, colors.accent, false);
  value_->setObjectName(QStringLiteral("cocValue"));
  row->addWidget(value_);
}

QString CocValueRow::value() const { return value_->text(); }

void CocValueRow::setValue(const QString& value) { value_->setText(value); }

CocCard::CocCard(common::CameraSensor camera, QWidget* parent)
    : CameraSettingsCardFrame(parent), camera_(std::move(camera)) {
  setObjectName(QStringLiteral("cocCard"));
  // The mode may change before the card is first shown; that is skipped here because the first
  // rebuild() reads the current mode anyway.
  modeListener_ = common::cocPixelLevel().addListener([this] {
    if (built_) rebuild();
  });
}

CocCard::~CocCard() = default;

void CocCard::showEvent(QShowEvent* event) {
  if (!built_) {
    built_ = true;
    rebuild();
  }
  QWidget::showEvent(event);
}

void CocCard::setCamera(const common::CameraSensor& camera) {
  // Stored even before the first show, so that the first rebuild() starts from the latest camera.
  camera_ = camera;
  if (built_) rebuild();
}

QString CocCard::cocText() const {
  // Four decimals keep small differences visible: 0.03 reads "0.0300 mm".
  return QString::number(common::circleOfConfusionMm(camera_), 'f', 4) + QStringLiteral(" mm");
}

QString CocCard::diffractionText() const {
  const std::optional<double> threshold = common::diffractionThresholdFNumber(camera_);
  // A dash stands in when the camera yields no threshold, so the row stays in place.
  return threshold ? QStringLiteral("f/") + QString::fromStdString(common::formatNumberTrimmed(*threshold))
                   : QStringLiteral("—");
}

void CocCard::rebuild() {
  // Empties the column first, as otherwise each rebuild would add a second set of rows below the
  // old one. The widgets made here are not kept in members, so nothing is left pointing at the
  // previous set.
  common::clearLayout(column());
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The value false is the standard mode and true the pixel mode, in the order in which the picker
  // shows them.
  auto* mode = new common::SegmentedPicker<bool>(
      common::cocPixelLevel().value(), {false, true},
      [this](const bool& pixel) { return viewMessage(this, pixel ? "coc_pixel" : "coc_standard"); },
      [this](const bool& pixel) {
        // The card rebuilds when the mode changes: not under the picker's own handler.
        QMetaObject::invokeMethod(this, [pixel] { common::setCocPixelLevel(pixel); }, Qt::QueuedConnection);
      },
      this);
  mode->setObjectName(QStringLiteral("cocModePicker"));
  column()->addWidget(mode);
  column()->addWidget(new common::ToolDivider(this));
  auto* coc = new CocValueRow(viewMessage(this, "text_circle_of_confusion"), cocText(), this);
  coc->setObjectName(QStringLiteral("cocRow"));
  column()->addWidget(coc);
  auto* diffraction = new CocValueRow(viewMessage(this, "camset_diffraction_limited_aperture"), diffractionText(), this);
  diffraction->setObjectName(QStringLiteral("diffractionRow"));
  column()->addWidget(diffraction);
  QLabel* info = common::themedLabel(viewMessage(this, "info_coc_mode_body"), this, 0.85, 400, colors.dimText);
  info->setObjectName(QStringLiteral("cocInfo"));
  column()->addWidget(info);
}

}  // namespace orvane::planning
