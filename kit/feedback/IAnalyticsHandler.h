#pragma once
// A listener of the analytics hub's level events. Implementations are components: their set-up
// is the component's first-frame step (Start), where they find the hub and subscribe.
//
//   class MyStudioAnalytics : public engine::Behaviour, public IAnalyticsHandler {
//       void OnLevelComplete(int level) override { Send("complete", level); }
//       ...
//   };
class IAnalyticsHandler {
public:
    virtual ~IAnalyticsHandler() = default;

    virtual void OnLevelStart(int startedLevel) = 0;
    virtual void OnLevelFailed(int failedLevel) = 0;
    virtual void OnLevelComplete(int completedLevel) = 0;

protected:
    // Set-up, run by the engine on the implementing component's first frame.
    virtual void Start() = 0;
};
