// The icon font's glyphs for the interface's actions and marks, as UTF-8 text for its labels.
#pragma once

namespace sky::ui {

namespace icon {
// Names single glyphs by their code points in Unicode's private use area, so a label shows the
// intended picture only when it is drawn with the icon font. Each constant is text, not a
// character: in UTF-8 one glyph takes three bytes, so its byte length is 3. Being inline, the
// constants can be included in many source files without duplicate definitions.
inline constexpr const char* kPause = "\uE034";
inline constexpr const char* kHome = "\uE88A";
inline constexpr const char* kRestart = "\uE042";
inline constexpr const char* kNext = "\uE044";
inline constexpr const char* kForward = "\uE409";
inline constexpr const char* kBack = "\uE408";
inline constexpr const char* kPlay = "\uE037";
inline constexpr const char* kSettings = "\uE8B8";
inline constexpr const char* kMusicOn = "\uE405";
inline constexpr const char* kMusicOff = "\uE440";
inline constexpr const char* kSoundOn = "\uE050";
inline constexpr const char* kSoundOff = "\uE04F";
inline constexpr const char* kLock = "\uE897";
inline constexpr const char* kVideo = "\uE63A";
inline constexpr const char* kCoin = "\uE263";
inline constexpr const char* kStar = "\uE838";
inline constexpr const char* kShare = "\uE80D";
inline constexpr const char* kHand = "\uE913";
inline constexpr const char* kGarage = "\uE531";
inline constexpr const char* kPaint = "\uE40A";
inline constexpr const char* kClose = "\uE5CD";
inline constexpr const char* kCheck = "\uE5CA";
inline constexpr const char* kTimer = "\uE425";
inline constexpr const char* kFlag = "\uE153";
}  // namespace icon

}  // namespace sky::ui
