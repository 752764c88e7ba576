// IDBFS mount, read-in and write-back; the write-back itself lives in JavaScript so that the page
// can also run it from its visibilitychange and pagehide handlers.
#include "platform/web/web_saves.h"

#include <emscripten.h>

#include <system_error>

namespace sky::web {
namespace {

// Keeps a folder in step with IndexedDB through emscripten's IDBFS. Mount parks its callback in a
// static, starts the asynchronous read-in and returns; when the read-in ends, JavaScript calls
// skyway_saves_ready, which runs the callback. From then on AfterFrame compares a fresh scan of
// the folder with the last one and asks for a write-back only when they differ. The page events
// use the same JavaScript sync, so its two flags govern every write-back.
std::function<void()>& Pending() {
    static std::function<void()> done;
    return done;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skyway_saves_ready() {
    if (auto done = std::move(Pending())) done();
}

// One write-back at a time: a request while one runs queues exactly one more after it.
EM_JS(void, skyway_saves_mount, (const char* dir), {
    const path = UTF8ToString(dir);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    const saves = {busy : false, again : false};
    saves.sync = function() {
        if (saves.busy) {
            // Three requests during one write-back set this flag three times but lead to a single
            // further run, which picks up all their changes.
            saves.again = true;
            return;
        }
        saves.busy = true;
        FS.syncfs(
            false, function(err) {
                saves.busy = false;
                if (err) console.error("Saves: cannot write to the browser storage: " + err);
                if (saves.again) {
                    // Cleared before the call, so that a request arriving during the next run can
                    // set it again.
                    saves.again = false;
                    saves.sync();
                }
            });
    };
    Module["skywaySaves"] = saves;
    document.addEventListener(
        "visibilitychange", function() {
            if (document.visibilityState == "hidden") saves.sync();
        });
    window.addEventListener(
        "pagehide", function() { saves.sync(); });
    FS.syncfs(
        true, function(err) {
            if (err) console.error("Saves: cannot read the browser storage: " + err);
            _skyway_saves_ready();
        });
});

EM_JS(void, skyway_saves_sync, (), { Module["skywaySaves"].sync(); });

void WebSaves::Mount(const std::filesystem::path& dir, std::function<void()> done) {
    Pending() = std::move(done);
    skyway_saves_mount(dir.c_str());
}

// Scan reads dir_, so dir_ must stay declared before last_ in the class.
WebSaves::WebSaves(std::filesystem::path dir) : dir_(std::move(dir)), last_(Scan()) {}

std::map<std::filesystem::path, WebSaves::Stamp> WebSaves::Scan() const {
    std::map<std::filesystem::path, Stamp> out;
    std::error_code ec;
    // The error_code forms end the walk on a failure instead of throwing; a missing folder gives
    // an empty map.
    for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        Stamp s;
        s.size = it->file_size(ec);
        s.time = it->last_write_time(ec);
        out[it->path()] = s;
    }
    return out;
}

void WebSaves::AfterFrame() {
    auto now = Scan();
    if (now == last_) return;
    last_ = std::move(now);
    ++syncs_;
    skyway_saves_sync();
}

}  // namespace sky::web
