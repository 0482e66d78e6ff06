#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "user_data/markers/core/marker_record.h"

class QLineEdit;
class QPushButton;
class QTimer;

namespace orvane::common::inline widgets {
class CompactSwitch;
}

namespace orvane::map {

// The marker sheet's small editor: the title and three display flags of a
// marker, each change saved on its own (the name 300 ms after the last key
// stroke, a flag at once), Close, and More that saves and goes on to the
// full marker editor. The record is edited in place; saves go one at a time
// through `onSave`, and a save asked for meanwhile runs once afterwards. A
// name save still pending when the sheet goes is made at once. Its texts
// come from `messagesFrom` (else from its parent).
class MarkerQuickEditSheet : public QWidget {
 public:
  using SaveAction = std::function<QCoro::Task<>(user_data::MarkerRecord record)>;

  MarkerQuickEditSheet(std::shared_ptr<user_data::MarkerRecord> record, std::function<void()> onClose,
                       SaveAction onSave, std::function<QCoro::Task<>()> onMore, const QWidget* messagesFrom = nullptr,
                       QWidget* parent = nullptr);
  ~MarkerQuickEditSheet() override;

  // The debounce of a name save (milliseconds).
  static constexpr int kNameSaveDelayMs = 300;

  QLineEdit* nameField() const { return name_; }
  common::CompactSwitch* showNameOnMapSwitch() const { return switches_[0]; }
  common::CompactSwitch* showInViewfinderSwitch() const { return switches_[1]; }
  common::CompactSwitch* showNameInViewfinderSwitch() const { return switches_[2]; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* moreButton() const { return more_; }
  bool nameSavePending() const;

  // Cancels a pending name save, writes the trimmed name into the record and
  // saves the whole record.
  void saveNameNow();
  // Starts the name save again from 300 ms.
  void scheduleNameSave();
  // saveNameNow, then onMore while the sheet is still shown.
  QCoro::Task<> quickEditMore();

 private:
  QCoro::Task<> persistQuickEdit();
  void setFlag(int index, bool on);

  std::shared_ptr<user_data::MarkerRecord> record_;
  std::function<void()> onClose_;
  SaveAction onSave_;
  std::function<QCoro::Task<>()> onMore_;
  QLineEdit* name_ = nullptr;
  QTimer* saveDebounce_ = nullptr;
  common::CompactSwitch* switches_[3] = {nullptr, nullptr, nullptr};
  QPushButton* close_ = nullptr;
  QPushButton* more_ = nullptr;
  bool saving_ = false;
  bool saveAgain_ = false;
};

}  // namespace orvane::map
