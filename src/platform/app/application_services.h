// The app's services: build identity, device facts, opening addresses, quitting.
#pragma once

#include <string>

namespace sky {

class ApplicationServices {
  public:
    virtual ~ApplicationServices() = default;
    virtual std::string version() const = 0;
    virtual std::string packageIdentifier() const = 0;
    // 0 no connection, 1 carrier data, 2 local area network.
    virtual int internetReachability() const = 0;
    virtual int systemMemorySize() const = 0;  // MB
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual float screenDpi() const = 0;
    virtual void OpenURL(std::string url) = 0;
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
};

}  // namespace sky
