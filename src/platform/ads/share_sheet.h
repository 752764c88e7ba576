// The operating system's share sheet for plain text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sky {

class ShareSheet {
  public:
    // Hands the text to the system. Every share is recorded; the backend's handler, when set,
    // does the sharing itself (the desktop copies the text to the clipboard and says so).
    static void ShareText(const std::string& text);
    // Main thread only. An empty handler leaves the shares recorded only, as headless does.
    static void SetHandler(std::function<void(const std::string&)> handler);

    static const std::vector<std::string>& shared();
    static void ClearShared();

    // What the desktop says on screen after copying a shared text.
    static constexpr const char* kCopiedNotice = "Link copied to the clipboard";
};

}  // namespace sky
