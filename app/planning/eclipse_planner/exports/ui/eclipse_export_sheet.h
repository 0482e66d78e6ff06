#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include <qcoro/qcorotask.h>

class QLabel;

namespace orvane::planning {

// The entries of the export sheet, top to bottom.
enum class EclipseExportKind { image, readableCsv, rawExposurePlan, schedule };

// The kind's name as the sheet answers it ("image", "readableCsv", ...), and back.
std::string_view eclipseExportKindName(EclipseExportKind kind);
std::optional<EclipseExportKind> eclipseExportKindNamed(std::string_view name);

// The export sheet's content: the image and readable CSV entries, the
// "Automation" heading, then the raw exposure plan and schedule entries.
// Tapping an entry closes the sheet answering the entry's kind. The texts
// come from `texts`' view tree, since a sheet is made before it is shown.
class EclipseExportSheet : public QWidget {
 public:
  explicit EclipseExportSheet(const QObject* texts, QWidget* parent = nullptr);
};

// Opens the export sheet over the page (top corners rounded 20) and, once an
// entry closed it, runs `start` with that entry. Nothing runs when the sheet
// is dismissed or the page is gone.
QCoro::Task<> showEclipseExportSheet(const QWidget* page, std::function<void(EclipseExportKind)> start);

// The schedule export's confirmation: the shot count large, then "About …
// of storage" for the megabytes, with Cancel and Export. True for Export.
class ScheduleExportDialog : public QWidget {
 public:
  ScheduleExportDialog(int shotCount, double megabytes, const QObject* texts, QWidget* parent = nullptr);
};
QCoro::Task<bool> scheduleExportDialog(const QWidget* context, int shotCount, double megabytes);

}  // namespace orvane::planning
