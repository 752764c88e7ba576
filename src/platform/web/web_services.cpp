// The browser's side of the services, through small JavaScript functions.
#include "platform/web/web_services.h"

#include <emscripten.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/ads/share_sheet.h"
#include "platform/core/log.h"

namespace sky::web {
namespace {

// Joins the application's service calls to the page. The EM_JS functions hold the JavaScript; the
// C++ methods pass them C strings or turn their answers into the numbers the service interface
// returns. OpenURL reaches the tab function only after Scheme has sorted the address, and
// ConsoleAnalytics calls its inner client first and then prints the same event as JSON.
EM_JS(int, skyway_online, (), { return navigator.onLine ? 1 : 0; });
// The browser reports gigabytes, so 0.5 becomes 512; 0 means that it tells nothing, and
// systemMemorySize then puts its default in place.
EM_JS(int, skyway_device_memory_mb, (),
      { return navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0; });
// noopener: the opened page gets no handle back to the game's page.
EM_JS(void, skyway_open_tab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });
// Both strings become JavaScript strings before anything else, because the promise callbacks run
// after the C++ call has returned, when its pointers may no longer hold.
EM_JS(void, skyway_share, (const char* text, const char* notice), {
    const shared = UTF8ToString(text);
    const copiedNotice = UTF8ToString(notice);
    const copy = function() {
        const show = function() {
            let box = document.getElementById("notice");
            if (!box) {
                // Made on the first notice and found by its id afterwards, so repeated shares
                // reuse one box.
                box = document.createElement("div");
                box.id = "notice";
                document.body.appendChild(box);
            }
            box.textContent = copiedNotice;
            box.className = "shown";
            // Without this, a second share 2 seconds after the first would lose its notice after
            // half a second, when the first timer fires.
            clearTimeout(box.hideTimer);
            box.hideTimer = setTimeout(
                function() { box.className = ""; }, 2500);
        };
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(shared).then(
                show,
                function(err) { console.warn("Share: the clipboard refused the text: " + err); });
        } else {
            console.warn("Share: this browser has neither the Web Share API nor a clipboard");
        }
    };
    if (navigator.share) {
        navigator.share({text : shared}).catch(function(err) {
            // Closing the share sheet is no failure; anything else falls back to the clipboard.
            if (!err || err.name != "AbortError") copy();
        });
    } else {
        copy();
    }
});
EM_JS(void, skyway_console_line, (const char* line), { console.log(UTF8ToString(line)); });

std::string Scheme(std::string_view url) {
    const auto end = url.find("://");
    std::string out(end == std::string_view::npos ? std::string_view() : url.substr(0, end));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void PrintEvent(std::string_view name, const nlohmann::json& param, const nlohmann::json& value) {
    const nlohmann::json line = {{"name", name}, {"param", param}, {"value", value}};
    skyway_console_line(line.dump().c_str());
}

}  // namespace

int WebServices::internetReachability() const {
    return skyway_online() ? 2 : 0;
}

int WebServices::systemMemorySize() const {
    const int mb = skyway_device_memory_mb();
    return mb > 0 ? mb : 4096;
}

void WebServices::SetScreen(int width, int height, float dpi) {
    screenWidth_ = width;
    screenHeight_ = height;
    dpi_ = dpi;
}

void WebServices::OpenURL(std::string url) {
    const std::string scheme = Scheme(url);
    if (scheme != "http" && scheme != "https") {
        // Only the scheme is logged: the rest of a refused address is nobody's business.
        DevLog::Write("OpenURL: refused an address that is not http or https (scheme \"" + scheme +
                      "\")");
        return;
    }
    skyway_open_tab(url.c_str());
}

void WebServices::Share(const std::string& text) {
    skyway_share(text.c_str(), ShareSheet::kCopiedNotice);
}

void ConsoleAnalytics::LogEvent(std::string_view name) {
    inner_.LogEvent(name);
    // The nulls keep all three fields in the printed line, so both kinds of event have one shape.
    PrintEvent(name, nullptr, nullptr);
}

void ConsoleAnalytics::LogEvent(std::string_view name, std::string_view param, int value) {
    inner_.LogEvent(name, param, value);
    PrintEvent(name, param, value);
}

}  // namespace sky::web
