#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// A fact of a header row: its label small (0.72 × the base size) in dim text
// over its value in bold. With an action the whole cell is tappable, with an
// ink ripple in its rounded shape.
class HeaderFactCell : public QWidget {
 public:
  HeaderFactCell(QString label, QString value, std::function<void()> action = {}, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  bool isTappable() const { return tappable_; }

 private:
  QString label_;
  QString value_;
  bool tappable_;
};

// The selected deep-sky object's key facts at the top of the deep-sky pages:
// with showTitle, its glyph, display title and type; then its magnitude and
// size, and its position now (tappable to aim the camera) and constellation.
// Missing values read "—". Built when it first stands under the app's
// messages; the position is that of the planning time when it is built.
class DeepSkyTargetHeader : public QWidget {
 public:
  DeepSkyTargetHeader(common::DeepSkyObject object, bool showTitle, QWidget* parent = nullptr);

  const common::DeepSkyObject& object() const { return object_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();

  common::DeepSkyObject object_;
  bool showTitle_;
  bool built_ = false;
};

}  // namespace orvane::planning
