#pragma once
// Web GET on a worker thread (libcurl). `done` runs on the main thread in a
// later frame through the Scheduler; a frame never waits for the network.
#include <functional>
#include <string>

namespace engine {

struct Web {
  using Done = std::function<void(bool ok, long status, std::string body)>;
  // ok = the transfer finished with an HTTP status 2xx. Only http and https
  // addresses are fetched (file:// too, for tests); others fail at once.
  static void Get(std::string url, double timeoutSeconds, Done done);
  // Requests still running on the worker.
  static int Pending();
  // Host shutdown: running transfers get up to a second to finish, then are
  // aborted, and the workers are joined.
  static void Shutdown();
};

}  // namespace engine
