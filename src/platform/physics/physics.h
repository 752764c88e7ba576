// The physics layer: the world, rigid bodies, box and mesh colliders, triggers and ray casts.
#pragma once

#include "platform/physics/body_contact.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
