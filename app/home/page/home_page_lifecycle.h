#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/page/blurry_imagery_notice.h"
#include "home/page/ports.h"
#include "home/shell/home_app_slots.h"
#include "platform/core/listener_handle.h"
#include "platform/services/app_lifecycle.h"

namespace orvane::home {

class HomePage;

// The home page's long-lived wiring: what its start adds and its end takes
// away again, exactly. Start: the focused-pane resolver, the connectivity
// watch, the minute tick, the saved home preferences and the notification
// launch, the workspace restore, the once-per-process wiring of other
// subsystems, the lifecycle observer, the keyboard
// shortcuts, the listeners on the app-wide requests and states, the slots
// through which other subsystems reach the page, the restore of the last
// session once the map reports a camera, and the update checks a second
// later. End: all of it in reverse, each slot cleared only while it still
// holds this page's handler. UI thread only.
class HomePageLifecycle : public QObject {
 public:
  // How often and how many times the restore asks whether the map reports
  // a camera (about a minute).
  static constexpr std::chrono::milliseconds kCameraPollInterval{250};
  static constexpr int kCameraPollLimit = 240;
  // How long after start the update checks run.
  static constexpr std::chrono::milliseconds kUpdateCheckDelay{1000};
  // How long after the session is applied its undo history is attached.
  static constexpr std::chrono::milliseconds kHistoryAttachDelay{400};
  // How long the planning time and place rest before the working session is
  // saved for them.
  static constexpr std::chrono::milliseconds kSessionSaveDelay{1000};

  explicit HomePageLifecycle(HomePage& page);
  ~HomePageLifecycle() override;

  // Runs the start sequence; a second call does nothing.
  void start();
  // Runs the end sequence; a second call, or one without start, does nothing.
  void dispose();
  bool started() const { return started_; }

  // Opens a plan-notice payload (from a tap, the launch or the stored
  // pending key): a plan notice opens its plan (once at a time per
  // payload), "airplane_transit" the aircraft transit section, anything else
  // the reminders. Answers whether it was handled.
  QCoro::Task<bool> openPlanNotice(std::string payload);
  // Whether the notification launch check and the preference load are
  // both done.
  bool launchReady() const { return launchReady_; }

  // One poll of the last-session restore: answers true while it goes on
  // (the poll timer stops when it ends). The timer calls it; tests call it
  // directly.
  bool restorePollStep();
  int restorePollAttempts() const { return pollAttempts_; }
  const QTimer& restorePollTimer() const { return restorePoll_; }
  const QTimer& updateCheckTimer() const { return updateCheck_; }
  // Saves the working session once the planning time or place has rested;
  // runs only after the last session's restore is over, which it would
  // overwrite.
  const QTimer& sessionSaveTimer() const { return sessionSave_; }
  // The update checks (the timer runs them a second after start).
  void runStartUpdateChecks();

  // The app-wide online flag as last seen; true until told otherwise.
  bool online() const { return online_; }
  const BlurryImageryNotice& blurryImageryNotice() const { return blurryImagery_; }

 private:
  void onConnectivityChanged(bool online);
  void handleHomeLifecycle(platform::services::AppLifecycleState state);
  void updateOfflineImageryMode();
  void onAccountChanged();
  void postSessionExpiredBanner();
  void onFeatureRouteRequest();
  void onCoachMarkRequest();
  void onViewfinderRequest();
  void onViewfinderCloseRequest();
  void loadHomePreferences();
  void restoreHomeWorkspace();
  void publishSlots();
  void clearSlots();
  void startSessionRestore();
  bool pollOnce();
  QCoro::Task<> finishSessionRestore();
  QCoro::Task<> readNotificationLaunch();
  QCoro::Task<> checkUpdates();
  void afterFirstFrame();
  QCoro::Task<> locateUnlessRestoring();
  void armSessionAutosave();

  HomePage& page_;
  QPointer<HomePage> alive_;
  bool started_ = false;
  bool disposed_ = false;
  bool online_ = true;
  std::vector<platform::ListenerHandle> listeners_;
  platform::ListenerHandle connectivity_;
  platform::ListenerHandle lifecycleObserver_;
  std::unique_ptr<QObject> keyHandlers_;
  BlurryImageryNotice blurryImagery_;
  QTimer restorePoll_;
  QTimer updateCheck_;
  QTimer sessionSave_;
  bool sessionAutosaveArmed_ = false;
  int pollAttempts_ = 0;
  bool launchReady_ = false;
  // This page's handlers in the app-wide slots.
  HeldSlot<QWidget*(const QWidget*)>::Token resolverToken_;
  HeldSlot<QWidget*()>::Token mapContextToken_;
  HeldSlot<QCoro::Task<QWidget*>()>::Token showMapToken_;
  HeldSlot<void(double, std::string)>::Token sceneHeightToken_;
  HeldSlot<QCoro::Task<std::optional<bool>>(SavedHeightOffer)>::Token savedHeightToken_;
  HeldSlot<QCoro::Task<>()>::Token saveSessionToken_;
  HeldSlot<QWidget*()>::Token groundContextToken_;
  HeldSlot<QCoro::Task<std::optional<double>>(double, double)>::Token groundLookupToken_;
  HeldSlot<void()>::Token historyResetToken_;
};

}  // namespace orvane::home
