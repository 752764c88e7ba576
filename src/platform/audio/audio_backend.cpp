// The installed audio backend and where clips live.
#include "platform/audio/audio_backend.h"

#include "platform/audio/silent_audio.h"

namespace sky {
namespace {

// Keeps one backend pointer and one sounds folder for the whole process, which the static Audio
// functions read and replace.
AudioBackend* installed = nullptr;

// Built on first use, so it is ready even when another file's static initializer asks for a path.
std::filesystem::path& SoundsDir() {
    static std::filesystem::path dir = std::filesystem::path(SKYWAY_CONTENT_DIR) / "sounds";
    return dir;
}

}  // namespace

AudioBackend& Audio::backend() {
    static SilentAudio silent;
    return installed ? *installed : silent;
}

void Audio::SetBackend(AudioBackend* backend) {
    installed = backend;
}

std::filesystem::path Audio::ClipPath(std::string_view clip) {
    return SoundsDir() / (std::string(clip) + ".wav");
}

void Audio::SetSoundsDir(std::filesystem::path dir) {
    SoundsDir() = std::move(dir);
}

}  // namespace sky
