/*
 * Lays out a card from one snapshot of camera inputs: a title row, the current exposure and three
 * wrapping chips. Everything is decided in the constructor, and the card has no setters, so
 * showing a new reading takes a new card. Whether a readiness value is present separates "not read
 * yet" from "read and not suitable" on the chips. After construction only the chips' maximum width
 * changes, following the card's width.
 */
#include "planning/exposure/timelapse/ui/camera_state_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/timelapse/timelapse_card_texts.h"
#include "planning/exposure/timelapse/ui/readiness_chip.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The chips leave room for the card's padding and the icon column.
constexpr int kChipWidthReserve = 56;

}  // namespace

CameraStateCard::CameraStateCard(CameraStateCardInputs inputs, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("cameraStateCard"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  // The id selector must match the object name set above. QLabel is itself a QFrame, so a rule
  // without the id would also draw the background and border on the labels inside the card.
  setStyleSheet(QStringLiteral("#cameraStateCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(colors.surface.name(), colors.border.name()));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  const std::string locale = common::appLocalizationsOf(parent)->localeName();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 12);
  column->setSpacing(6);

  auto* titleRow = new QHBoxLayout;
  auto* icon = new QLabel(platform::ui::materialIcon("photo_camera"), this);
  icon->setFont(platform::ui::materialIconFont(theme.textSize(1.3)));
  // The fixed width is the icon's text size cut to whole pixels plus 8: a size of 20.8 would give
  // 28.
  icon->setFixedWidth(static_cast<int>(theme.textSize(1.3)) + 8);
  auto* title = new QLabel(qs(texts.adaptiveTlOneEvery(
                               inputs.brandName, common::formatDurationHms(locale, inputs.intervalSeconds))),
                           this);
  title->setObjectName(QStringLiteral("cameraStateTitle"));
  title->setFont(theme.font(1.0, 600));
  title->setWordWrap(true);
  titleRow->addWidget(icon);
  titleRow->addWidget(title, 1);
  // While a read is running the spinner takes the button's place and refresh_ stays null, so
  // callers of refreshButton() must check it.
  if (inputs.reading) {
    titleRow->addWidget(new common::LoadingSpinner(18, 2, colors.accent, this));
  } else {
    refresh_ = new QToolButton(this);
    refresh_->setObjectName(QStringLiteral("cameraStateRefresh"));
    refresh_->setFont(platform::ui::materialIconFont(theme.textSize(1.3)));
    refresh_->setText(platform::ui::materialIcon("refresh"));
    refresh_->setAutoRaise(true);
    refresh_->setToolTip(qs(texts.adaptiveTlCheckCameraAgain()));
    refresh_->setEnabled(static_cast<bool>(inputs.onRefresh));
    // An empty std::function throws when called, so it is connected only when set; without it the
    // button is still shown, but disabled.
    if (inputs.onRefresh) QObject::connect(refresh_, &QToolButton::clicked, this, inputs.onRefresh);
    titleRow->addWidget(refresh_);
  }
  column->addLayout(titleRow);

  const std::optional<CameraExposureReadiness>& readiness = inputs.readiness;
  // No read yet and a read without an exposure both pass nullopt, so they show the same text.
  auto* exposure = new QLabel(qs(formatCameraExposure(readiness ? readiness->currentExposure : std::nullopt)), this);
  exposure->setObjectName(QStringLiteral("cameraStateExposure"));
  // setFixedWidth has already applied the icon's width, so it can be used here before the first
  // layout pass. The indent is that width plus 6, for example 28 + 6 = 34.
  exposure->setContentsMargins(icon->width() + 6, 0, 0, 0);
  exposure->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  column->addWidget(exposure);

  // Before the first read nothing is known, so every chip is grey.
  auto known = [&](bool fact) -> std::optional<bool> {
    if (!readiness) return std::nullopt;
    return fact;
  };
  auto* chips = new common::WrapLayout(nullptr, 8, 8);
  exposureChip_ = new ReadinessChip(readiness ? readiness->exposureModeName.value_or("—") : "—",
                                    known(readiness && readiness->manualExposure), std::nullopt, {}, this);
  std::function<void()> focusTap;
  // Only a completed read that found focus not manual gives the chip a tap action. The message is
  // built now and captured by value because texts and inputs end with the constructor, while the
  // guarded pointer covers a tap handled after the card is gone.
  if (readiness && !readiness->manualFocus) {
    focusTap = [self = QPointer<CameraStateCard>(this), message = qs(focusNotManualMessage(texts, readiness->focusModeName))] {
      if (self) common::showSnackMessage(self, message);
    };
  }
  focusChip_ = new ReadinessChip(readiness ? readiness->focusModeName.value_or("—") : "—",
                                 known(readiness && readiness->manualFocus), std::nullopt, focusTap, this);
  // Before the first read this is false, so the chip carries the "no photo return" label, but
  // known() still returns nullopt and keeps it from counting as a failed check.
  const bool jpeg = readiness && readiness->jpegPhotoReturn;
  photoChip_ = new ReadinessChip(jpeg ? texts.adaptiveTlPhotoReturnKept() : texts.adaptiveTlNoPhotoReturn(),
                                 known(jpeg), "photo", {}, this);
  chips->addWidget(exposureChip_);
  chips->addWidget(focusChip_);
  chips->addWidget(photoChip_);
  column->addLayout(chips);
  platform::ui::Theme::repaintOnChange(this);
}

void CameraStateCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // A card 360 wide limits each chip to 304. One narrower than the reserve gives 0 instead of a
  // negative width, which Qt does not accept as a maximum.
  const int widest = std::max(0, width() - kChipWidthReserve);
  for (ReadinessChip* chip : {exposureChip_, focusChip_, photoChip_}) chip->setMaximumWidth(widest);
}

}  // namespace orvane::planning
