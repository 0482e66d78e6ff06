#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "common/widgets/controls/fitted_label.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/route.h"

class QAbstractButton;
class QScrollArea;
class QTimer;

namespace orvane::home {

class AccountHeader;
class HomeMenuSection;

// How long after the menu starts closing an entry acts.
inline constexpr std::chrono::milliseconds kMenuCloseDelay{180};

// Closes the menu that holds `context`, then, kMenuCloseDelay later, runs
// `action` with the home page when there is one; without one the action is
// dropped. Every entry of the menu acts through it, so that pages open from
// the home page rather than from the closing drawer.
void closeMenuThen(const QWidget* context, std::function<void(QWidget* home)> action);

// Where the menu reopens: the scroll offset of its body for this process.
int& homeMenuScrollOffset();

// The version line under the title: a tap runs an explicit update check and
// shows its outcome for 4 s; taps during a check do nothing.
class HomeMenuVersionLine : public QWidget {
 public:
  explicit HomeMenuVersionLine(QString text, QWidget* parent = nullptr);
  bool busy() const { return busy_; }
  // The status text under the version, empty for none.
  QString status() const;
  QAbstractButton* tapArea() const { return tap_; }

 private:
  void check();
  void setStatus(const QString& status);

  bool busy_ = false;
  QAbstractButton* tap_ = nullptr;
  common::FittedLabel* status_ = nullptr;
  QTimer* clear_ = nullptr;
};

// The side drawer of the home page: the header (icon, title, version, the
// settings button), the account card, the seven sections and the footer
// links, in a scrolling column. Its content is built once it stands in the
// window and again whenever the theme changes.
class HomeMenu : public QWidget {
 public:
  explicit HomeMenu(QWidget* parent = nullptr);

  // The content's parts, once built.
  AccountHeader* accountHeader() const { return account_; }
  HomeMenuSection* section(const std::string& id) const;
  QAbstractButton* settingsButton() const { return settings_; }
  QScrollArea* body() const { return body_; }
  // The row of an entry by its anchor id ("learn.tutorials"), or nullptr.
  QWidget* entry(const std::string& anchorId) const;
  // The entry row whose title is `title`, or nullptr (entries without an id).
  QWidget* entryTitled(const QString& title) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildHomeMenu();

  QScrollArea* body_ = nullptr;
  AccountHeader* account_ = nullptr;
  QAbstractButton* settings_ = nullptr;
  bool built_ = false;
  platform::ListenerHandle themeListener_;
};

// The drawer's route: a panel from the left edge, 0.84 of the window's width
// and at most 380, over a barrier that closes it.
std::unique_ptr<platform::ui::Route> buildHomeMenuRoute();

}  // namespace orvane::home
