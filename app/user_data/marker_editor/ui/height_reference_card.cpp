/*
 * Builds the card in which a marker's base height is typed, either above the ground or above sea
 * level. The card reads the state while it is constructed and lays out its children for the
 * reference it finds then; edits and taps go back to the state through callbacks. Nothing here
 * changes the layout later, so a new reference shows once the owner builds a new card. Typed text
 * takes two paths: the field reports metres to the state, while the sea-level note parses the same
 * text for itself. The callbacks hold the state by reference, so it must outlive the card.
 */
#include "user_data/marker_editor/ui/height_reference_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "user_data/marker_editor/ui/progress_ring.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/core/elevation_sources.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/length_input.h"
#include "user_data/marker_editor/marker_dimensions_state.h"
#include "user_data/marker_editor/ui/decimal_field.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

// Feet are divided by this to give metres: 10 ft become 10 / 3.280839895 = 3.048 m.
constexpr double kFeetPerMetre = 3.280839895;

// The switch has no default, so a compiler that checks enum switches can point out a label added
// later; the empty string after it covers a value outside the enumerators.
QString labelText(const l10n::viviz::Messages& texts, MarkerBaseLabel label) {
  switch (label) {
    case MarkerBaseLabel::droneHeight: return QString::fromStdString(texts.meFieldDroneHeight());
    case MarkerBaseLabel::droneElevation: return QString::fromStdString(texts.meFieldDroneElevation());
    case MarkerBaseLabel::cameraHeight: return QString::fromStdString(texts.meFieldCameraHeight());
    case MarkerBaseLabel::cameraElevation: return QString::fromStdString(texts.meFieldCameraElevation());
    case MarkerBaseLabel::bottomHeight: return QString::fromStdString(texts.meFieldBottomHeight());
    case MarkerBaseLabel::bottomElevation: return QString::fromStdString(texts.meFieldBottomElevation());
  }
  return {};
}

QLabel* smallLabel(const QString& text, double scale, int weight, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(Theme::of(parent).font(scale, weight));
  // name() writes the colour as #rrggbb without its alpha, so a translucent colour would come out
  // opaque here.
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
  return label;
}

// Blends each channel linearly: towards 0 gives from, 1 gives to. At 0.45 a channel going from
// 0.80 to 1.00 ends at 0.80 + 0.20 * 0.45 = 0.89. Alpha is not blended; the result is opaque.
QColor mixed(const QColor& from, const QColor& to, double towards) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * towards),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * towards),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * towards));
}

}  // namespace

std::optional<double> parseHeightInput(const QString& text, bool feet) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return feet ? value / kFeetPerMetre : value;
}

BaseReferenceToggle::BaseReferenceToggle(bool fromSeaLevel, std::function<void(bool)> onTap, QWidget* parent)
    : QWidget(parent) {
  setObjectName("baseReferenceToggle");
  const l10n::viviz::Messages texts(*common::appMessagesOf(parent));
  const auto& colors = Theme::of(parent).colors();
  // A plain QWidget subclass does not paint a style sheet background without this attribute. The
  // selector below names this object, so that the border and fill do not spread to the two
  // segments.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#baseReferenceToggle { background: %1; border: 1px solid %2; border-radius: 17px; }")
                    .arg(colors.background.name(), colors.border.name()));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(0);
  ground_ = new QPushButton(QString::fromStdString(texts.meBaseModeGround()), this);
  ground_->setObjectName("groundSegment");
  sea_ = new QPushButton(QString::fromStdString(texts.meBaseModeSea()), this);
  sea_->setObjectName("seaSegment");
  for (QPushButton* segment : {ground_, sea_}) {
    // True for the segment that matches the reference: with fromSeaLevel false, the ground segment
    // gives false == false and is selected, the sea segment true == false and is not.
    const bool selected = (segment == sea_) == fromSeaLevel;
    segment->setCheckable(true);
    segment->setChecked(selected);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setMinimumWidth(0);
    // Ignoring the size hint, together with the equal stretch below, splits the pill into two
    // halves of the same width however long the translated labels are.
    segment->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    segment->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 14px; padding: 6px 8px; background: %1;"
                       " color: %2; font-weight: %3; }")
            .arg(selected ? colors.accent.name() : QStringLiteral("transparent"),
                 selected ? colors.accentInk.name() : colors.dimText.name(), selected ? "700" : "400"));
    row->addWidget(segment, 1);
    const bool value = segment == sea_;
    connect(segment, &QPushButton::clicked, this, [segment, selected, value, onTap] {
      // A click has already flipped the checkable button by now, so its old state is put back
      // before the callback runs. The pill thus keeps showing the value it was built with.
      segment->setChecked(selected);  // the owner rebuilds with the new value
      if (onTap) onTap(value);
    });
  }
}

