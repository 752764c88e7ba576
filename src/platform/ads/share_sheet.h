// The operating system's share sheet for plain text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sky {

// What the system's share sheet is asked for: the content type, the text, and the chooser's
// title and the subject when the caller sets them.
struct ShareRequest {
    std::string type = "text/plain";
    std::string text;
    std::optional<std::string> title;
    std::optional<std::string> subject;
};

class ShareSheet {
  public:
    // Hands the request to the system. Every share is recorded; the backend's handler, when set,
    // does the sharing itself (the desktop copies the text to the clipboard and says so).
    static void Share(const ShareRequest& request);
    // Main thread only. An empty handler leaves the shares recorded only, as headless does.
    static void SetHandler(std::function<void(const std::string&)> handler);

    static const std::vector<std::string>& shared();
    // Every request in full, oldest first, alongside the texts of shared().
    static const std::vector<ShareRequest>& requests();
    static void ClearShared();

    // What the desktop says on screen after copying a shared text.
    static constexpr const char* kCopiedNotice = "Link copied to the clipboard";
};

}  // namespace sky
