/*
 * Builds the dock's settings panel and the two preview wheels, which can also be built on their
 * own. The rotation and mirror wheels read their app-wide setting once, when built, and write it
 * back on each change, so there is no apply step. The panel keeps no state itself: the owner's two
 * callbacks move into the header's close and disconnect handlers.
 */
#include "camera/remote/ui/settings_panel.h"

#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "camera/remote/preview_settings.h"
#include "camera/remote/ui/composition_grid_picker.h"
#include "camera/remote/ui/exposure_panel_header.h"
#include "camera/ui/camera_panel_controls.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/bounded_scroll_panel.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

// Callers name T outright, as a lambda cannot be matched to std::function<QString(const T&)> by
// deduction. The callbacks are moved into the wheel and run long after this call, so they must not
// refer to the caller's locals.
template <typename T>
QWidget* displayWheel(QWidget* parent, const char* key, const std::string& label, std::vector<T> values, T value,
                      std::function<QString(const T&)> labelOf, std::function<void(const T&)> onChanged) {
  common::ValuePickerParams<T> params;
  params.label = QString::fromStdString(label);
  params.values = std::move(values);
  params.value = value;
  params.labelOf = std::move(labelOf);
  params.onChanged = std::move(onChanged);
  params.customStep = 0.1;
  params.showTitle = true;
  auto* wheel = new common::ValuePicker<T>(std::move(params), parent);
  wheel->setObjectName(QString::fromLatin1(key));
  return wheel;
}

// A value outside the enumerators is labelled as no mirror.
std::string mirrorLabel(const l10n::cards::Messages& texts, PreviewMirrorMode mode) {
  switch (mode) {
    case PreviewMirrorMode::none:
      return texts.ridizuMirrorNone();
    case PreviewMirrorMode::horizontal:
      return texts.ridizuMirrorHorizontal();
    case PreviewMirrorMode::vertical:
      return texts.ridizuMirrorVertical();
    case PreviewMirrorMode::both:
      return texts.ridizuMirrorBoth();
  }
  return texts.ridizuMirrorNone();
}

}  // namespace

// The parent must already stand where the localizations can be found, as the texts are read
// through it at once.
QWidget* buildPreviewRotationWheel(QWidget* parent) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  // The mask brings any stored number of turns into the wheel's 0 to 3: 5 becomes 1 and -1 becomes
  // 3. The label multiplies by 90, so 3 turns read 270°, while the setting keeps the turns, not
  // the degrees.
  return displayWheel<int>(
      parent, "ridizu_wheel_preview_rotation", texts.ridizuPreviewRotation(), {0, 1, 2, 3},
      previewRotationSetting().value() & 3, [](const int& turns) { return QStringLiteral("%1°").arg(turns * 90); },
      [](const int& turns) { previewRotationSetting().setValue(turns); });
}

QWidget* buildPreviewMirrorWheel(QWidget* parent) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  using M = PreviewMirrorMode;
  // The labels are filled in this order but looked up by the mode's numeric value, so the
  // enumerators must count from 0 in the same order. A mode added to the enum needs its place here
  // too.
  const std::vector<M> modes = {M::none, M::horizontal, M::vertical, M::both};
  std::vector<QString> labels;
  for (M mode : modes) labels.push_back(QString::fromStdString(mirrorLabel(texts, mode)));
  // The label function captures its own copy of the labels, because the wheel calls it after this
  // function has returned.
  return displayWheel<M>(
      parent, "ridizu_wheel_preview_mirror", texts.ridizuPreviewMirror(), modes, previewMirrorSetting().value(),
      [labels](const M& mode) { return labels[static_cast<std::size_t>(mode)]; },
      [](const M& mode) { previewMirrorSetting().setValue(mode); });
}

SettingsPanel::SettingsPanel(std::function<void()> closePanels, std::function<void()> disconnect, QWidget* parent)
    : QWidget(parent) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // In the tree from the start: the wheels read their texts from it.
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 4);
  column->setSpacing(0);

  // Made without a parent and handed to the header below, which shows it among its actions.
  auto* unlink = new QToolButton;
  unlink->setObjectName(QStringLiteral("settings_disconnect"));
  unlink->setFixedSize(32, 32);
  unlink->setAutoRaise(true);
  unlink->setIcon(platform::ui::materialQIcon("link_off", platform::ui::Theme::of(this).colors().statusCaution, 20));
  unlink->setToolTip(QString::fromStdString(texts.textDisconnect()));
  // Must come before the connect call, which moves the callback away; tested afterwards, the
  // function could already be empty. Without a callback the button is greyed out.
  unlink->setEnabled(static_cast<bool>(disconnect));
  connect(unlink, &QToolButton::clicked, this, [disconnect = std::move(disconnect)] {
    if (disconnect) disconnect();
  });
  column->addWidget(new ExposurePanelHeader({"settings",
                                             texts.actionSettings(),
                                             [close = std::move(closePanels)] {
                                               if (close) close();
                                             },
                                             {unlink}},
                                            content));

  auto* tabs = new QTabWidget(content);
  tabs->setObjectName(QStringLiteral("settings_tabs"));
  tabs->setDocumentMode(true);
  // Parented at once, through the tabs and content up to this panel, so the wheel builders below
  // can find their texts.
  auto* display = new QWidget(tabs);
  display->setObjectName(QStringLiteral("display"));
  auto* wheels = new QVBoxLayout(display);
  wheels->setContentsMargins(0, 8, 0, 0);
  wheels->addWidget(new CompositionGridPicker(display));
  wheels->addWidget(buildPreviewRotationWheel(display));
  wheels->addWidget(buildPreviewMirrorWheel(display));
  tabs->addTab(display, QString::fromStdString(texts.textDisplay()));
  // Only the tabs go into the scroll panel; the header stays in the column above and does not
  // scroll away. The height limit is taken once, when the panel is built.
  column->addWidget(new common::BoundedScrollPanel(common::halfScreenHeight(), tabs, content));
  layout->addWidget(new CameraPanelSurface(content, this));
}

}  // namespace orvane::camera
