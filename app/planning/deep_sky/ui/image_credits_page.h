#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

// The route of the image credits page; its argument is {"id": record id} for
// one picture, none for every credited picture.
inline constexpr const char* kImageCreditsRoute = "deep_sky.image_credits";

// The records the credits page lists: the given record when it has a credit
// (none otherwise); without a record every credited record of `table`, in
// table order.
std::vector<const DeepSkyImageRecord*> creditedImageRecords(const std::optional<DeepSkyImageRecord>& record,
                                                            const std::vector<DeepSkyImageRecord>& table);

// "Image Credits": the statement of sources, licences and processing, then
// one credit entry per listed record, in a list padded 16.
class ImageCreditsPage : public QWidget {
 public:
  explicit ImageCreditsPage(std::optional<DeepSkyImageRecord> record = std::nullopt, QWidget* parent = nullptr);
  // How many credit entries the page shows.
  int entryCount() const { return static_cast<int>(records_.size()); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();

  std::optional<DeepSkyImageRecord> record_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QWidget* list_ = nullptr;
  std::vector<const DeepSkyImageRecord*> records_;
  bool built_ = false;
};

// Registers the image credits page under kImageCreditsRoute.
void registerImageCreditsRoute(platform::ui::RouteRegistry& registry);

}  // namespace orvane::planning
