#include "common/widgets/settings/auto_ground_toggle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "common/l10n/view_message.h"

namespace orvane::common::inline widgets {

AutoGroundToggle::AutoGroundToggle(platform::ValueNotifier<bool>& flag, std::function<void(bool)> onSwitch,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName("autoGroundToggle");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 6, 4, 6);
  auto* label = new QLabel(viewMessage(this, "g3da_toggle"), this);
  label->setWordWrap(true);
  row->addWidget(label, 1);
  switch_ = new QCheckBox(this);
  switch_->setObjectName("switch");
  switch_->setAccessibleName(label->text());
  switch_->setChecked(flag.value());
  row->addWidget(switch_);
  connect(switch_, &QCheckBox::toggled, this, [onSwitch = std::move(onSwitch)](bool on) {
    if (onSwitch) onSwitch(on);
  });
  // A change made elsewhere only moves the switch; it is not a new switch.
  flagListener_ = flag.addListener([this, &flag] {
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(flag.value());
  });
}

}  // namespace orvane::common::widgets
