// Store-page addresses: the host is a setting, the path and query keys are the store's.
#pragma once

#include <string>

namespace sky {

class StoreLinks {
  public:
    // Scheme and host, without a trailing slash.
    static std::string host;

    // The app-details page of a package; the package name goes in unchanged.
    static std::string DetailsPage(const std::string& packageName);
    // The promoted package's details page, crediting this app as the referrer.
    static std::string CrossPromotionPage(const std::string& packageName);
    // Opened through the platform, as an argument to the system's opener, never a shell.
    static void Open(const std::string& url);
};

}  // namespace sky
