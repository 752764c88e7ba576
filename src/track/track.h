// The track props: pieces that move, turn, sway or switch, billboards, the sky and car aids.
#pragma once

#include "track/auto_move.h"
#include "track/auto_rotate.h"
#include "track/bound_rotation.h"
#include "track/bump_animation.h"
#include "track/fake_shadow.h"
#include "track/left_right_move.h"
#include "track/look_at_camera.h"
#include "track/rotate_to_normal.h"
#include "track/set_scene_object.h"
#include "track/sky_box_rotator.h"
