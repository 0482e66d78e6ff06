#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>
#include <optional>

#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"
#include "planning/alignment/ui/sky_object_thumbnail.h"

namespace orvane::planning {

// One object of the sky object picker: its thumbnail, its display name (one
// line), the magnitude text below when there is one, and a check mark while
// selected (tinted with the accent at 14 %). A tap calls back.
class SkyObjectRow : public QAbstractButton {
 public:
  SkyObjectRow(const map::SkyObjectEntry& entry, const QString& title, std::optional<QString> magnitudeText,
               bool selected, std::optional<StarColourRecord> star, std::function<void()> onTap,
               QWidget* parent = nullptr);

  QString title() const { return text(); }
  const std::optional<QString>& magnitudeText() const { return magnitude_; }
  bool isSelected() const { return selected_; }
  SkyObjectThumbnail* thumbnail() const { return thumbnail_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> magnitude_;
  bool selected_ = false;
  SkyObjectThumbnail* thumbnail_ = nullptr;
};

}  // namespace orvane::planning
