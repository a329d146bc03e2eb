// The desktop program: the game application with the online boards. Once
// launched, the runs the recorder keeps also go to the online client (see
// OnlineRuns), and the screens find the boards through GameManager.
#pragma once

#include "app/GameApplication.h"
#include "online/OnlineRuns.h"
#include "online/OnlineService.h"

#include <memory>
#include <string>

class OnlineApplication : public GameApplication {
  public:
    // The desktop's option that sets the server (saved, as Options does).
    static constexpr const char* kServerOption = "--server";

    OnlineApplication() = default;
    // Lets go of GameManager's hooks before the client stops.
    ~OnlineApplication() override;
    OnlineApplication(const OnlineApplication&) = delete;
    OnlineApplication& operator=(const OnlineApplication&) = delete;

    // Before launch: the server the runs go to (empty: the saved one).
    void setServer(std::string url) { serverWanted_ = std::move(url); }

    bool applicationDidFinishLaunching() override;

    [[nodiscard]] OnlineService* online() const { return service_.get(); }

  protected:
    void runKept(const Replay& run) override;
    void watchingChanged(bool watching) override;

  private:
    std::string serverWanted_;
    std::unique_ptr<OnlineService> service_;
    std::unique_ptr<OnlineRuns> runs_;
};
