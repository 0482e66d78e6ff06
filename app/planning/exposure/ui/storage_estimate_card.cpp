/*
 * Estimates the storage a number of frames will take, from the size of one frame. A camera
 * settings opener, if present when the card is first shown, decides the layout: with it, the line
 * naming the basis is tappable and opens the settings; without it, the card has its own format
 * picker and size field. Those controls write to the shared settings, whose listeners call
 * rebuild(), and for the size per shot syncSizeField() as well. The frame count comes from the
 * owner, through the constructor or setFrameCount().
 */
#include "planning/exposure/ui/storage_estimate_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/core/storage_size_text.h"
#include "planning/exposure/storage_estimate.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/photo_calculators/camera/capture_settings_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/text_controller.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

l10n::cards::Messages texts(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

// A row that opens the camera settings page when tapped.
class OpenerRow : public QWidget {
 public:
  explicit OpenerRow(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Only a left-button release inside the row counts, so sliding off before letting go cancels
    // the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The opener is looked up at the time of the tap, and an empty one makes the tap do nothing.
    if (const auto& open = cameraSettingsOpener()) open(this);
  }
};

}  // namespace

StorageEstimateCard::StorageEstimateCard(int frames, QWidget* parent) : QWidget(parent), frames_(frames) {
  setObjectName(QStringLiteral("storageEstimateCard"));
  // Both calls come before the first show, as build() and the methods it calls read the shared
  // settings.
  common::loadCameraBodyPrefs();
  common::restoreExposureSettings();
}

void StorageEstimateCard::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void StorageEstimateCard::setFrameCount(int frames) {
  frames_ = frames;
  // Before the first show only the number is kept, because the layouts that rebuild() fills do not
  // exist yet. build() ends with a rebuild() that uses it.
  if (built_) rebuild();
}

void StorageEstimateCard::build() {
  const l10n::cards::Messages t = texts(this);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // With an opener set, segmentsHolder_ and sizeField_ stay null, and rebuild() and
  // syncSizeField() rely on that to skip them.
  if (!cameraSettingsOpener()) {
    segmentsHolder_ = new QVBoxLayout;
    segmentsHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(segmentsHolder_);
    column->addSpacing(10);
    // The field is made once, so what the user types stays while the rest follows.
    sizeField_ = new common::BoundNumberField(
        {.label = q(t.tlSizePerFrame()),
         .unit = QStringLiteral("MB"),
         .onChanged = [](std::optional<double> megabytes) { common::setPerShotMb(megabytes); },
         .allowNegative = false,
         .step = 0.1},
        this);
    sizeField_->setObjectName(QStringLiteral("sizePerFrameField"));
    // What was typed is squared with the size in force once typing ends.
    listeners_.push_back(sizeField_->field()->focusNode().addListener([this] {
      // Catches up on the updates that syncSizeField() passed over while the field had the focus.
      if (!sizeField_->field()->focusNode().hasFocus()) syncSizeField();
    }));
    column->addWidget(sizeField_);
    column->addSpacing(10);
  }
  totalHolder_ = new QVBoxLayout;
  totalHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(totalHolder_);
  column->addSpacing(2);

  basis_ = new QLabel(this);
  basis_->setObjectName(QStringLiteral("storageBasis"));
  basis_->setWordWrap(true);
  basis_->setFont(theme.font(0.72));
  QPalette dim = basis_->palette();
  dim.setColor(QPalette::WindowText, theme.colors().dimText);
  basis_->setPalette(dim);
  if (cameraSettingsOpener()) {
    basisButton_ = new OpenerRow(this);
    basisButton_->setObjectName(QStringLiteral("storageBasisButton"));
    auto* row = new QHBoxLayout(basisButton_);
    row->setContentsMargins(0, 0, 0, 0);
    // The label was made as a child of the card and moves into the row, so one basis_ serves both
    // layouts.
    basis_->setParent(basisButton_);
    // The label and the chevron let mouse events through, so the press and the release reach the
    // row that handles them.
    basis_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(basis_, 1);
    auto* chevron = new QLabel(basisButton_);
    chevron->setPixmap(platform::ui::materialQIcon("chevron_right", theme.colors().dimText, 16).pixmap(16, 16));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
    column->addWidget(basisButton_);
  } else {
    column->addWidget(basis_);
  }

  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &common::selectedCameraNotifier(), &common::exposureSettings().captureFormat}) {
    listeners_.push_back(source->addListener([this] { rebuild(); }));
  }
  listeners_.push_back(common::exposureSettings().perShotMb.addListener([this] {
    syncSizeField();
    rebuild();
  }));
  syncSizeField();
  // Fills the total and the basis for the first time, and the format picker where the card has
  // one.
  rebuild();
}

