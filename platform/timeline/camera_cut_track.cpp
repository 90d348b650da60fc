/*
 * Works out which clip camera should be seen, switches the track's other cameras off, then wakes
 * that camera and sets the scene camera to the opposite.
 */
#include "platform/timeline/camera_cut_track.h"

#include <algorithm>

namespace platform::timeline {

CameraCutTrack::Clip& CameraCutTrack::AddClip(double start, double duration, engine::GameObject* camera) {
    clips.push_back({std::max(0.0, start), std::max(0.0, duration), camera});
    return clips.back();
}

// A covering clip whose camera reference is empty is passed over, so an earlier covering clip can
// still supply the camera.
engine::GameObject* CameraCutTrack::CameraAt(double time, double timelineDuration) const {
    engine::GameObject* shown = nullptr;
    for (const Clip& c : clips)
        if (ClipCovers(c.start, c.start + c.duration, time, timelineDuration))
            if (engine::GameObject* camera = c.camera.Get()) shown = camera;
    return shown;
}

double CameraCutTrack::End() const {
    double end = 0;
    for (const Clip& c : clips) end = std::max(end, c.start + c.duration);
    return end;
}

void CameraCutTrack::Evaluate(const TimelineStep& step) {
    engine::GameObject* shown = CameraAt(step.time, step.duration);
    if (!step.fullApply() && shown == CameraAt(step.previous, step.duration)) return;
    for (const Clip& c : clips) {
        engine::GameObject* camera = c.camera.Get();
        // Compares objects, not clips, so a camera used by several clips stays on while one of
        // them shows it.
        if (camera && camera != shown && camera->activeSelf()) camera->SetActive(false);
    }
    if (shown) {
        // Tagged before it wakes, so Camera::main finds it on its first frame.
        shown->set_tag("MainCamera");
        if (!shown->activeSelf()) shown->SetActive(true);
    }
    // A scene camera that a clip itself shows is left alone; otherwise this would switch off the
    // camera just woken.
    if (engine::GameObject* scene = sceneCamera.Get(); scene && scene != shown)
        if (scene->activeSelf() != (shown == nullptr)) scene->SetActive(shown == nullptr);
}

}  // namespace platform::timeline
