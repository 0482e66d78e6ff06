#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::user_data {

class UserMarkerListState;

// The marker list's filter panel: the distance menu, the category, attribute
// and rating chips. It follows the state: every change rebuilds it.
class MarkerFilterPanel : public QWidget {
 public:
  // Texts come from `context`, the page.
  MarkerFilterPanel(const QWidget* context, UserMarkerListState& state, QWidget* parent = nullptr);

 private:
  void rebuild();
  QCoro::Task<> chooseCategories();
  QCoro::Task<> chooseAttributes();
  QCoro::Task<> chooseRatings();

  QPointer<const QWidget> context_;
  UserMarkerListState& state_;
  QVBoxLayout* content_ = nullptr;
  platform::ListenerHandle listener_;
};

// Opens the filter panel over `context` as the adaptive sheet.
QCoro::Task<> showMarkerFilterPanel(const QWidget* context, UserMarkerListState& state);

// The rating sheet: six rating lines editing a copy of the state's filters;
// Apply hands the copy to the state, dismissing drops it.
QCoro::Task<> openRatingFilterSheet(const QWidget* context, UserMarkerListState& state);

}  // namespace orvane::user_data
