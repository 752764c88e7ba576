// Forwards events to the installed analytics client.
#include "platform/analytics/analytics_facade.h"

#include "platform/analytics/analytics_client.h"

namespace sky {
namespace {

// Holds the one installed client pointer, null until Use sets it, and forwards both LogEvent forms
// to it. The pointer is not owned, so Use(nullptr) must come before the client is destroyed.
AnalyticsClient*& Installed() {
    static AnalyticsClient* client = nullptr;
    return client;
}

}  // namespace

void Analytics::Use(AnalyticsClient* client) {
    Installed() = client;
}

void Analytics::LogEvent(std::string_view name) {
    if (AnalyticsClient* client = Installed()) client->LogEvent(name);
}

void Analytics::LogEvent(std::string_view name, std::string_view param, int value) {
    if (AnalyticsClient* client = Installed()) client->LogEvent(name, param, value);
}

}  // namespace sky
