/*
 * Lays out a localized title and two widgets made by functions of the overlays' panorama views
 * port. When the port is not filled, or one of its functions is empty, that part is left out and
 * its pointer stays null. The constructor builds the fixed part of the column once; rebuildSummary
 * then replaces the plan summary as a whole, first from the constructor and later from the two
 * listeners whose handles the sheet keeps.
 */
#include "viewfinder/overlays/ui/panorama_settings_sheet.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {

PanoramaSettingsSheet::PanoramaSettingsSheet(std::function<common::CameraSensor()> cameraBody, QWidget* parent)
    : QWidget(parent), cameraBody_(std::move(cameraBody)) {
  setObjectName("panoramaSettingsSheet");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("panoramaSettingsScroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  column_ = new QVBoxLayout(content);
  // The desktop window has no bottom safe area to add.
  column_->setContentsMargins(kInset, 0, kInset, kInset);
  column_->setSpacing(0);
  const QWidget* context = parent ? parent : this;
  title_ = new QLabel(QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(context)).vrPanoSettings()),
                      content);
  title_->setObjectName("panoramaSettingsTitle");
  title_->setFont(platform::ui::Theme::of(context).font(1.3, 700));
  column_->addWidget(title_);
  const bool views = overlaysPanoramaViewsPort.filled();
  if (views && overlaysPanoramaViewsPort.get().settingsPanel) {
    column_->addSpacing(kTitleGap);
    panel_ = overlaysPanoramaViewsPort.get().settingsPanel(content);
    column_->addWidget(panel_);
  }
  column_->addStretch(1);
  scroll->setWidget(content);
  // This has to come after the closing stretch is added, since the first rebuildSummary takes the
  // last layout item to be that stretch.
  if (views && overlaysPanoramaViewsPort.get().planSummary) {
    rebuildSummary();
    for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
             &common::lensFocalLengthMm(), &common::selectedCameraNotifier()}) {
      listeners_.push_back(source->addListener([this] { rebuildSummary(); }));
    }
  }
}

void PanoramaSettingsSheet::rebuildSummary() {
  // With title, gap, panel and stretch the count is 4, so the summary's gap goes in at 3, the
  // summary at 4, and the stretch ends up at 5.
  int at = column_->count() - 1;  // before the closing stretch
  if (summary_ != nullptr) {
    // The index is read before the delete, which also takes the widget out of the layout; the gap
    // above stays and is not inserted again.
    at = column_->indexOf(summary_);
    delete summary_;
  } else {
    column_->insertSpacing(at++, kSummaryGap);
  }
  summary_ = overlaysPanoramaViewsPort.get().planSummary(column_->parentWidget(),
                                                         cameraBody_ ? cameraBody_() : common::fallbackCameraBody());
  column_->insertWidget(at, summary_);
}

}  // namespace orvane::viewfinder
