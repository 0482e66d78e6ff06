#pragma once

#include <deque>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/completer.h"
#include "user_data/account/login_channel_client.h"

namespace orvane::user_data::testing {

// A channel client whose every answer the test gives when it wants. Answers
// still open when it goes fail, so that no waiting exchange outlives a test.
class ScriptedChannelClient : public LoginChannelClient {
 public:
  ~ScriptedChannelClient() override {
    const auto ended = std::make_exception_ptr(std::runtime_error("the test ended"));
    for (auto& answer : creations) {
      if (!answer.isCompleted()) answer.completeError(ended);
    }
    for (auto& answer : polls) {
      if (!answer.isCompleted()) answer.completeError(ended);
    }
    for (auto& answer : rotations) {
      if (!answer.isCompleted()) answer.completeError(ended);
    }
  }

  std::deque<platform::Completer<LoginChannel>> creations;
  std::deque<platform::Completer<LoginChannelStatus>> polls;
  std::deque<platform::Completer<LoginChannelRotation>> rotations;

  QCoro::Task<LoginChannel> createLoginChannel() override {
    platform::Completer<LoginChannel> answer = creations.emplace_back();
    co_return co_await answer;
  }
  QCoro::Task<LoginChannelStatus> pollLoginChannel(std::string, std::string) override {
    platform::Completer<LoginChannelStatus> answer = polls.emplace_back();
    co_return co_await answer;
  }
  QCoro::Task<LoginChannelRotation> rotateLoginChannel(std::string, std::string) override {
    platform::Completer<LoginChannelRotation> answer = rotations.emplace_back();
    co_return co_await answer;
  }
};

}  // namespace orvane::user_data::testing
