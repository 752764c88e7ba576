// Shares recorded for tests and the runner, and handed to the backend's handler.
#include "platform/ads/share_sheet.h"

namespace sky {
namespace {

struct ShareState {
    std::function<void(const std::string&)> handler;
    std::vector<std::string> shared;
};

ShareState& State() {
    static ShareState state;
    return state;
}

}  // namespace

void ShareSheet::ShareText(const std::string& text) {
    State().shared.push_back(text);
    if (auto handler = State().handler) handler(text);
}

void ShareSheet::SetHandler(std::function<void(const std::string&)> handler) {
    State().handler = std::move(handler);
}

const std::vector<std::string>& ShareSheet::shared() {
    return State().shared;
}

void ShareSheet::ClearShared() {
    State().shared.clear();
}

}  // namespace sky
