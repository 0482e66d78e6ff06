/*
 * Lists the credits of one picture or of the whole image table on a page that is built in two
 * stages. The constructor picks the records and lays out an empty scrolling list, so the entry
 * count is known at once. The first show event writes the title, the introduction and the entries,
 * because their texts are looked up through the widget's parents. The route turns its JSON
 * arguments into an optional record and hands it to a new page.
 */
#include "planning/deep_sky/ui/image_credits_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "planning/deep_sky/deep_sky_image_table.h"
#include "planning/deep_sky/ui/image_credit_views.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::planning {

// The result borrows its pointers from the arguments, so the record and the table must outlive it.
// A given record without a credit yields an empty list, not the table's list.
std::vector<const DeepSkyImageRecord*> creditedImageRecords(const std::optional<DeepSkyImageRecord>& record,
                                                            const std::vector<DeepSkyImageRecord>& table) {
  std::vector<const DeepSkyImageRecord*> listed;
  if (record) {
    if (record->credit) listed.push_back(&*record);
    return listed;
  }
  for (const DeepSkyImageRecord& entry : table) {
    if (entry.credit) listed.push_back(&entry);
  }
  return listed;
}

ImageCreditsPage::ImageCreditsPage(std::optional<DeepSkyImageRecord> record, QWidget* parent)
    : QWidget(parent), record_(std::move(record)) {
  setObjectName("imageCreditsPage");
  // Reads the member and not the moved-from parameter, because the stored pointer refers to the
  // record inside this page.
  records_ = creditedImageRecords(record_, deepSkyImageTable());
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget;
  list_->setObjectName("imageCreditsList");
  auto* column = new QVBoxLayout(list_);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  scroll->setWidget(list_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scaffold_ = new common::ToolPageScaffold({.body = scroll}, this);
  layout->addWidget(scaffold_);
}

void ImageCreditsPage::showEvent(QShowEvent* event) {
  // Filled when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Set before building, so a later show event cannot append the entries a second time.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void ImageCreditsPage::build() {
  scaffold_->setTitle(common::viewMessage(this, "deep_sky_image_credits"));
  auto* column = static_cast<QVBoxLayout*>(list_->layout());
  QLabel* intro = common::themedLabel(common::viewMessage(this, "deep_sky_image_modifications"), list_);
  intro->setObjectName("imageCreditsIntro");
  column->addWidget(intro);
  column->addSpacing(16);
  for (const DeepSkyImageRecord* entry : records_) column->addWidget(new ImageCreditEntry(*entry, list_));
  column->addStretch(1);
  // Qt shows the existing children before it delivers the show event, so widgets added during that
  // event need their own call.
  for (QWidget* child : list_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
}

void registerImageCreditsRoute(platform::ui::RouteRegistry& registry) {
  registry.add(kImageCreditsRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    std::optional<DeepSkyImageRecord> record;
    if (arguments.is_object() && arguments.contains("id") && arguments["id"].is_string()) {
      // A missing, non-string or unknown id leaves the record empty, and the page then lists every
      // credited record of the table.
      if (const DeepSkyImageRecord* found = deepSkyImageIndex().find(arguments["id"].get<std::string>())) {
        record = *found;
      }
    }
    return std::make_unique<platform::ui::PageRoute>(new ImageCreditsPage(std::move(record)),
                                                     platform::ui::RouteSettings{.name = kImageCreditsRoute});
  });
}

}  // namespace orvane::planning