void StorageEstimateCard::syncSizeField() {
  if (sizeField_ == nullptr) return;
  // Not while the user is typing: a text that reads as no size ("0" on the
  // way to "0.5") clears the size, and writing the estimate back then would
  // replace what is being typed.
  if (sizeField_->field()->focusNode().hasFocus()) return;
  const QString text = q(formatFrameSize(frameSizeMb()));
  // Writes only a text that differs, so a sync that brings nothing new leaves the controller
  // untouched.
  if (sizeField_->field()->controller().text() != text) sizeField_->field()->controller().setText(text);
}

// Replaces the format picker and the total row and rewrites the basis text. The holder layouts
// stay, so the new widgets land in the same places of the column.
void StorageEstimateCard::rebuild() {
  const l10n::cards::Messages t = texts(this);
  if (segmentsHolder_ != nullptr) {
    if (segments_ != nullptr) {
      // A tap on this picker can lead here through setCaptureFormat() and the format listener, so
      // deleting it directly could destroy it inside its own callback. It is hidden at once
      // because deleteLater() leaves it alive until the event loop runs again.
      segmentsHolder_->removeWidget(segments_);
      segments_->hide();
      segments_->deleteLater();
    }
    // The label callback captures this shared pointer, which keeps the messages alive for as long
    // as the picker may ask for a label.
    const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
    segments_ = new common::SegmentedPicker<common::CaptureFormat>(
        common::exposureSettings().captureFormat.value(),
        {common::CaptureFormat::raw, common::CaptureFormat::craw, common::CaptureFormat::jpeg,
         common::CaptureFormat::heif},
        [messages](const common::CaptureFormat& f) {
          return q(captureFormatLabel(l10n::cards::Messages(*messages), f));
        },
        [](const common::CaptureFormat& f) { common::setCaptureFormat(f); }, this);
    segments_->setObjectName(QStringLiteral("captureFormatSegments"));
    segments_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    segmentsHolder_->addWidget(segments_);
  }
  // Read once, so the total and the basis line rest on the same size.
  const double size = frameSizeMb();
  if (total_ != nullptr) {
    totalHolder_->removeWidget(total_);
    total_->hide();
    total_->deleteLater();
  }
  // The total is the frame count times the size in megabytes: 300 frames of 25 MB pass 7500 to
  // formatStorage().
  total_ = new common::LabeledValueRow(
      {.label = q(t.tlTotalStorage()), .value = q(formatStorage(frames_ * size)), .emphasised = true}, this);
  total_->setObjectName(QStringLiteral("totalStorageRow"));
  totalHolder_->addWidget(total_);
  basis_->setText(q(t.tlStorageBasis(cameraSummaryText(t), captureFileFormatText(t), formatFrameSize(size))));
}

// Reads the value back from the current row. Like basisText(), it is empty until the card has been
// built.
QString StorageEstimateCard::totalText() const { return total_ ? total_->params().value : QString(); }

QString StorageEstimateCard::basisText() const { return basis_ ? basis_->text() : QString(); }

}  // namespace orvane::planning
