/*
 * Shows the current camera as a tappable box beside a button that adds it to the shortcuts. A tap
 * starts the picker in a detached coroutine, whose result goes to saveSelectedCamera and not into
 * the widgets: the box shows another camera only once setCamera is called. The row and its
 * selector each hold a copy of the camera, which the row's setCamera changes together. The add
 * button's state is worked out again whenever the camera or the shortcuts change.
 */
#include "planning/photo_calculators/camera/ui/camera_chooser_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "planning/photo_calculators/camera/ui/pick_camera.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The filled square add button: accent with an accent-ink icon, or
// surfaceAlt with a dim icon while disabled.
class SquareIconButton : public QAbstractButton {
 public:
  // Only the pointer is kept, so the icon name must outlive the button, as a string literal does.
  SquareIconButton(const char* icon, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
    setFixedSize(CameraSelectorButton::kHeight, CameraSelectorButton::kHeight);
    setCursor(Qt::PointingHandCursor);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, isEnabled() ? colors.accent : colors.surfaceAlt);
    painter.setFont(platform::ui::materialIconFont(22));
    painter.setPen(isEnabled() ? colors.accentInk : colors.dimText);
    painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon(icon_));
  }

 private:
  const char* icon_;
};

// The guarded pointer and the camera are taken by value and so live in the coroutine's frame; a
// plain pointer would dangle if the box were deleted during the pick.
QCoro::Task<> runPick(QPointer<CameraSelectorButton> button, common::CameraSensor current) {
  const std::optional<common::CameraSensor> chosen = co_await pickCamera(button, std::move(current));
  // Without a choice the selection stays as it was. The same holds once the box is gone, since the
  // QPointer is then null.
  if (chosen && button) common::saveSelectedCamera(*chosen);
}

}  // namespace

CameraSelectorButton::CameraSelectorButton(common::CameraSensor camera, QWidget* parent)
    : QWidget(parent), camera_(std::move(camera)) {
  setObjectName(QStringLiteral("cameraSelectorButton"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
}

void CameraSelectorButton::setCamera(const common::CameraSensor& camera) {
  camera_ = camera;
  update();
}

void CameraSelectorButton::pick() { platform::runDetached(runPick(this, camera_)); }

// Letting go outside the box does nothing, so a press can be taken back by dragging off it.
void CameraSelectorButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) pick();
}

void CameraSelectorButton::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Moved in by half a pixel so that the 1 px border falls on whole pixels and is not cut at the
  // widget's edge.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(shape, colors.surfaceAlt);
  painter.setPen(colors.border);
  painter.drawPath(shape);
  painter.setFont(platform::ui::materialIconFont(20));
  painter.setPen(colors.dimText);
  painter.drawText(QRect(10, 0, 24, height()), Qt::AlignCenter, platform::ui::materialIcon("photo_camera_outlined"));
  painter.drawText(QRect(width() - 32, 0, 24, height()), Qt::AlignCenter, platform::ui::materialIcon("expand_more"));
  const QFont font = theme.font(1.1, 600);
  painter.setFont(font);
  painter.setPen(colors.text);
  // The text starts after the icon, which ends at 34, and stops 38 px before the right edge, clear
  // of the mark that begins at 32. The max keeps a very narrow box from giving a negative width.
  const QRect text(42, 2, std::max(0, width() - 80), height() - 4);
  // elidedText measures a single line, so it gets the length of two lines less two average
  // characters, an allowance for the space lost where the words wrap. A 240 px box has 160 px of
  // text width, so the name may take 320 px less that allowance.
  const QFontMetrics metrics(font);
  // Two lines at most: a longer name is cut with an ellipsis at the end of the second.
  const QString shown =
      metrics.elidedText(QString::fromStdString(camera_.name), Qt::ElideRight, text.width() * 2 - metrics.averageCharWidth() * 2);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
}

CameraChooserRow::CameraChooserRow(common::CameraSensor camera, QWidget* parent)
    : QWidget(parent), camera_(std::move(camera)) {
  setObjectName(QStringLiteral("cameraChooserRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  selector_ = new CameraSelectorButton(camera_, this);
  row->addWidget(selector_, 1);
  add_ = new SquareIconButton("add_rounded", this);
  add_->setObjectName(QStringLiteral("addMyCameraButton"));
  add_->setToolTip(common::viewMessage(this, "action_add_my_camera"));
  // camera_ is read at the click, so the button adds the camera set last, not the one from
  // construction.
  connect(add_, &QAbstractButton::clicked, this,
          [this] { CameraShortcutStore::instance().addCameraShortcut(camera_); });
  row->addWidget(add_);
  shortcutsListener_ = CameraShortcutStore::instance().cameraShortcuts().addListener([this] { updateAddButton(); });
  // Sets the first state, which no change in the shortcuts has announced.
  updateAddButton();
}

CameraChooserRow::~CameraChooserRow() = default;

void CameraChooserRow::setCamera(const common::CameraSensor& camera) {
  // Set before updateAddButton, which compares this copy with the shortcuts.
  camera_ = camera;
  selector_->setCamera(camera);
  updateAddButton();
}

void CameraChooserRow::updateAddButton() {
  const std::vector<common::CameraSensor>& shortcuts = CameraShortcutStore::instance().list();
  // With no shortcuts at all none_of is true, so the button is enabled.
  add_->setEnabled(std::none_of(shortcuts.begin(), shortcuts.end(), [this](const common::CameraSensor& entry) {
    return common::isSameCamera(entry, camera_);
  }));
  add_->update();
}

}  // namespace orvane::planning
