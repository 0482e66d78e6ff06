#pragma once

#include <QWidget>
#include <memory>

#include "platform/core/listenable.h"

class QLabel;

namespace orvane::common::inline widgets {
class CompactSwitch;
}

namespace orvane::map {

class OfflineTranslationEngine;

// The settings row that turns offline community translation on and off;
// empty until the engine has initialised, and for an interface language the
// model catalogue has no pair for.
class OfflineTranslationSwitch : public QWidget {
 public:
  explicit OfflineTranslationSwitch(OfflineTranslationEngine& engine, QWidget* parent = nullptr);
  ~OfflineTranslationSwitch() override;

 private:
  void build();
  void refresh();

  OfflineTranslationEngine& engine_;
  common::CompactSwitch* switch_ = nullptr;
  QLabel* icon_ = nullptr;
  platform::ListenerHandle listener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::map
