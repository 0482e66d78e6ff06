#include "user_data/markers/ui/marker_icon_category_section.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/wrap_layout.h"
#include "user_data/markers/marker_icon_category_label.h"
#include "user_data/markers/ui/marker_icon_tile.h"

namespace orvane::user_data {
namespace {

// The tiles' flow. It asks for the height of its rows at the width it gets,
// so that a scrolling sheet does not cut the last row short.
class TileFlow : public QWidget {
 public:
  explicit TileFlow(QWidget* parent) : QWidget(parent) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    setMinimumHeight(layout()->heightForWidth(width()));
  }
};

}  // namespace

MarkerIconCategorySection::MarkerIconCategorySection(const MarkerIconGroup& category,
                                                     std::optional<int> currentIconId,
                                                     std::function<void(int iconId)> onPick, QWidget* parent,
                                                     const QObject* messagesFrom)
    : QWidget(parent) {
  setObjectName(QStringLiteral("category/") + common::qStr(std::string(markerIconCategoryWord(category.category))));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  title_ = common::themedLabel(markerIconCategoryLabel(messagesFrom != nullptr ? messagesFrom : this, category.category), this,
                      1.0, 700);
  title_->setObjectName(QStringLiteral("categoryTitle"));
  column->addWidget(title_);
  auto* icons = new TileFlow(this);
  auto* flow = new common::WrapLayout(icons, 8, 8);
  for (int id : category.iconIds) {
    auto* tile = new MarkerIconTile(id, currentIconId && *currentIconId == id, onPick, icons);
    flow->addWidget(tile);
    tiles_.push_back(tile);
  }
  column->addWidget(icons);
}

}  // namespace orvane::user_data
