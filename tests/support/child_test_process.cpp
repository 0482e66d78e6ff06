#include "support/child_test_process.h"

#include <signal.h>

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <cstdio>

#include "support/async_test_helpers.h"

namespace orvane::testing {

ChildTestProcess::~ChildTestProcess() {
  if (running()) killHard();
}

bool ChildTestProcess::start(const std::string& filter, const std::map<std::string, std::string>& environment) {
  QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : environment) {
    variables.insert(QString::fromStdString(name), QString::fromStdString(value));
  }
  process_.setProcessEnvironment(variables);
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + filter)});
  return process_.waitForStarted(10000);
}

bool ChildTestProcess::waitForReport(const std::string& word, long long atLeast, std::chrono::milliseconds limit) {
  const std::string format = word + " %lld";
  const auto reported = [&] {
    pending_ += process_.readAllStandardOutput().toStdString();
    std::size_t newline;
    while ((newline = pending_.find('\n')) != std::string::npos) {
      long long number = 0;
      if (std::sscanf(pending_.substr(0, newline).c_str(), format.c_str(), &number) == 1) last_ = number;
      pending_.erase(0, newline + 1);
    }
    return last_ >= atLeast;
  };
  runLoopUntil([&] { return reported() || !running(); }, limit);
  return reported();
}

int ChildTestProcess::waitForExit(std::chrono::milliseconds limit) {
  runLoopUntil([&] { return !running(); }, limit);
  if (running() || process_.exitStatus() != QProcess::NormalExit) return -1;
  return process_.exitCode();
}

bool ChildTestProcess::killHard() {
  ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
  return process_.waitForFinished(10000) && process_.exitStatus() == QProcess::CrashExit;
}

}  // namespace orvane::testing
