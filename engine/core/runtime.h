#pragma once
// Runtime: the engine's frame loop and the owner of everything in it — objects, scenes, the tick
// lists, routines, delayed calls, deferred destruction and scene loading.
//
// One frame, in this order:
//   clock -> Time; main-thread dispatcher; frame-start hooks (input); pending Start calls; fixed steps (FixedUpdate, the
//   physics hook, WaitForFixedUpdate routines) for the accumulated scaled time; Update; routines
//   and delayed calls; LateUpdate; animation and render hooks; end-of-frame routines; deferred
//   destruction; scene switches; frame-end hooks.
//
// The game's static facades (Time, SceneManager, GameObject::Create, Destroy) reach the runtime
// installed as current: one per process in play, one per test in the test suite. Everything here
// is main-thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;

// Moments of the frame where engine services hook in: FrameStart runs after the clock and the
// dispatcher, before any Start or Update (input edges are turned there); Render after LateUpdate.
enum class FramePhase { FrameStart, AfterFixedStep, Animation, Render, FrameEnd, kCount };

struct RuntimeStats {
    std::size_t objects = 0;
    std::size_t ticking[4] = {0, 0, 0, 0};  // update, late, fixed, gui
    std::size_t routines = 0;
};

class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<SimulatedClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();  // a programmer's error to call with none installed
    static Runtime* TryCurrent();

    void Tick();
    void RunFrames(int count);
    Clock& clock() { return *clock_; }

    // The build list.
    int AddScene(std::string name, SceneBuilder builder);
    int BuildIndexOf(std::string_view name) const;  // -1 when absent
    int buildListSize() const { return static_cast<int>(buildList_.size()); }
    const std::string& BuildSceneName(int index) const { return buildList_.at(index).name; }
    // How many frames an asynchronous load takes to reach 0.9.
    void set_loadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    bool RequestLoad(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex, LoadSceneMode mode);
    bool LoadPending() const { return !syncLoads_.empty() || !asyncLoads_.empty(); }

    Scene* activeScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& dontDestroyScene() { return *dontDestroy_; }
    // Scenes in query order: the DontDestroyOnLoad scene first, then loaded scenes in load order.
    std::vector<Scene*> ScenesInOrder() const;
    void ScenesInOrder(std::vector<Scene*>& out) const;  // into OUT, cleared first
    // True when no Start call is pending, i.e. every live component has started.
    bool AllStarted() const { return pendingStarts_.empty(); }

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(Object* object);
    // Construction batches: components added inside one are woken when the outermost one ends,
    // after the builder or factory has set their fields.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    RoutineScheduler& routines() { return routines_; }

    // Platform notices.
    void SetFocus(bool focused);
    bool focused() const { return focused_; }
    void RaiseLowMemory();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    SubscriptionId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Engine services (visibility, animation, navigation) hook themselves in when their first
    // component wakes; each asks with a key of its own. MarkInstalled is true only the first time
    // for this runtime, so a service is hooked once per runtime and never into a later one by
    // mistake.
    bool MarkInstalled(const void* serviceKey);
    bool IsInstalled(const void* serviceKey) const;
    void RemovePhaseHook(FramePhase phase, SubscriptionId id);

    RuntimeStats Stats() const;
    std::size_t objectCount() const { return objects_.size(); }

    // Used by GameObject, Behaviour and Transform.
    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& object, bool wasActive);
    void OnEnabledChanged(Behaviour& behaviour);
    void ScheduleInvoke(Behaviour& owner, std::string operation, float delay, float repeat);
    void CancelInvokes(const Behaviour& owner, std::string_view operation);
    bool IsInvoking(const Behaviour& owner, std::string_view operation) const;
    void MoveToScene(GameObject& root, Scene& scene);

    // Runs CALL on B, logging any exception with B's type and CALLBACK's name.
    template <class F>
    static void Guard(Behaviour& b, const char* callback, F&& call);

private:
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct SyncLoad {
        int index;
        LoadSceneMode mode;
    };
    struct AsyncLoad {
        int index;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    struct InvokeEntry {
        Behaviour* owner;
        std::uint32_t ownerSlot, ownerGeneration;
        std::string operation;
        double at;
        float repeat;
        bool cancelled;
    };
    struct DelayedDestroy {
        std::uint32_t slot, generation;
        double at;
    };

    void Awaken(Behaviour& b);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    // Runs STEP on each switched-on child of OBJECT, from a snapshot of the children on the shared
    // stack (callbacks may reparent them); with WHILEACTIVE only while OBJECT stays active.
    void WalkChildren(GameObject& object, void (Runtime::*step)(GameObject&), bool whileActive);
    void AddTicks(Behaviour& b);
    void RemoveTicks(Behaviour& b);
    void RunTickList(int kind, void (Behaviour::*callback)(), const char* name);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunInvokes();
    void ProcessDestroys();
    void ProcessSceneLoads();
    void LoadNow(int index, LoadSceneMode mode);
    void UnloadScene(Scene& scene);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectTree(GameObject& object, std::vector<GameObject*>& out);
    void SweepDestroyed();
    void RunHooks(FramePhase phase);
    Scene& TargetScene();

    std::unique_ptr<Clock> clock_;
    Runtime* previous_ = nullptr;
    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    Scene* activeScene_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<SyncLoad> syncLoads_;
    std::vector<AsyncLoad> asyncLoads_;
    int loadFrames_ = 4;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t nextSerial_ = 0;
    std::vector<Behaviour*> ticks_[4];
    std::size_t tickHoles_[4] = {0, 0, 0, 0};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pendingStarts_;  // slot, generation
    int batchDepth_ = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> batch_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool sweepNeeded_ = false;

    RoutineScheduler routines_;
    std::vector<InvokeEntry> invokes_;
    double fixedAccumulator_ = 0;
    bool focused_ = true;
    bool quitRequested_ = false;
    Event<> hooks_[static_cast<int>(FramePhase::kCount)];
    std::vector<const void*> installedServices_;
    // Snapshot stacks of the activation walks (ActivateTree, DeactivateTree).
    std::vector<Behaviour*> treeBehaviours_;
    std::vector<Transform*> treeChildren_;
};

// The free functions game code calls, as on the usual engine's Object.
void Destroy(Object* object, float delaySeconds = 0.0f);
void DontDestroyOnLoad(Object* object);

}  // namespace engine

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

template <class F>
void Runtime::Guard(Behaviour& b, const char* callback, F&& call) {
    try {
        call();
    } catch (const NullReference& e) {
        Debug::LogError("NullReference in " + b.type().name() + "." + callback + " on '" + b.gameObject().name() +
                        "': " + e.what());
    } catch (const std::exception& e) {
        Debug::LogError("exception in " + b.type().name() + "." + callback + " on '" + b.gameObject().name() +
                        "': " + e.what());
    } catch (...) {
        Debug::LogError("unknown exception in " + b.type().name() + "." + callback + " on '" + b.gameObject().name() +
                        "'");
    }
}

// Every live component of type T whose object is active in the hierarchy (or every one with
// includeInactive), in scene order then object order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return found;
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects()) {
            if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) found.push_back(t);
        }
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    for (Scene* scene : rt->ScenesInOrder())
        for (GameObject* go : scene->objects()) {
            if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
    return nullptr;
}

}  // namespace engine
