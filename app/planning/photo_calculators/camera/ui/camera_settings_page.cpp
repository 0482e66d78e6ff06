/*
 * Builds a scrolling page of camera settings and keeps its cards in step with the shared camera
 * and exposure values. The constructor starts loading those values and registers listeners, while
 * the widgets are made at the first show. A change in a listened value queues refresh(), which
 * works out the shown camera again and hands it on, so the page itself stores no selection. The
 * circle-of-confusion and capture file cards write to the shared values directly, and their edits
 * come back to the page through the same listeners.
 */
#include "planning/photo_calculators/camera/ui/camera_settings_page.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "planning/photo_calculators/camera/sensor_entries.h"
#include "planning/photo_calculators/camera/ui/camera_chooser_row.h"
#include "planning/photo_calculators/camera/ui/capture_file_card.h"
#include "planning/photo_calculators/camera/ui/coc_card.h"
#include "planning/photo_calculators/camera/ui/exposure_limits_panel.h"
#include "planning/photo_calculators/camera/ui/my_camera_chips.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

// Comes on top of the column's own spacing of 8, so sections stand further apart than a title and
// its card.
constexpr int kSectionGap = 18;

QLabel* sectionTitle(const QString& text, QWidget* parent) {
  QLabel* title = common::themedLabel(text, parent, 1.0, 700, platform::ui::Theme::of(parent).colors().dimText);
  title->setObjectName(QStringLiteral("cameraSettingsSectionTitle"));
  return title;
}

}  // namespace

// Does nothing when no navigator is found for the context. The push runs detached, so the caller
// neither waits for the page to close nor gets a result from it.
void openCameraSettingsPage(const QWidget* context, bool showExposureLimits) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(context);
  if (navigator == nullptr) return;
  platform::runDetached(navigator->pushNamed(kCameraSettingsRoute, {{"showExposureLimits", showExposureLimits}}));
}

CameraSettingsPage::CameraSettingsPage(bool showExposureLimits, QWidget* parent)
    : QWidget(parent), showExposureLimits_(showExposureLimits) {
  setObjectName(QStringLiteral("cameraSettingsPage"));
  // Started, never awaited: the page shows what the values hold and follows them.
  common::loadCameraBodyPrefs();
  common::restoreExposureSettings();
  CameraShortcutStore::instance().ensureCameraShortcutsLoaded();
  // Later changes come from the cards' own handlers: refresh after them.
  const auto later = [this] { QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection); };
  // The page is the context object of the queued call, so Qt drops a refresh that is still waiting
  // when the page is destroyed. Two changes in a row queue two refreshes, and each reads the
  // values current when it runs.
  listeners_.push_back(common::selectedCameraNotifier().addListener(later));
  listeners_.push_back(common::cocPixelLevel().addListener(later));
  listeners_.push_back(common::exposureSettings().captureFormat.addListener(later));
  listeners_.push_back(common::exposureSettings().perShotMb.addListener(later));
}

CameraSettingsPage::~CameraSettingsPage() = default;

void CameraSettingsPage::showEvent(QShowEvent* event) {
  // Built when first shown: the texts come from the messages above the page.
  if (!built_) build();
  QWidget::showEvent(event);
}

// The fallback is made anew for each call and is not written to the notifier, so showing it does
// not select a camera.
common::CameraSensor CameraSettingsPage::shownCamera() const {
  const std::optional<common::CameraSensor>& selected = common::selectedCameraNotifier().value();
  if (selected) return *selected;
  return common::defaultCameraBody(*common::appLocalizationsOf(this));
}

QString CameraSettingsPage::summaryText() const {
  const common::CameraSensor camera = shownCamera();
  QString text = QString::fromStdString(formatSensorLabel(*common::appLocalizationsOf(this), camera));
  // Without a known pitch the line ends after the sensor label. A pitch of 4.391 adds " · 4.39
  // μm".
  if (const std::optional<double> pitch = pixelPitchUm(camera)) {
    text += QStringLiteral(" · ") + QString::number(*pitch, 'f', 2) + QStringLiteral(" μm");
  }
  return text;
}

void CameraSettingsPage::build() {
  built_ = true;
  const common::CameraSensor camera = shownCamera();
  // The content joins the page before the cards are made: they read their
  // texts from the messages above them.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("cameraSettingsScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  // The scroll area takes ownership of the content widget, which was made without a parent.
  scroll->setWidget(content);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(8);
  const auto gap = [column] { column->addSpacing(kSectionGap); };

  column->addWidget(sectionTitle(viewMessage(this, "label_my_camera"), content));
  chips_ = new MyCameraChips(camera, content);
  column->addWidget(chips_);
  gap();

  column->addWidget(sectionTitle(viewMessage(this, "text_camera"), content));
  chooser_ = new CameraChooserRow(camera, content);
  column->addWidget(chooser_);
  summary_ = common::themedLabel(summaryText(), content, 0.85, 400, platform::ui::Theme::of(this).colors().dimText);
  summary_->setObjectName(QStringLiteral("cameraSummary"));
  column->addWidget(summary_);
  gap();

  column->addWidget(sectionTitle(viewMessage(this, "text_circle_of_confusion"), content));
  coc_ = new CocCard(camera, content);
  column->addWidget(coc_);
  gap();

  column->addWidget(sectionTitle(viewMessage(this, "settings_files_section"), content));
  captureFile_ = new CaptureFileCard(content);
  column->addWidget(captureFile_);
  // Counts the four sections that are always built; the optional limits panel below makes it five.
  sectionCount_ = 4;

  if (showExposureLimits_) {
    gap();
    // The panel brings its own header, so it gets no section title. It is not kept in a member
    // because refresh() has nothing to pass to it.
    auto* limits = new ExposureLimitsPanel(/*showHeader=*/true, /*showWarnings=*/true, content);
    limits->setObjectName(QStringLiteral("exposureLimitsPanel"));
    column->addWidget(limits);
    ++sectionCount_;
  }
  // Takes up the spare height, so that short content stays at the top instead of spreading out.
  column->addStretch(1);

  auto* scaffold = new common::ToolPageScaffold(
      {.title = viewMessage(this, "text_camera"), .body = common::wrapMouseDragScroll(scroll)}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
}

void CameraSettingsPage::refresh() {
  // A listener may fire before the first show, while the card pointers are still null. Nothing is
  // lost by returning, since build() reads the current values.
  if (!built_) return;
  const common::CameraSensor camera = shownCamera();
  chips_->setCamera(camera);
  chooser_->setCamera(camera);
  summary_->setText(summaryText());
  coc_->setCamera(camera);
  // Takes no camera: the card reads the selection itself, and with none selected it estimates
  // without a camera rather than with the fallback shown above.
  captureFile_->refresh();
}

}  // namespace orvane::planning
