/*
 * Builds the outlined preview button and, on a press, passes a freshly produced selection to the
 * shared handler slot before closing the page. Whether the button shows is decided once, at
 * construction, so the slot has to be filled before the button is made.
 */
#include "planning/sequencer/ui/preview_in_vr_button.h"

#include "planning/sequencer/shoot_tool_preview.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

PreviewInVrButton::PreviewInVrButton(const QString& label, Producer producer, QWidget* parent)
    : QPushButton(label, parent), producer_(std::move(producer)) {
  setObjectName(QStringLiteral("previewInVrButton"));
  const auto& colours = platform::ui::Theme::of(parent).colors();
  setIcon(platform::ui::materialQIcon("3d_rotation", colours.accent, 18));
  setIconSize(QSize(18, 18));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QColor border = colours.accent;
  // The border is drawn at 60% opacity; the style sheet therefore takes its colour in the ARGB
  // form, which keeps the alpha.
  border.setAlphaF(0.6);
  setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 12px 0; "
                               "color: %2; background: transparent; }")
                    .arg(border.name(QColor::HexArgb), colours.accent.name()));
  // Hidden, not shown-empty: a hidden widget takes no room in its layout.
  if (!toolSelectionSlot()) setVisible(false);
  connect(this, &QPushButton::clicked, this, [this] { press(); });
}

void PreviewInVrButton::press() {
  // A copy, so the handler being run stays intact even if the slot is assigned meanwhile.
  const ToolSelectionHandler handler = toolSelectionSlot();
  if (!handler || !producer_) return;
  const std::optional<ShootToolSelection> selection = producer_();
  // With no selection the press ends here and the page stays open.
  if (!selection) return;
  // The navigator is found before the handler runs: closing the route may delete this button.
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(this);
  handler(*selection);
  if (navigator != nullptr && navigator->canPop()) navigator->pop();
}

}  // namespace orvane::planning
