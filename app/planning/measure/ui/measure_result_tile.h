#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <optional>

#include "common/widgets/controls/tool_page_controls.h"
#include "planning/measure/core/measured_value.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// A verdict's colour in the theme's palette.
QColor measureQualityColour(const platform::ui::ThemeColors& colours, MeasureQuality quality);

// A measured length: the best value in the verdict's colour with its "± "
// tolerance and its range under it, and an optional note beside an
// information mark.
class MeasureResultTile : public QWidget {
 public:
  MeasureResultTile(QString title, MeasuredValue value, std::optional<MeasureQuality> quality,
                    std::optional<QString> note, QWidget* parent = nullptr);
  common::ResultTile* tile() const { return tile_; }
  // Null without a note.
  QLabel* noteLabel() const { return note_; }
  QColor noteIconColour() const { return noteIconColour_; }

 private:
  common::ResultTile* tile_ = nullptr;
  QLabel* note_ = nullptr;
  QColor noteIconColour_;
};

// A dim note line under a result.
class MeasureResultNote : public QLabel {
 public:
  explicit MeasureResultNote(const QString& text, QWidget* parent = nullptr);
};

// The actions the application offers for a measured height, as accent chips
// in a wrapping row; nothing when it offers none.
class MeasureResultActions : public QWidget {
 public:
  explicit MeasureResultActions(double metres, QWidget* parent = nullptr);
  int actionCount() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace orvane::planning
