#include "user_data/markers/ui/tri_state_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

using platform::ui::Theme;

namespace {

// The segments share one outline: the first rounds its left corners, the last
// its right ones.
QString segmentStyle(const platform::ui::ThemeColors& colors, int index) {
  const QString radius = index == 0   ? QStringLiteral("border-top-left-radius:8px;border-bottom-left-radius:8px;")
                         : index == 2 ? QStringLiteral("border-top-right-radius:8px;border-bottom-right-radius:8px;")
                                      : QString();
  return QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;%3padding:4px 10px;}"
                        "QPushButton:checked{background:%4;color:%5;border-color:%5;}")
      .arg(colors.dimText.name(QColor::HexArgb), colors.border.name(QColor::HexArgb), radius,
           colors.accentSoft.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb));
}

}  // namespace

TriStateRow::TriStateRow(const char* icon, QString label, BulkField<bool>& field, std::function<void()> onChanged,
                         QWidget* parent)
    : QWidget(parent), field_(field), onChanged_(std::move(onChanged)) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  row->setSpacing(10);
  row->addWidget(common::iconLabel(icon, 18, colors.dimText, this));
  QLabel* title = common::themedLabel(label, this, 1.0, 500);
  title->setObjectName(QStringLiteral("rowLabel"));
  row->addWidget(title, 1);
  auto* choice = new QHBoxLayout;
  choice->setSpacing(0);
  const QString names[] = {field_.mixed ? common::qStr(texts.markerBulkMultipleValues()) : common::qStr(cards.textKeep()),
                           common::qStr(cards.textOn()), common::qStr(cards.textOff())};
  const char* objectNames[] = {"keep", "on", "off"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(names[i], this);
    button->setObjectName(QLatin1String(objectNames[i]));
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::of(this).font(0.85, 600));
    button->setStyleSheet(segmentStyle(colors, i));
    connect(button, &QPushButton::clicked, this, [this, i] { choose(static_cast<Segment>(i)); });
    choice->addWidget(button);
    segments_[static_cast<std::size_t>(i)] = button;
  }
  row->addLayout(choice);
  showValue();
}

TriStateRow::Segment TriStateRow::selected() const {
  if (!field_.value) return keep;
  return *field_.value ? on : off;
}

void TriStateRow::choose(Segment which) {
  field_.value = which == keep ? std::nullopt : std::optional<bool>(which == on);
  field_.changed = field_.value.has_value();
  showValue();
  if (onChanged_) onChanged_();
}

void TriStateRow::showValue() {
  const Segment current = selected();
  for (int i = 0; i < 3; ++i) segments_[static_cast<std::size_t>(i)]->setChecked(i == current);
}

}  // namespace orvane::user_data
