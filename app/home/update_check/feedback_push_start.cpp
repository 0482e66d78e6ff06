#include "home/update_check/feedback_push_start.h"

#include <functional>
#include <string>
#include <utility>

#include "community/feedback/feedback_push_service.h"
#include "community/feedback/ports.h"
#include "home/update_check/update_prompt_memory.h"

namespace orvane::home {

QCoro::Task<> startFeedbackPushAfterRestore() {
  auto& service = community::feedbackPushService();
  service.localeProvider = [] {
    const auto& hooks = community::feedbackRootHooksPort.get();
    return hooks.chosenLocaleTag ? hooks.chosenLocaleTag() : std::string("en");
  };
  auto starting = service.startFeedbackPush([](std::function<void()> hook) { setUpdatePromptListener(std::move(hook)); });
  co_await starting;
}

}  // namespace orvane::home