// The content is fixed at construction: with loading true the ring is made and value_ and source_
// stay null, otherwise value_ is set and ring_ stays null. Users of the accessors must allow for
// null.
GroundHereButton::GroundHereButton(std::optional<double> groundElevation,
                                   std::optional<common::ElevationSource> groundSource, bool loading,
                                   std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent) {
  setObjectName("groundHereButton");
  setCursor(Qt::PointingHandCursor);
  setMinimumWidth(kMinimumWidth);
  const l10n::viviz::Messages texts(*common::appMessagesOf(parent));
  const auto& colors = Theme::of(parent).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 5, 10, 5);
  column->setSpacing(1);
  auto* captionRow = new QHBoxLayout();
  captionRow->setSpacing(2);
  captionRow->addWidget(smallLabel(QString::fromStdString(texts.meGroundHere()), 0.8, 400, colors.dimText, this));
  auto* chevron = new QLabel(this);
  chevron->setPixmap(platform::ui::materialQIcon("expand_more", colors.dimText, 14).pixmap(14, 14));
  captionRow->addWidget(chevron);
  captionRow->addStretch(1);
  column->addLayout(captionRow);
  if (loading) {
    ring_ = new ProgressRing(16, 2, colors.accent, this);
    column->addWidget(ring_, 0, Qt::AlignLeft);
  } else {
    const QString value =
        groundElevation ? QString::fromStdString(common::formatHeightPrecise(*groundElevation)) : QStringLiteral("—");
    value_ = smallLabel(value, 1.0, 700, colors.text, this);
    value_->setObjectName("groundValue");
    column->addWidget(value_);
    // Independent of the value above: a known source is named even when the elevation is missing
    // and the dash is shown.
    if (groundSource) {
      const std::string name =
          map::elevationSourceLabel(common::ElevationReading{*groundSource, std::nullopt}, texts.textElevation());
      source_ = smallLabel(QString::fromStdString(name), 0.72, 400, colors.dimText, this);
      source_->setObjectName("groundSource");
      column->addWidget(source_);
    }
  }
  // The labels and the ring cover much of the button and would otherwise receive the presses
  // themselves. This has to come after the last child is made, since it marks just those that
  // exist by now.
  for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

void GroundHereButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setPen(QPen(underMouse() ? colors.accent : colors.border, 1));
  painter.setBrush(colors.surface);
  // The half-pixel inset centres the 1 px pen on the outermost pixels: a width of 100 is outlined
  // from 0.5 to 99.5. Without it, half of the stroke would fall outside the widget and be clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

SeaLevelNote::SeaLevelNote(bool cameraSpot, QWidget* parent) : QWidget(parent), cameraSpot_(cameraSpot) {
  setObjectName("seaLevelNote");
  const auto& colors = Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialQIcon("info_outline", colors.dimText, 14).pixmap(14, 14));
  row->addWidget(icon, 0, Qt::AlignTop);
  text_ = smallLabel(QString(), 0.8, 400, colors.dimText, this);
  text_->setWordWrap(true);
  row->addWidget(text_, 1);
  // Starts hidden explicitly, so that showing the parent does not bring up an empty note.
  setElevation(std::nullopt);
}

void SeaLevelNote::setElevation(std::optional<double> metres) {
  // Without a number the note takes no room at all.
  setVisible(metres.has_value());
  // The old text stays in the label while the note is hidden; it is replaced before the next
  // number can be seen.
  if (!metres) return;
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const std::string height = common::formatHeightPrecise(*metres);
  text_->setText(QString::fromStdString(cameraSpot_ ? texts.meCameraAtSea(height) : texts.meBaseAtSea(height)));
}

HeightReferenceCard::HeightReferenceCard(MarkerDimensionsState& state, bool cameraSpot, QWidget* parent)
    : QWidget(parent) {
  setObjectName("heightReferenceCard");
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const auto& colors = Theme::of(this).colors();
  const MarkerRecord& record = state.record();
  const bool sea = record.fromSeaLevel;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 12);
  column->setSpacing(8);
  column->addWidget(smallLabel(QString::fromStdString(texts.meBasePosition()), 0.8, 700, colors.dimText, this));
  toggle_ = new BaseReferenceToggle(sea, [&state](bool toSeaLevel) { state.toggleBaseReference(toSeaLevel); }, this);
  column->addWidget(toggle_);

  const bool imperial = common::usesImperialUnits();
  auto* fieldRow = new QHBoxLayout();
  fieldRow->setSpacing(8);
  // The label, the step and the value all depend on the reference read above. The field gets its
  // unit through imperial, and the note below uses the same flag, so both read the text in one
  // unit.
  base_ = new DecimalField({.label = labelText(texts, markerBaseLabel(cameraSpot, record.icon, sea)),
                            .step = sea ? 0.1 : 0.01,
                            .text = QString::fromStdString(state.baseText()),
                            .onChanged = [&state](std::optional<double> metres) { state.setBaseHeight(metres); },
                            .emphasised = true,
                            .onClear = [&state] { state.clearBaseHeight(); },
                            .imperial = imperial},
                           this);
  fieldRow->addWidget(base_, 1, Qt::AlignBottom);
  // Above the ground neither the ground button nor the note is made, and groundDisplay() and
  // seaLevelNote() return null.
  if (sea) {
    groundDisplay_ = new GroundHereButton(state.groundElevation(), state.groundSource(), state.loading(),
                                          [&state] { platform::runDetached(state.chooseGroundElevation()); }, this);
    fieldRow->addWidget(groundDisplay_, 0, Qt::AlignBottom);
  }
  column->addLayout(fieldRow);
  if (sea) {
    note_ = new SeaLevelNote(cameraSpot, this);
    // textChanged reports later edits but not the text the field already has, so the note is
    // filled once by hand. This needs base_ to exist, hence the order. With imperial set, a typed
    // "10" reaches the note as 3.048 m.
    note_->setElevation(parseHeightInput(base_->input()->text(), imperial));
    // The note repeats what is typed, as it is typed.
    connect(base_->input(), &QLineEdit::textChanged, note_,
            [this, imperial](const QString& text) { note_->setElevation(parseHeightInput(text, imperial)); });
    column->addWidget(note_);
  }
}

QPushButton* HeightReferenceCard::groundButton() const { return toggle_->groundSegment(); }
QPushButton* HeightReferenceCard::seaButton() const { return toggle_->seaSegment(); }

void HeightReferenceCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  // Mixes 45 % of the way from the alternate surface to the plain one, which gives the card a tone
  // between the two.
  painter.setBrush(mixed(colors.surfaceAlt, colors.surface, 0.45));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::user_data
