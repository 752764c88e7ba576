// How the car's body is scraping along the road or a wall: read from the physics world's body
// contacts, for the sparks and the scrape sound.
#pragma once

#include <span>

#include "platform/core/math.h"
#include "platform/physics/body_contact.h"

namespace sky {

class Rigidbody;

struct BodyScrape {
    bool touching = false;
    Vec3 point{};          // where it slides fastest
    float slideSpeed = 0;  // m/s along the surface there
};

// The body's contacts among these, at the fastest sliding one.
BodyScrape ScrapeOf(std::span<const BodyContact> contacts, const Rigidbody& body);
// The same from the current physics world's latest contacts (none without a world).
BodyScrape ScrapeOf(const Rigidbody& body);

}  // namespace sky
