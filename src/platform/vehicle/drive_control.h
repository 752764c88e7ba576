// The driving controls' turn in the frame: after the held input and before the physics steps,
// every car's inputs take the devices' state and every live drive control writes its part, so
// that whatever the player or the reference driver does in a frame acts in that frame's steps.
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace sky {

// A component that drives a car (the on-screen pedals, the reference driver). A subclass that
// overrides OnEnable or OnDisable calls this class's own.
class DriveControl : public Component {
  public:
    // Writes the car's inputs for the coming physics steps; once a frame.
    virtual void WriteInputs() = 0;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<DriveControl*>& Live();
};

// The engine system that runs the turn; the runtime adds it, as do tests that drive a car.
class DriveControlsPhase : public EngineSystem {
  public:
    void WriteDriveInputs() override;

  private:
    std::vector<DriveControl*> writing_;
};

}  // namespace sky
