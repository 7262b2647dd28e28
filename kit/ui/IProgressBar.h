#pragma once
// A progress display; progress is a fraction from 0 to 1.
//
//   void OnPop(IProgressBar& bar, float popped) { bar.SetProgress(popped / total, true); }
class IProgressBar {
public:
    virtual ~IProgressBar() = default;

    // Back to zero, stopping any animation.
    virtual void Reset() = 0;
    // The progress shown now.
    virtual float GetProgress() = 0;
    virtual void SetProgress(float progress, bool isWithAnimation) = 0;
};
