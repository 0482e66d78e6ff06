#include "user_data/marker_editor/ui/marker_identity_section.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"
#include "user_data/markers/core/marker_icon_groups.h"
#include "user_data/markers/marker_icon_category_label.h"
#include "user_data/markers/ui/marker_icon_category_section.h"

namespace orvane::user_data {

MarkerIdentitySection::MarkerIdentitySection(MarkerRecord& marker, std::shared_ptr<platform::ui::TextController> name,
                                             std::function<void()> onIconChanged, QWidget* parent)
    : MarkerEditorSection("identity", "badge", common::viewMessage(parent, "text_name"), new QWidget, true, parent),
      marker_(marker),
      onIconChanged_(std::move(onIconChanged)) {
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* caption = new QLabel(common::viewMessage(parent, "text_name"), body());
  caption->setFont(platform::ui::Theme::of(parent).font(0.85, 600));
  column->addWidget(caption);
  name_ = new QLineEdit(body());
  name_->setObjectName("nameField");
  name_->setClearButtonEnabled(true);
  platform::ui::bindTextController(name_, std::move(name));
  column->addWidget(name_);
  groups_ = new QComboBox(body());
  groups_->setObjectName("iconGroups");
  const std::vector<MarkerIconGroup>& all = markerIconGroups();
  const MarkerIconGroup& current = markerIconGroupOf(marker_.icon);
  int currentIndex = 0;
  for (std::size_t index = 0; index < all.size(); ++index) {
    groups_->addItem(markerIconCategoryLabel(parent, all[index].category));
    if (&all[index] == &current) currentIndex = static_cast<int>(index);
  }
  groups_->setCurrentIndex(currentIndex);
  column->addWidget(groups_);
  iconArea_ = new QVBoxLayout();
  column->addLayout(iconArea_);
  connect(groups_, &QComboBox::currentIndexChanged, this, [this](int index) { showGroup(index); });
  showGroup(currentIndex);
}

void MarkerIdentitySection::showGroup(int index) {
  const std::vector<MarkerIconGroup>& all = markerIconGroups();
  if (index < 0 || index >= static_cast<int>(all.size())) return;
  if (icons_ != nullptr) icons_->deleteLater();
  icons_ = new MarkerIconCategorySection(all[static_cast<std::size_t>(index)], marker_.icon,
                                         [this](int iconId) { pickIcon(iconId); }, body(), body());
  iconArea_->addWidget(icons_);
}

void MarkerIdentitySection::pickIcon(int iconId) {
  marker_.icon = iconId;
  showGroup(groups_->currentIndex());
  if (onIconChanged_) onIconChanged_();
}

}  // namespace orvane::user_data
