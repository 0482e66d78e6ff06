/*
 * Makes outlined buttons that restyle themselves with the theme, and a fixed-height strip that
 * holds two of them and scrolls sideways when too narrow. The strip's constructor creates both
 * through the shared button factory and then binds each to the callback it was given. A click runs
 * that callback directly, and the strip keeps no other state.
 */
#include "map/overlays/settings_and_about/ui/theme_file_buttons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <utility>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {
constexpr int kIcon = 18;
constexpr int kGap = 12;
}  // namespace

QPushButton* themeOutlinedButton(const QString& label, const char* icon, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setCursor(Qt::PointingHandCursor);
  // Holds the raw icon pointer for later restyles, so the name must outlive the button, as a
  // string literal does. The icon is made again here because its colour is fixed when it is
  // created.
  const auto style = [button, icon] {
    const auto& colors = platform::ui::Theme::of(button).colors();
    if (icon != nullptr) {
      button->setIcon(platform::ui::materialQIcon(icon, colors.accent, kIcon));
      button->setIconSize(QSize(kIcon, kIcon));
    }
    button->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:1px solid %2;"
                                         "border-radius:18px;padding:10px 20px;}"
                                         "QPushButton:disabled{color:%3;border-color:%3;}")
                              .arg(colors.accent.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb),
                                   colors.dimText.name(QColor::HexArgb)));
  };
  style();
  platform::ui::Theme::repaintOnChange(button, style);
  return button;
}

ThemeFileButtons::ThemeFileButtons(std::function<void()> exportAction, std::function<void()> importAction,
                                   QWidget* parent)
    : QScrollArea(parent) {
  setObjectName(QStringLiteral("themeFileButtons"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kGap);
  setWidget(row);
  viewport()->setAutoFillBackground(false);
  export_ = themeOutlinedButton(common::viewMessage(this, "text_export"), "upload", row);
  export_->setObjectName(QStringLiteral("themeExport"));
  import_ = themeOutlinedButton(common::viewMessage(this, "text_import"), "download", row);
  import_->setObjectName(QStringLiteral("themeImport"));
  // An empty action leaves its button disabled and unconnected, since calling an empty
  // std::function throws. The test must come before the move.
  const auto wire = [this](QPushButton* button, std::function<void()> action) {
    button->setEnabled(static_cast<bool>(action));
    if (action) connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  };
  wire(export_, std::move(exportAction));
  wire(import_, std::move(importAction));
  layout->addWidget(export_);
  layout->addWidget(import_);
  layout->addStretch(1);
  // Measured once both buttons are in the layout, as an earlier hint would leave them out.
  setFixedHeight(row->sizeHint().height());
}

}  // namespace orvane::map
