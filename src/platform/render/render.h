// The rendering model's public header: cameras, lights, materials, renderers, particles,
// settings and world text.
#pragma once

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_mesh.h"
