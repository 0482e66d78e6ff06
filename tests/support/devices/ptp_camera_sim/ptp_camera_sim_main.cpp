// The simulated PTP/IP camera as its own process: a test's fixture starts it,
// reads "port <n>" from its first output line, drives the PTP/IP port like a
// camera on the network and sends control lines on standard input, each
// answered by one line on standard output. The process ends when its input
// closes, so it never outlives the test. Started by hand with --port 15740 it
// stands in for a camera on the network that the app can add at 127.0.0.1.
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <memory>
#include <string>

#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"
#include "support/devices/ptp_camera_sim/ptp_ip_server.h"

namespace {

using orvane::testing::devices::PtpCameraEngine;
using orvane::testing::devices::PtpIpServer;

void usage() {
  std::fprintf(stderr, "usage: ptp_camera_sim [--make generic|canon|fuji|sony] [--model TEXT] [--port N]\n");
}

void reply(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string make = "generic";
  std::string model;
  quint16 port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--make" || arg == "--model") && i + 1 < argc) {
      (arg == "--make" ? make : model) = argv[++i];
    } else if (arg == "--port" && i + 1 < argc) {
      bool number = false;
      const uint value = QString::fromLocal8Bit(argv[++i]).toUInt(&number);
      if (!number || value > 65535) {
        usage();
        return 2;
      }
      port = static_cast<quint16>(value);
    } else {
      usage();
      return 2;
    }
  }
  auto personality = PtpCameraEngine::personalityFor(make);
  if (!personality) {
    std::fprintf(stderr, "ptp_camera_sim: unknown make %s\n", make.c_str());
    usage();
    return 2;
  }
  PtpCameraEngine camera(std::move(personality));
  if (!model.empty()) camera.identity().model = model;
  std::unique_ptr<PtpIpServer> server;
  try {
    server = std::make_unique<PtpIpServer>(camera, port);
  } catch (const std::runtime_error& error) {
    // A port already taken, most often.
    std::fprintf(stderr, "ptp_camera_sim: %s\n", error.what());
    return 1;
  }
  reply("port " + std::to_string(server->port()));

  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line == "quit") {
        reply("ok");
        QCoreApplication::quit();
        return;
      }
      reply(camera.control(line));
    }
  });
  return app.exec();
}
