#pragma once
// A progress display; progress is a fraction from 0 to 1.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;

    // Back to zero, stopping any animation.
    virtual void Reset() = 0;
    // The progress shown now.
    virtual float GetProgress() = 0;
    virtual void SetProgress(float progress, bool isWithAnimation) = 0;
};
