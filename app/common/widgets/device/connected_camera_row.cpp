#include "common/widgets/device/connected_camera_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <utility>

#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_icon_button.h"
#include "common/widgets/device/remote_shoot_hooks.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

ConnectedCameraRow::ConnectedCameraRow(const QString& cameraText, const QString& openTooltip,
                                       const QString& disconnectTooltip, std::function<void()> onDisconnect,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("connectedCameraRow");
  const auto& colors = platform::ui::Theme::of(parent ? parent : this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(iconLabel("photo_camera", 20, colors.dimText, this), 0, Qt::AlignVCenter);
  row->addSpacing(6);
  auto* name = new ThemedText(cameraText,
                              {.weight = 700, .color = [](const platform::ui::ThemeColors& c) { return c.accent; },
                               .maxLines = 2},
                              this);
  name->setObjectName("connectedCameraName");
  row->addWidget(name, 1, Qt::AlignVCenter);
  if (isOpenCameraRemoteHookInstalled()) {
    row->addSpacing(6);
    open_ = deviceIconButton("open_in_new", openTooltip, colors.text, this);
    open_->setObjectName("connectedCameraOpen");
    connect(open_, &QToolButton::clicked, this, [this] { openCameraRemote(this); });
    row->addWidget(open_, 0, Qt::AlignVCenter);
  }
  disconnect_ = deviceIconButton("link_off", disconnectTooltip, colors.text, this);
  disconnect_->setObjectName("connectedCameraDisconnect");
  connect(disconnect_, &QToolButton::clicked, this, [action = std::move(onDisconnect)] {
    if (action) action();
  });
  row->addWidget(disconnect_, 0, Qt::AlignVCenter);
}

}  // namespace orvane::common::widgets
