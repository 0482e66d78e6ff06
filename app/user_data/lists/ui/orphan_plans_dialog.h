#pragma once

#include <optional>

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// What to do with plans whose folder is missing.
enum class OrphanShotsChoice { recover, remove };

// Says how many plans have no folder and how many folders recovery would
// rebuild, with Cancel, Delete (in the error colour) and Recover.
class OrphanPlansDialog : public QWidget {
 public:
  OrphanPlansDialog(const QWidget* context, int orphanCount, int folderCount, QWidget* parent = nullptr);

 private:
  void finish(std::optional<OrphanShotsChoice> choice);
};

// Shows the dialog as the adaptive sheet; none when cancelled or dismissed.
QCoro::Task<std::optional<OrphanShotsChoice>> askOrphanPlansChoice(const QWidget* context, int orphanCount,
                                                                   int folderCount);

}  // namespace orvane::user_data
