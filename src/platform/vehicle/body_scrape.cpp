// The fastest sliding contact of a body.
#include "platform/vehicle/body_scrape.h"

#include "platform/physics/physics_world.h"

namespace sky {

// Scans the contacts for those of one body and keeps the point where it slides fastest; the second
// overload feeds in the current world's contacts.
BodyScrape ScrapeOf(std::span<const BodyContact> contacts, const Rigidbody& body) {
    BodyScrape out;
    for (const BodyContact& c : contacts) {
        if (c.body != &body) continue;
        // Takes out the part along the normal, which must have unit length: (3, -4, 0) against (0,
        // 1, 0) leaves a slide of 3.
        const Vec3 along = c.velocity - c.normal * Dot(c.velocity, c.normal);
        const float slide = along.Length();
        // The first contact is taken even at speed 0, so point is a real contact whenever touching
        // is set.
        if (!out.touching || slide > out.slideSpeed) {
            out.point = c.point;
            out.slideSpeed = slide;
        }
        out.touching = true;
    }
    return out;
}

BodyScrape ScrapeOf(const Rigidbody& body) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    return ScrapeOf(world->bodyContacts(), body);
}

}  // namespace sky
