// A number label's data: the value it stands for and the flags of a count that others drive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/core.h"

namespace sky {

class AudioSource;
class Text;

class NumberCountAnimation : public Component {
    SKY_COMPONENT(NumberCountAnimation)
  public:
    std::string originalText;
    float originalValue = 0;
    float targetValue = 0;
    bool actNow = false;
    bool endedAnimation = false;
    float speed = 0.05f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Count();
    // Reads the label as a number into originalValue and shows "0" instead.
    void GetNumber();

    // Digits with one sign before or after, group commas, one decimal point, spaces around.
    static std::optional<float> ParseNumber(std::string_view text);

  private:
    Text* text = nullptr;
    AudioSource* countingAudioSource = nullptr;
};

}  // namespace sky
