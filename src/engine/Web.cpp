/*
 * Fetches URLs on worker threads, one per accepted request, and hands each result back through
 * Scheduler::Post, so callbacks run on the main thread in a later RunDue and never inside Get. Get
 * starts the worker, Transfer does the blocking curl work, and finished threads are joined by the
 * next Get or by Shutdown. The mutex guards the worker list; the counter and flags are atomic.
 */
#include "engine/Web.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
constexpr std::size_t kMaxBody = 16u << 20;
constexpr int kQuitGraceMs = 1000;

struct Worker {
  std::thread thread;
  std::atomic<bool> finished{false};
};

struct State {
  std::mutex mutex;
  std::list<std::unique_ptr<Worker>> workers;
  std::atomic<bool> aborting{false};
  std::atomic<int> pending{0};
};

// Never deleted, so a worker still running at process exit does not find its state destroyed.
State& S() {
  static State* s = new State;
  return *s;
}

std::once_flag g_curlInit;

bool Allowed(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "file://"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t n = size * count;
  if (body->size() + n > kMaxBody) return 0;  // makes curl fail the transfer
  body->append(data, n);
  return n;
}

// Curl also calls this while no data arrives, so a stalled transfer can be stopped; a nonzero
// answer aborts it.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return S().aborting ? 1 : 0; }

void Transfer(const std::string& url, double timeoutSeconds, bool& ok, long& status, std::string& body) {
  CURL* curl = curl_easy_init();
  if (!curl) return;
  // 2.5 seconds becomes 2500 ms; zero or less selects 30 seconds.
  const long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 30000;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps curl from using signals for its timeouts, which does not work well with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Narrower than the line above: a file address may be requested directly but not reached through
  // a redirect.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "spider-solitaire/" SPIDER_VERSION);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // File transfers carry no HTTP status, so curl's result alone decides.
  const bool file = url.rfind("file://", 0) == 0;
  ok = rc == CURLE_OK && (file || (status >= 200 && status < 300));
  // Drops a partial body. A 404 is a completed transfer, so its body is kept although ok is false.
  if (rc != CURLE_OK) body.clear();
  curl_easy_cleanup(curl);
}

void Reap() {
  std::lock_guard lock(S().mutex);
  for (auto it = S().workers.begin(); it != S().workers.end();) {
    // The flag is the worker's last step, so this join hardly waits.
    if ((*it)->finished) {
      (*it)->thread.join();
      it = S().workers.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void Web::Get(std::string url, double timeoutSeconds, Done done) {
  Reap();
  if (!Allowed(url) || S().aborting) {
    Log::Warning("web: address refused: " + url);
    Scheduler::Post([done = std::move(done)] {
      if (done) done(false, 0, {});
    });
    return;
  }
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Counted before the thread starts, so a quick worker cannot take the count below zero.
  ++S().pending;
  auto worker = std::make_unique<Worker>();
  Worker* w = worker.get();
  // Taken after Reap has released it, as the mutex is not recursive, and held until the worker is
  // listed.
  std::lock_guard lock(S().mutex);
  w->thread = std::thread([w, url = std::move(url), timeoutSeconds, done = std::move(done)]() mutable {
    bool ok = false;
    long status = 0;
    std::string body;
    Transfer(url, timeoutSeconds, ok, status, body);
    Scheduler::Post([done = std::move(done), ok, status, body = std::move(body)]() mutable {
      if (done) done(ok, status, std::move(body));
    });
    // Lowered only after the post, so once Pending reads 0 the results are already queued.
    --S().pending;
    w->finished = true;
  });
  S().workers.push_back(std::move(worker));
}

int Web::Pending() { return S().pending; }

void Web::Shutdown() {
  // A request sent just before quitting (the launch's usage record) gets a
  // moment to leave; a slow or hanging one is then cut off.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQuitGraceMs);
  while (S().pending > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  S().aborting = true;
  std::list<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard lock(S().mutex);
    // Joining happens on the swapped-out list, without holding the lock.
    workers.swap(S().workers);
  }
  for (auto& w : workers) w->thread.join();
  // Cleared only after the joins, so each worker could see it; later requests are accepted again.
  S().aborting = false;
}

}  // namespace engine
