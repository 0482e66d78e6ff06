/*
 * Opens, replaces and closes the one floating panel a page may have, and builds the photo areas
 * list shown in it. The open panel is recorded in the page's PanoramaSimulation, and each opening
 * or closing bumps the panel revision. The frame around the content listens to that revision and
 * to the planner's settings revision and makes its content anew through the builder it was given.
 * The list's actions therefore only change the page's state and bump the revision; the fresh list
 * then comes from the frame, not from the list itself.
 */
#include "viewfinder/page/ui/panorama_floating_panels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/ui/panorama_settings_sheet.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_panorama_mode.h"

namespace orvane::viewfinder {
namespace {

constexpr int kSheetMaxWidth = 640;
constexpr double kSheetMaxHeightShare = 0.85;

// The floating panel's frame: the builder's view, made again whenever the
// settings or the panel revision change; empty once the page is gone.
class FloatingPanelFrame : public QWidget {
 public:
  FloatingPanelFrame(ViewfinderPage& page, std::function<QWidget*(QWidget*)> build)
      : page_(&page), build_(std::move(build)) {
    setObjectName(QStringLiteral("panoramaFloatingPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    const auto refresh = [this] { rebuild(); };
    listening_.push_back(PanoramaSimulation::of(page).panelRevision.addListener(refresh));
    // Without a planner, or with one that offers no settings revision, the frame follows the panel
    // revision alone.
    if (viewfinderPanoramaPort.filled() && viewfinderPanoramaPort.get().settingsRevision) {
      if (auto* revision = viewfinderPanoramaPort.get().settingsRevision()) {
        listening_.push_back(revision->addListener(refresh));
      }
    }
  }

  QWidget* content() const { return content_; }
  // The sheet's place in the overlay, once inserted.
  platform::ui::OverlayEntry entry;

 protected:
  // The content reads the app's messages as it is made: once it stands in the overlay.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // Only the first showing builds here; a frame hidden and shown again keeps its content, which
    // the revisions keep up to date.
    if (content_ == nullptr) rebuild();
  }

 private:
  // Throws the old content away and asks the builder for a new one. The builder may return null,
  // for instance when the planner offers no form, and the frame then stays empty until a later
  // revision.
  void rebuild() {
    const ViewfinderPanoramaPort* planner = viewfinderPanoramaPort.filled() ? &viewfinderPanoramaPort.get() : nullptr;
    // The field being typed in stays.
    if (content_ != nullptr && planner != nullptr && planner->settingsBeingEdited && planner->settingsBeingEdited()) {
      return;
    }
    if (content_ != nullptr) {
      // This can run inside a click on a button of the old content: selectRow bumps the revision,
      // whose listener ends up here. The content is therefore only hidden now and deleted later
      // from the event loop, once the click handler has returned.
      layout()->removeWidget(content_);
      content_->hide();
      content_->deleteLater();
    }
    content_ = nullptr;
    if (page_ && build_) content_ = build_(this);
    if (content_ == nullptr) return;
    layout()->addWidget(content_);
    content_->show();
    // The overlay places the sheet again by its new size.
    layout()->invalidate();
    if (QWidget* sheet = parentWidget()) sheet->updateGeometry();
    entry.rebuild();
  }

  QPointer<ViewfinderPage> page_;
  std::function<QWidget*(QWidget*)> build_;
  QWidget* content_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

// One decimal and the degree sign, so 12.34 reads "12.3°". QString::number ignores the locale and
// writes a dot everywhere.
QString degreesText(double degrees) { return QString::number(degrees, 'f', 1) + QChar(0x00B0); }

// The selected camera's sensor, or the fallback body while none is selected. The settings sheet
// gets this as a function and not as a value, so that it can ask for the camera itself.
common::CameraSensor cameraBody() {
  return common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
}

}  // namespace

void openFloatingPanel(ViewfinderPage& page, const std::string& kind, std::function<QWidget*(QWidget*)> build) {
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  // The toggle: asking for the kind that is already open ends here with the panel closed.
  if (simulation.floating && simulation.floating->kind == kind) return closeFloatingPanel(page);
  // Comes before the host is looked up, so without a root overlay the old panel is closed all the
  // same and no new one opens.
  closeFloatingPanel(page);
  platform::ui::OverlayHost* host = platform::ui::OverlayHost::rootOf(&page);
  if (host == nullptr) return;
  auto* frame = new FloatingPanelFrame(page, std::move(build));
  auto panel = std::make_shared<PanoramaSimulation::FloatingPanel>();
  panel->kind = kind;
  // Dragged away: the sheet goes, and the page forgets it while it is still the open one.
  const QPointer<ViewfinderPage> self(&page);
  // The sheet's callback holds the panel's record weakly, so it does not keep the record alive;
  // once the record is gone, the lock fails and there is nothing left to dismiss.
  const std::weak_ptr<PanoramaSimulation::FloatingPanel> dismissed = panel;
  auto* sheet = new FloatingSheet(frame, [self, dismissed] {
    const std::shared_ptr<PanoramaSimulation::FloatingPanel> shown = dismissed.lock();
    if (!shown || shown->sheet.closed) return;
    closeFloatingSheet(shown->sheet);
    if (!self) return;
    PanoramaSimulation& simulation = PanoramaSimulation::of(*self);
    // Another panel may have taken the place of this one meanwhile. Comparing the records, not the
    // kinds, keeps a late dismissal from wiping out the newer panel's record.
    if (simulation.floating != shown) return;
    simulation.floating.reset();
    simulation.bumpPanelRevision();
  });
  panel->sheet.entry = host->insert(sheet, platform::ui::OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
  // The frame needs the entry to have the overlay place the sheet again after a rebuild, and the
  // entry exists only once the sheet is inserted.
  frame->entry = panel->sheet.entry;
  simulation.floating = std::move(panel);
  simulation.bumpPanelRevision();
}

void closeFloatingPanel(ViewfinderPage& page) {
  PanoramaSimulation& simulation = PanoramaSimulation::of(page);
  if (!simulation.floating) return;
  // Taken out of the simulation before the sheet is closed, so whatever runs during the closing
  // already finds no open panel, while this local pointer keeps the record alive to the end.
  const std::shared_ptr<PanoramaSimulation::FloatingPanel> panel = std::move(simulation.floating);
  simulation.floating.reset();
  closeFloatingSheet(panel->sheet);
  simulation.bumpPanelRevision();
}

std::optional<std::string> openFloatingPanelKind(const ViewfinderPage& page) {
  const PanoramaSimulation* simulation = PanoramaSimulation::find(page);
  if (simulation == nullptr || !simulation->floating) return std::nullopt;
  return simulation->floating->kind;
}

void openPhotoAreasPanel(ViewfinderPage& page) {
  QPointer<ViewfinderPage> self(&page);
  openFloatingPanel(page, "rows", [self](QWidget* parent) -> QWidget* { return new PhotoAreasPanel(self, parent); });
}

void openAdjustViewPanel(ViewfinderPage& page) {
  openFloatingPanel(page, "adjust", [](QWidget* parent) -> QWidget* {
    // Asked at each build, not once at the opening, so a planner that arrives later fills the
    // panel at the next revision.
    if (!viewfinderPanoramaPort.filled() || !viewfinderPanoramaPort.get().coverageForm) return nullptr;
    return viewfinderPanoramaPort.get().coverageForm(parent);
  });
}

QCoro::Task<> openPanoramaSettingsSheet(ViewfinderPage& page) {
  closeFloatingPanel(page);
  const QPointer<ViewfinderPage> self(&page);
  // At most 85 percent of the window's height, rounded down: a window 1000 high allows 850. The
  // page is read here, before the first suspension; the builder below holds only the guarded
  // pointer.
  const int maxHeight = static_cast<int>(page.window()->height() * kSheetMaxHeightShare);
  // Made under the page, whose messages it reads as it is made; the sheet takes it over.
  co_await common::showAppModalSheet([self]() -> QWidget* { return new PanoramaSettingsSheet(cameraBody, self); },
                                     &page,
                                     {.maxWidth = kSheetMaxWidth, .maxHeight = maxHeight, .scrollControlled = true});
}

PhotoAreasPanel::PhotoAreasPanel(ViewfinderPage* page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("panoramaPhotoAreas"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(4);
  rebuild();
}

// Picking a row also turns the areas on and drops the hover mark. The state is changed before the
// revision is bumped, because the rebuild that the bump sets off reads it.
void PhotoAreasPanel::selectRow(int number) {
  if (!page_) return;
  page_->update([&](ViewfinderPageState& state) {
    state.panorama.photoAreasShown = true;
    state.panorama.selectedRow = number;
    state.panorama.hoveredRow.reset();
  });
  PanoramaSimulation::of(*page_).bumpPanelRevision();
}

// Leaves selectedRow as it is; with the areas off, rebuild marks no row as chosen in spite of it.
void PhotoAreasPanel::clear() {
  if (!page_) return;
  page_->update([](ViewfinderPageState& state) {
    state.panorama.photoAreasShown = false;
    state.panorama.hoveredRow.reset();
  });
  PanoramaSimulation::of(*page_).bumpPanelRevision();
}

void PhotoAreasPanel::hoverRow(std::optional<int> number) {
  if (!page_) return;
  page_->update([&](ViewfinderPageState& state) { state.panorama.hoveredRow = number; });
  PanoramaSimulation::of(*page_).bumpPanelRevision();
}

// Fills the list from the current plan, first as data in rows_, then as one button per row and the
// "Off" button. Without a page or a localization scope above the panel it leaves the list empty,
// since the labels need the messages.
void PhotoAreasPanel::rebuild() {
  rows_.clear();
  rowViews_.clear();
  off_ = nullptr;
  if (!page_ || common::LocalizationScope::nearest(this) == nullptr) return;
  const l10n::viviz::Messages messages(*common::appMessagesOf(this));
  const ViewfinderPageState& state = page_->state();
  const PanoramaPlanView plan = currentPanoramaPlan();
  // A named empty profile for the reference below to bind to when there is no scene or no skyline;
  // the rows are then classified against no horizon.
  const std::vector<double> noHorizon;
  const std::vector<double>& horizon =
      state.panorama.scene && state.panorama.scene->skylineProfile ? *state.panorama.scene->skylineProfile : noHorizon;
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    const PanoramaPlanRow& row = plan.rows[i];
    std::vector<PanoramaRowShot> shots;
    PhotoAreaRow line{.number = static_cast<int>(i) + 1,
                      .shotCount = static_cast<int>(row.shots.size()),
                      .elevation = row.pitch,
                      .yawStep = row.yawStep};
    for (const PanoramaPlanShot& shot : row.shots) {
      shots.push_back(shot.view);
      line.azimuths.push_back(shot.view.yaw);
    }
    line.kind = classifyRow(shots, horizon);
    rows_.push_back(std::move(line));
  }
  // The selected row goes when the plan no longer has it.
  std::optional<int> selected = state.panorama.selectedRow;
  // Row numbers start at 1, so with 3 rows a selected 3 stays and a 4 is dropped. Only the local
  // copy is reset: the state keeps its number, and the row shows as chosen again if the plan grows
  // back.
  if (selected && *selected > static_cast<int>(rows_.size())) selected.reset();
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPointer<PhotoAreasPanel> self(this);
  for (const PhotoAreaRow& row : rows_) {
    const bool chosen = state.panorama.photoAreasShown && selected == row.number;
    QString text =
        QString::fromStdString(messages.vrPanoRowN(row.number)) + QStringLiteral("  ") + degreesText(row.elevation) +
        QStringLiteral("  ") +
        QString::fromStdString(messages.vrPanoRowShotsStep(row.shotCount, degreesText(row.yawStep).toStdString())) +
        QStringLiteral("  ") +
        QString::fromStdString(row.kind == PanoramaRowClass::land ? messages.vrPanoRowLand() : messages.vrPanoRowSky());
    // The chosen row gets a second line with the azimuth of each of its shots, for example "0.0° ·
    // 30.0° · 60.0°".
    if (chosen) {
      QStringList azimuths;
      for (const double azimuth : row.azimuths) azimuths << degreesText(azimuth);
      text += QStringLiteral("\n") + azimuths.join(QStringLiteral(" · "));
    }
    auto* button = new QPushButton(text, this);
    button->setFlat(true);
    button->setCheckable(true);
    button->setChecked(chosen);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
    if (state.panorama.hoveredRow == row.number) button->setFont(theme.font(1.0, 700));
    const int number = row.number;
    connect(button, &QPushButton::clicked, this, [self, number] {
      if (self) self->selectRow(number);
    });
    button->setAttribute(Qt::WA_Hover);
    column_->addWidget(button);
    rowViews_.push_back(button);
  }
  auto* off = new QPushButton(QString::fromStdString(messages.vrPanoRowsOff()), this);
  off->setCheckable(true);
  off->setChecked(!state.panorama.photoAreasShown);
  connect(off, &QPushButton::clicked, this, [self] {
    if (self) self->clear();
  });
  column_->addWidget(off);
  off_ = off;
}

}  // namespace orvane::viewfinder
