#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/mobile_import/core/mobile_data_sets.h"
#include "user_data/mobile_import/core/mobile_import_counts.h"
#include "user_data/mobile_import/mobile_import_run.h"

class QVBoxLayout;

namespace orvane::user_data {

// What the import page shows below its introduction.
enum class MobileImportStage { idle, listing, choosing, scanning, scanned, importing, done };

// The import page's state, made when the page is shown.
struct MobileImportPageState {
  MobileImportStage stage = MobileImportStage::idle;
  std::optional<MobileDataFolder> folder;
  std::vector<MobileBackupEntry> dataSets;
  std::optional<MobileBackupEntry> chosen;
  std::optional<MobileImportSummary> summary;
  std::optional<MobileImportResult> result;
  std::optional<std::string> error;
  bool picturesReachable = true;
  bool importPlans = true;
  bool importMarkers = true;
  bool importPictures = true;
  int progressDone = 0;
  int progressTotal = 0;
};

// Asks the platform's folder picker for one folder; none when cancelled or empty.
QCoro::Task<std::optional<MobileDataFolder>> pickMobileDataFolder(const QWidget* context);

// The size of a data file in megabytes: no decimals above 1048575 bytes, two below.
std::string mobileDataSizeText(std::uint64_t bytes);

// "Orvane Zid Data Importer": the user chooses the mobile edition's folder,
// picks one of its data sets, sees what it holds and what is already here,
// chooses the kinds to bring across and imports them. Every step rebuilds the
// page; an answer that arrives after the page closed is dropped.
class MobileImportPage : public QWidget {
 public:
  explicit MobileImportPage(MobileImportStore store = defaultMobileImportStore(), QWidget* parent = nullptr);

  const MobileImportPageState& state() const { return state_; }

  // The page's actions, each bound to a control.
  QCoro::Task<> chooseFolder();
  QCoro::Task<> pickDataSet(MobileBackupEntry entry);
  QCoro::Task<> startImport();
  void setImportPlans(bool value);
  void setImportMarkers(bool value);
  void setImportPictures(bool value);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void fail(const std::string& text);
  void addIntroduction(QVBoxLayout* column, bool withinCard);
  void addChooser(QVBoxLayout* column);
  void addSummary(QVBoxLayout* column);
  void addResult(QVBoxLayout* column);
  void addProgress(QVBoxLayout* column, const char* messageKey, std::optional<double> value);
  void done();

  MobileImportStore store_;
  MobileImportPageState state_;
  QWidget* column_ = nullptr;
  bool built_ = false;
};

}  // namespace orvane::user_data
