/*
 * A tool button that shows whether two fields are linked; a click just calls back, and the look
 * changes when the owner passes the new flag to setLinked, which redraws through applyLook.
 */
#include "user_data/marker_editor/ui/link_toggle_button.h"

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

LinkToggleButton::LinkToggleButton(bool linked, std::function<void()> onTap, QWidget* parent)
    : QToolButton(parent), linked_(linked), onTap_(std::move(onTap)) {
  setObjectName("linkToggle");
  setFixedSize(36, 36);
  setIconSize(QSize(20, 20));
  setCursor(Qt::PointingHandCursor);
  connect(this, &QToolButton::clicked, this, [this] {
    if (onTap_) onTap_();
  });
  applyLook();
}

void LinkToggleButton::setLinked(bool linked) {
  // An unchanged flag returns early and spares the rebuilding of icon, tooltip and style sheet.
  if (linked == linked_) return;
  linked_ = linked;
  applyLook();
}

void LinkToggleButton::applyLook() {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const QColor ink = linked_ ? colors.accent : colors.dimText;
  setIcon(platform::ui::materialQIcon(linked_ ? "link" : "link_off", ink, 20));
  setToolTip(QString::fromStdString(linked_ ? texts.meLinkLinked() : texts.meLinkUnlinked()));
  // The selector relies on the object name set in the constructor. HexArgb keeps the alpha of the
  // colours, which a plain name() would drop.
  setStyleSheet(QStringLiteral("#linkToggle{background:%1;border:1px solid %2;border-radius:8px;}")
                    .arg((linked_ ? colors.accentSoft : colors.background).name(QColor::HexArgb),
                         (linked_ ? colors.accent : colors.border).name(QColor::HexArgb)));
}

}  // namespace orvane::user_data
