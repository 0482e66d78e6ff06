#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "home/search/sheet/home_search_sheet_state.h"
#include "platform/core/listener_handle.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace orvane::home {

class SearchResultRow;

// What the sheet's rows need besides its state.
struct HomeSearchSheetViewHooks {
  std::function<std::string(const SkyObjectHit&)> skyHitTitle{};
  std::function<std::string(const SkyObjectHit&)> skyHitSubtitle{};
  // Opens the provider settings at the geocoder category.
  std::function<void(QWidget* context)> openProviderSettings{};
};

// The search field: one to four lines (pasted lists keep their breaks);
// Enter submits instead of breaking the line.
class SearchSheetField : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit SearchSheetField(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void submitted(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The home page's search sheet: the drag handle, the search field, the
// provider chips while the text gives no coordinates, and below them the
// history (empty field) or the result list with its sections. Every control
// calls an operation of its HomeSearchSheetState.
class HomeSearchSheet : public QWidget {
 public:
  HomeSearchSheet(HomeSearchSheetInputs inputs, HomeSearchSheetServices services, HomeSearchSheetViewHooks hooks,
                  HomeSearchSheetTimings timings = {}, QWidget* parent = nullptr);
  ~HomeSearchSheet() override;

  HomeSearchSheetState& state() { return *state_; }
  SearchSheetField* field() const { return field_; }
  // Lays out the lists for the current state at once (they follow it on the
  // next turn of the loop otherwise).
  void rebuildNow();

  // The shown rows and lines, for tests and the accessibility tree.
  std::vector<SearchResultRow*> rows() const;
  QStringList shownTexts() const;

  QSize sizeHint() const override { return {420, 640}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void scheduleRebuild();
  void rebuildChips();
  void rebuildBody();
  void updateFieldTrail();
  void addHistory(QVBoxLayout* column);
  void addResults(QVBoxLayout* column);
  QWidget* sectionHeader(const QString& text) const;
  QWidget* centredLine(const QString& text) const;
  QWidget* showMoreRow(int hidden, const std::string& key);
  QString message(std::string_view key) const;

  std::unique_ptr<HomeSearchSheetState> state_;
  HomeSearchSheetViewHooks hooks_;
  SearchSheetField* field_ = nullptr;
  QWidget* busy_ = nullptr;
  QToolButton* clear_ = nullptr;
  QWidget* chipsPanel_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> body_;
  bool rebuildQueued_ = false;
  bool shownOnce_ = false;
  bool fieldChangePending_ = false;
  platform::ListenerHandle credentialsListener_;
};

}  // namespace orvane::home
