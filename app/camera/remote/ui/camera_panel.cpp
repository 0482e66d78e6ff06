/*
 * Lists the connected cameras in a dock panel and brings a parked one to the front on a tap. The
 * manager's listener calls follow(), which takes a snapshot of names and ids and calls build()
 * when it differs from the last one; build() replaces the whole surface. A tap asks the manager to
 * resume that camera, and the resulting notification leads back into follow(), so rows are never
 * edited in place.
 */
#include "camera/remote/ui/camera_panel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "camera/camera_driver.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/remote/ui/exposure_panel_header.h"
#include "camera/search/camera_command_feedback.h"
#include "camera/ui/camera_panel_controls.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A camera row; a tap anywhere on it runs its action.
class CameraRowView final : public QWidget {
 public:
  // Copies the action out of the row, because build() clears rows_ while an old row widget may
  // still be alive.
  CameraRowView(const CameraRow& row, QWidget* parent) : QWidget(parent), onTap_(row.onTap) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(platform::ui::materialIconPixmap(row.icon, row.iconColor, 22, devicePixelRatioF()));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(qs(row.title), this);
    title->setObjectName(QStringLiteral("camera_row_title"));
    title->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
    auto* subtitle = new QLabel(qs(row.subtitle), this);
    subtitle->setObjectName(QStringLiteral("camera_row_subtitle"));
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.7); font-size: 12px;"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Acts on release and only inside the row, so sliding off before letting go cancels the tap. The
  // action may lead to build() replacing this very widget.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

CameraPanel::CameraPanel(CameraConnectionManager& manager, std::function<void()> closePanels, QWidget* parent)
    : QWidget(parent), manager_(manager), closePanels_(std::move(closePanels)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The layout has to exist before follow() runs, as build() adds the surface to it. The direct
  // call below shows the cameras that are already connected.
  cameraListener_ = manager_.addListener([this] { follow(); });
  follow();
}

// Compares snapshots, so manager notifications that change no name or id leave the rows and their
// scroll position alone. A driver whose link is not in the connected state counts as no camera.
void CameraPanel::follow() {
  std::optional<Shown> shown;
  const std::shared_ptr<CameraDriver>& driver = manager_.driver();
  if (driver && manager_.linkState() == CameraLinkState::connected) {
    shown = Shown{driver->cameraName(), {}};
    for (const auto& parked : manager_.parkedCameras()) shown->parked.emplace_back(parked->id, parked->model);
  }
  // shown_ is an optional inside an optional: the outer one is empty until the first build, the
  // inner one when no camera is connected. The first call therefore builds even without a camera.
  if (shown_ && *shown_ == shown) return;
  shown_ = shown;
  build(shown);
}

// Drops the old surface and, if a camera is connected, makes a new one. Without a camera the panel
// is left with no rows and no surface.
void CameraPanel::build(const std::optional<Shown>& shown) {
  if (surface_) {
    // Out of the panel at once, freed later: the rebuild may come from one of its rows.
    surface_->setParent(nullptr);
    surface_->deleteLater();
  }
  surface_ = nullptr;
  rows_.clear();
  if (!shown) return;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The front camera has the accent icon and an empty action, which makes its row ignore taps.
  rows_.push_back({"photo_camera", colors.accent, shown->front, texts.ridizuCamerasForeground(), {}});
  for (const auto& [id, name] : shown->parked) {
    // The action captures its own copy of the id, since the snapshot it comes from is replaced as
    // soon as the cameras change places.
    rows_.push_back({"photo_camera", Qt::white, name, texts.ridizuCamerasParked(), [this, id] {
                       runCameraAction(this, [manager = &manager_, id] { return manager->resumeParkedCamera(id); });
                     }});
  }

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 4);
  column->setSpacing(0);
  column->addWidget(new ExposurePanelHeader({"photo_camera",
                                             texts.ridizuCamerasTitle(),
                                             [close = closePanels_] {
                                               if (close) close();
                                             },
                                             {}},
                                            content));
  auto* body = new QWidget;
  auto* list = new QVBoxLayout(body);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  for (const CameraRow& row : rows_) list->addWidget(new CameraRowView(row, body));
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With 1080 px available the cap is 540: rows that need 150 px get 150, rows that need 700 get
  // 540 and scroll. 400 is used when there is no screen to ask.
  const int halfScreen = screen ? screen->availableGeometry().height() / 2 : 400;
  auto* area = new QScrollArea(content);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);
  area->setWidget(body);
  body->setAutoFillBackground(false);
  // As high as the rows, up to half the screen; the dock gives the panel what it asks.
  area->setFixedHeight(std::min(body->sizeHint().height(), halfScreen));
  column->addWidget(area);
  auto* surface = new CameraPanelSurface(content, this);
  layout()->addWidget(surface);
  // A child added to a parent that is already visible does not appear at once on its own.
  surface->show();
  surface_ = surface;
}

}  // namespace orvane::camera
