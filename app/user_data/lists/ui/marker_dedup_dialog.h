#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/widgets/sheets/app_modal_sheet.h"
#include "user_data/lists/user_data_list_row.h"

class QLabel;
class QPushButton;
class QStackedLayout;

namespace orvane::user_data {

class UserDataSyncService;

// Finds the user's markers whose stored JSON texts are identical, asks to
// delete all copies but the newest of each, deletes them in one call and
// closes with the number deleted (0 when there were none; no result when
// cancelled or dismissed). Only rows whose model size and loaded data text
// match another row's are read again from the store.
class MarkerDedupDialog : public QWidget {
 public:
  enum class Stage { scanning, confirming, deleting };

  MarkerDedupDialog(const QWidget* context, std::vector<UserDataListRow> rows, UserDataSyncService& sync,
                    QWidget* parent = nullptr);

  Stage stage() const { return stage_; }
  const std::vector<std::string>& sidsToDelete() const { return sids_; }
  int done() const { return done_; }
  int total() const { return total_; }
  // Every progress the deletion showed, as (done, total).
  const std::vector<std::pair<int, int>>& progressSteps() const { return progressSteps_; }

  // The "De-dup" button: deletes once, however often it is pressed.
  void startDeletion();

 private:
  QCoro::Task<> scan();
  QCoro::Task<> deleteDuplicates();
  void setProgress(int done, int total);
  void showStage();
  void close(nlohmann::json result);
  void showList();

  std::vector<UserDataListRow> rows_;
  UserDataSyncService& sync_;
  Stage stage_ = Stage::scanning;
  std::vector<std::string> sids_;
  int done_ = 0;
  int total_ = 1;
  std::vector<std::pair<int, int>> progressSteps_;
  QStackedLayout* pages_ = nullptr;
  QLabel* question_ = nullptr;
  QWidget* progress_ = nullptr;
  QWidget* progressHolder_ = nullptr;
};

// Shows the dialog as the adaptive sheet (or with `presenter`) and answers
// its result.
QCoro::Task<std::optional<int>> showMarkerDedupDialog(const QWidget* context, std::vector<UserDataListRow> rows,
                                                      UserDataSyncService& sync,
                                                      std::function<QCoro::Task<nlohmann::json>(
                                                          const QWidget*, common::SheetBuilder)> presenter = {});

}  // namespace orvane::user_data
