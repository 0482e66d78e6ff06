#include "common/widgets/device/auto_shoot_controller_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

QFont chipFont(const QWidget* widget, int weight) {
  QFont font = widget->font();
  font.setPointSizeF(10);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

}  // namespace

AutoShootControllerPicker::AutoShootControllerPicker(QString label, std::function<void()> onPressed, bool selected,
                                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName("autoShootControllerPicker");
  const auto catalogue = appLocalizationsOf(parent != nullptr ? static_cast<const QObject*>(parent) : this);
  const ::orvane::l10n::cards::Messages messages(*catalogue);
  const QString sc = QString::fromStdString(messages.autoShootControllerSc());
  const QString app = QString::fromStdString(messages.autoShootControllerApp());
  const QString phone = QString::fromStdString(messages.autoShootControllerPhone());
  const auto& colours = platform::ui::Theme::of(parent != nullptr ? parent : this).colors();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  if (!onPressed && label != sc && label != app) {
    tag_ = new QLabel(label, this);
    tag_->setObjectName("autoShootControllerTag");
    tag_->setFont(chipFont(this, 600));
    tag_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 2px 6px; }")
                            .arg(colours.surfaceAlt.name(QColor::HexArgb), colours.text.name(QColor::HexArgb)));
    layout->addWidget(tag_);
    return;
  }
  // The phone drives the shoot through this application.
  chip_ = new QPushButton(label == phone ? app : label, this);
  chip_->setObjectName("autoShootControllerChip");
  chip_->setToolTip(label);
  chip_->setFixedSize(36, 28);
  chip_->setFont(chipFont(this, 700));
  chip_->setEnabled(static_cast<bool>(onPressed));
  chip_->setCursor(onPressed ? Qt::PointingHandCursor : Qt::ArrowCursor);
  const QColor fill = selected ? colours.accent : colours.surfaceAlt;
  const QColor ink = selected ? colours.accentInk : colours.text;
  chip_->setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 0; }")
          .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
  if (onPressed) connect(chip_, &QPushButton::clicked, this, [action = std::move(onPressed)] { action(); });
  layout->addWidget(chip_);
}

QString AutoShootControllerPicker::shownText() const { return chip_ != nullptr ? chip_->text() : tag_->text(); }

}  // namespace orvane::common::inline widgets
