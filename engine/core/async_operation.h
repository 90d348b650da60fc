#pragma once
// An operation that completes over several frames (a scene load, later a web request).
// Scene loads report progress up to 0.9 while loading and stop there until activation is
// allowed; activation then completes them with progress 1, as the usual engine does.

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return isDone_; }
    float progress() const { return progress_; }
    bool allowSceneActivation = true;
    int priority = 0;
    Event<AsyncOperation&> completed;

    // For the runtime (and tests of the things that wait on operations).
    void SetProgress(float p) { progress_ = p; }
    void Complete() {
        progress_ = 1.0f;
        isDone_ = true;
        completed.Invoke(*this);
    }

private:
    bool isDone_ = false;
    float progress_ = 0.0f;
};

}  // namespace engine
