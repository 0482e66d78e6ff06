#include "common/widgets/device/camera_status_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/device/device_icon_button.h"
#include "common/widgets/device/ports.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

const QString kSeparator = QStringLiteral(" · ");

// The connected camera's line: name, " · ", link, then " · " and the battery
// level with "%" when known, then `suffix`.
QString cameraStatusLine(const CameraStatusSource& source, const QString& suffix) {
  QString line = source.displayName + kSeparator + source.linkLabel;
  if (source.batteryLevel) line += kSeparator + QString::number(*source.batteryLevel) + QStringLiteral("%");
  return line + suffix;
}

}  // namespace

CameraStatusHeaderTexts cameraStatusHeaderTexts(const QObject* context, QString suffix) {
  const auto catalogue = appLocalizationsOf(context);
  const ::orvane::l10n::cards::Messages messages(*catalogue);
  const auto q = [](const std::string& text) { return QString::fromStdString(text); };
  return {.noCameraText = q(messages.eclipseShootNoCamera()),
          .connectLabel = q(messages.textConnect()),
          .openTooltip = q(messages.eclipseShootOpenCamera()),
          .disconnectTooltip = q(messages.textDisconnect()),
          .suffix = std::move(suffix)};
}


CameraStatusHeader::CameraStatusHeader(std::optional<CameraStatusSource> source, CameraStatusHeaderTexts texts,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("cameraStatusHeader");
  const auto& colours = platform::ui::Theme::of(parent != nullptr ? parent : this).colors();
  const bool connected = source && source->connected;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(iconLabel("photo_camera", 20, connected ? colours.accent : colours.dimText, this), 0,
                 Qt::AlignVCenter);
  row->addSpacing(6);
  title_ = new ThemedText(connected ? cameraStatusLine(*source, texts.suffix) : texts.noCameraText,
                          {.weight = 700, .maxLines = 2}, this);
  title_->setObjectName("cameraStatusTitle");
  row->addWidget(title_, 1, Qt::AlignVCenter);
  const CaptureSourceActionsPort& actions = captureSourceActionsPort.get();
  if (!connected) {
    if (actions.connectCamera) {
      auto* button = new QPushButton(texts.connectLabel, this);
      button->setObjectName("cameraStatusConnect");
      button->setFlat(true);
      // A compact text button in the accent, as text buttons are drawn.
      button->setStyleSheet(
          QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; font-weight: 600; }")
              .arg(colours.accent.name()));
      button->setCursor(Qt::PointingHandCursor);
      connect(button, &QPushButton::clicked, this, [this] {
        // Looked up again: the port may have changed since the row was built.
        if (const auto& connectCamera = captureSourceActionsPort.get().connectCamera) connectCamera(this);
      });
      row->addWidget(button, 0, Qt::AlignVCenter);
      connect_ = button;
    }
    return;
  }
  if (actions.openCaptureSource) {
    open_ = deviceIconButton("open_in_new", texts.openTooltip, colours.text, this);
    open_->setObjectName("cameraStatusOpen");
    connect(open_, &QToolButton::clicked, this, [this] {
      if (const auto& open = captureSourceActionsPort.get().openCaptureSource) open(this);
    });
    row->addWidget(open_, 0, Qt::AlignVCenter);
  }
  disconnect_ = deviceIconButton("link_off", texts.disconnectTooltip, colours.text, this);
  disconnect_->setObjectName("cameraStatusDisconnect");
  connect(disconnect_, &QToolButton::clicked, this, [this, action = std::move(source->disconnect)] {
    if (action) action(disconnect_);
  });
  row->addWidget(disconnect_, 0, Qt::AlignVCenter);
}

QString CameraStatusHeader::titleText() const { return title_->text(); }

}  // namespace orvane::common::inline widgets
