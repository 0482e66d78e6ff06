#pragma once

#include <QWidget>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>
#include <set>
#include <vector>

#include "common/state/background_work_centre.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QScrollArea;

namespace orvane::common::inline widgets {

// The sheet's texts, read from the view that opens it (the sheet is built
// before it joins the view tree).
struct BackgroundWorkTexts {
  QString title, empty, finished, failed, canceled, cancel;
};
BackgroundWorkTexts backgroundWorkTextsOf(const QWidget* context);

// One activity of the sheet: its state icon, title, state line, and while it
// runs its progress line; the cancel button when it is cancellable.
class BackgroundWorkRow : public QWidget {
 public:
  BackgroundWorkRow(const BackgroundWorkEntry& entry, const BackgroundWorkTexts& texts, BackgroundWorkCentre& centre,
                    QWidget* parent = nullptr);
  const BackgroundWorkEntry& entry() const { return entry_; }
  QLabel* secondLine() const { return second_; }

 private:
  BackgroundWorkEntry entry_;
  QLabel* second_ = nullptr;
};

// The content of the "Background work" sheet: every visible activity of its
// owners, read again on every notification of the centre, or a note that
// there is none.
class BackgroundWorkSheet : public QWidget {
 public:
  BackgroundWorkSheet(std::set<BackgroundWorkOwner> owners, BackgroundWorkTexts texts, BackgroundWorkCentre& centre,
                      QWidget* parent = nullptr);
  std::vector<BackgroundWorkRow*> rows() const;
  // The "No active background work." note, or nullptr while rows show.
  QLabel* emptyNote() const { return empty_; }

 private:
  void rebuild();
  std::set<BackgroundWorkOwner> owners_;
  BackgroundWorkTexts texts_;
  BackgroundWorkCentre& centre_;
  QWidget* list_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* empty_ = nullptr;
  platform::ListenerHandle listening_;
};

// Opens the sheet for `owners` as a modal bottom sheet over `context`.
QCoro::Task<nlohmann::json> showBackgroundWorkSheet(const QWidget* context, std::set<BackgroundWorkOwner> owners,
                                                    BackgroundWorkCentre& centre = BackgroundWorkCentre::instance());

}  // namespace orvane::common::widgets
