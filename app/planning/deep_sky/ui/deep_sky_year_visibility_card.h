#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

class YearVisibilityCard;

// A deep-sky object's year-visibility card: the card of its "dso:" target
// with its title and other names in the app's language. Built when it first
// stands under the app's messages.
class DeepSkyYearVisibilityCard : public QWidget {
 public:
  explicit DeepSkyYearVisibilityCard(common::DeepSkyObject object, QWidget* parent = nullptr);

  const common::DeepSkyObject& object() const { return object_; }
  // The card it holds, or null before it is built.
  YearVisibilityCard* card() const { return card_; }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build();
  // The title and the other names in the language of the messages above.
  std::pair<QString, QStringList> namesOf() const;

  common::DeepSkyObject object_;
  YearVisibilityCard* card_ = nullptr;
};

}  // namespace orvane::planning
