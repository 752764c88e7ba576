// Shares recorded for tests and the runner, and handed to the backend's handler.
#include "platform/ads/share_sheet.h"

namespace sky {
namespace {

// Keeps one process-wide record of shares, reached through State(), which the static methods read
// and change. Share appends the text and the full request first and calls the handler last, so the
// handler already finds its own share in both lists.
struct ShareState {
    std::function<void(const std::string&)> handler;
    std::vector<std::string> shared;
    std::vector<ShareRequest> requests;
};

ShareState& State() {
    static ShareState state;
    return state;
}

}  // namespace

void ShareSheet::Share(const ShareRequest& request) {
    State().shared.push_back(request.text);
    State().requests.push_back(request);
    // The handler runs from a copy, so it may call SetHandler without destroying itself mid-call.
    if (auto handler = State().handler) handler(request.text);
}

void ShareSheet::SetHandler(std::function<void(const std::string&)> handler) {
    State().handler = std::move(handler);
}

const std::vector<std::string>& ShareSheet::shared() {
    return State().shared;
}

const std::vector<ShareRequest>& ShareSheet::requests() {
    return State().requests;
}

void ShareSheet::ClearShared() {
    State().shared.clear();
    State().requests.clear();
}

}  // namespace sky
