#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string_view>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/deep_sky_type_groups.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// The filter advice of an object's type, as the views show it.
QString filterAdviceLabel(const QObject* context, const common::DeepSkyObject& object);
QString filterAdviceDetail(const QObject* context, const common::DeepSkyObject& object);
// The advice's colour among `colours` (statusGood, statusCaution or dimText).
QColor filterAdviceColour(const platform::ui::ThemeColors& colours, const common::DeepSkyObject& object);

// The Material icon name of a type group's icon.
std::string_view deepSkyTypeIconName(DeepSkyTypeIcon icon);

// The timeline colour of an object's type in the current palette.
QColor deepSkyTypeColour(const common::DeepSkyObject& object);

// The advice view: a funnel icon in the advice colour beside the bold label
// (advice colour) over the detail (dim text), both at 0.85 × the base size.
// Colours follow the theme.
class DeepSkyFilterChip : public QWidget {
 public:
  DeepSkyFilterChip(QString label, QString detail, FilterAdviceColour colour, QWidget* parent = nullptr);
  // The chip of an object's advice, texts from the messages above `parent`.
  static DeepSkyFilterChip* forObject(const common::DeepSkyObject& object, QWidget* parent);

  QString label() const { return label_; }
  QString detail() const { return detail_; }
  FilterAdviceColour colourRole() const { return colour_; }

 private:
  QString label_;
  QString detail_;
  FilterAdviceColour colour_;
};

}  // namespace orvane::planning
