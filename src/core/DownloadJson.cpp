/*
 * Forwards a GET to the engine; the callback, which may be null, cannot tell failure from an empty
 * answer.
 */
#include "core/DownloadJson.h"

#include "engine/Web.h"

void DownloadJson::DownJson(const std::string& url, Callback callback, const std::string& name) {
  (void)name;
  engine::Web::Get(url, kTimeoutSeconds, [callback = std::move(callback)](bool ok, long, std::string body) {
    if (callback) callback(ok ? body : std::string());
  });
}
