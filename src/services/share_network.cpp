// The share operation: plain text, no chooser title, no subject.
#include "services/share_network.h"

#include "platform/ads/share_sheet.h"
#include "platform/app/application.h"
#include "services/store_links.h"

namespace sky {

// Hands a link to the system's share sheet as plain text. The constructor fills in the link, and
// shareText reads it at the moment of the call, so a changed link takes effect on the next share.
ShareNetwork* ShareNetwork::instance = nullptr;

const ClassInfo& ShareNetwork::StaticInfo() {
    static const ClassInfo info = Describe<ShareNetwork>("ShareNetwork")
                                      .Static("instance", &ShareNetwork::instance)
                                      .Field("link", &ShareNetwork::link)
                                      .Field("subject", &ShareNetwork::subject)
                                      .Op("shareText", &ShareNetwork::shareText);
    return info;
}

// Runs before any later assignment to link, so a value set on the component replaces this default.
ShareNetwork::ShareNetwork() : link(StoreLinks::DetailsPage(Application::packageIdentifier())) {}

void ShareNetwork::Awake() {
    // The first component keeps the role; a later one does not displace it while it lives.
    if (!instance) instance = this;
}

void ShareNetwork::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShareNetwork::shareText() {
    ShareRequest request;
    request.type = "text/plain";
    request.text = link;
    ShareSheet::Share(request);
}

}  // namespace sky
