// Store-page addresses.
#include "services/store_links.h"

#include "platform/app/application.h"

namespace sky {

// Builds store-page addresses from a changeable host and opens them through the platform.
std::string StoreLinks::host = "https://store.skyway-stunts.example";

std::string StoreLinks::DetailsPage(const std::string& packageName) {
    return host + "/store/apps/details?id=" + packageName;
}

std::string StoreLinks::CrossPromotionPage(const std::string& packageName) {
    // The %3D is an encoded equals sign, which keeps utm_source and its value together inside the
    // single referrer parameter.
    return DetailsPage(packageName) + "&referrer=utm_source%3D" + Application::packageIdentifier();
}

void StoreLinks::Open(const std::string& url) {
    Application::OpenURL(url);
}

}  // namespace sky
