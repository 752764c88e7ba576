// The window tests' start: a small window and a camera that clears it to black.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/core.h"
#include "platform/render/render.h"
#include "platform/sdl/sdl.h"

namespace sky {

// Fails the test when the window does not open; call it under ASSERT_NO_FATAL_FAILURE.
inline void OpenSmallWindow(SdlApp& app, int width, int height, Camera*& camera) {
    SdlOptions options;
    options.width = width;
    options.height = height;
    std::string error;
    ASSERT_TRUE(app.Open(options, error)) << error;
    camera = &GameObject::Create("Eye").AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
}

}  // namespace sky
