#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/dispatcher.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

Runtime*& CurrentSlot() {
    static Runtime* current = nullptr;
    return current;
}

template <class T>
std::pair<std::uint32_t, std::uint32_t> HandleOf(const T& object) {
    return {object.slot(), object.generation()};
}

template <class T>
T* Resolve(std::pair<std::uint32_t, std::uint32_t> handle) {
    return dynamic_cast<T*>(ObjectTable::Lookup(handle.first, handle.second));
}

constexpr int kUpdate = 0, kLate = 1, kFixed = 2, kGui = 3;

}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    CurrentRoutineScheduler() = &routines_;
    Time::Reset();
    dontDestroy_ = std::make_unique<Scene>();
    dontDestroy_->name_ = "DontDestroyOnLoad";
    dontDestroy_->loaded_ = true;
}

Runtime::~Runtime() {
    // Quitting: every behaviour hears it, then everything is torn down with its callbacks.
    for (auto& object : objects_)
        for (const auto& c : object->components())
            if (auto* b = c->AsBehaviour(); b && b->awoken_)
                Guard(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    for (auto& scene : scenes_) UnloadScene(*scene);
    UnloadScene(*dontDestroy_);
    SweepDestroyed();
    scenes_.clear();
    CurrentSlot() = previous_;
    CurrentRoutineScheduler() = previous_ ? &previous_->routines_ : nullptr;
}

Runtime& Runtime::Current() {
    NS_ASSERT(CurrentSlot(), "no engine runtime is running");
    return *CurrentSlot();
}

Runtime* Runtime::TryCurrent() { return CurrentSlot(); }

// ---- the frame --------------------------------------------------------------------------------

void Runtime::Tick() {
    double real = clock_->Advance();
    if (!(Time::timeScale >= 0.0f) || !std::isfinite(Time::timeScale)) {
        Debug::LogError("Time.timeScale is out of range (" + std::to_string(Time::timeScale) +
                        "); it must be 0 or more. Using 1.");
        Time::timeScale = 1.0f;
    }
    float unscaled = static_cast<float>(std::min<double>(real, Time::maximumDeltaTime));
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaled;
    Time::realtimeSinceStartup += real;
    Time::smoothDeltaTime = Time::frameCount == 0 ? Time::deltaTime
                                                  : Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;
    ++Time::frameCount;
    routines_.BeginFrame(Time::frameCount);
    CurrentRoutineScheduler() = &routines_;

    MainThreadDispatcher::Drain();
    RunHooks(FramePhase::FrameStart);
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    RunTickList(kUpdate, &Behaviour::Update, "Update");
    routines_.ResumeAfterUpdate(Time::time, Time::unscaledTime);
    RunInvokes();
    RunTickList(kLate, &Behaviour::LateUpdate, "LateUpdate");
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Render);
    RunTickList(kGui, &Behaviour::OnGUI, "OnGUI");
    routines_.ResumeEndOfFrame();
    ProcessDestroys();
    ProcessSceneLoads();
    RunHooks(FramePhase::FrameEnd);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Tick();
}

void Runtime::RunFixedSteps() {
    if (!(Time::fixedDeltaTime > 0.0001f)) {
        Debug::LogError("Time.fixedDeltaTime must be above 0.0001 s; using 0.02");
        Time::fixedDeltaTime = 0.02f;
    }
    fixedAccumulator_ += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    // The spiral of death guard: never more steps than fit into maximumDeltaTime.
    int maxSteps = std::max(1, static_cast<int>(std::ceil(Time::maximumDeltaTime / Time::fixedDeltaTime)));
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        RunTickList(kFixed, &Behaviour::FixedUpdate, "FixedUpdate");
        RunHooks(FramePhase::AfterFixedStep);
        routines_.ResumeAfterFixedStep();
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    if (steps == maxSteps) fixedAccumulator_ = std::min<double>(fixedAccumulator_, Time::fixedDeltaTime);
}

void Runtime::RunTickList(int kind, void (Behaviour::*callback)(), const char* name) {
    auto& list = ticks_[kind];
    // Index access: a callback may enable another behaviour and grow the list; new entries tick
    // from the next frame on.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        try {
            (b->*callback)();
        } catch (...) {
            Guard(*b, name, [] { throw; });
        }
    }
    if (tickHoles_[kind] > list.size() / 4 || tickHoles_[kind] > 64) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->tickIndex_[kind] = static_cast<int>(out);
            list[out++] = list[i];
        }
        list.resize(out);
        tickHoles_[kind] = 0;
    }
}

void Runtime::RunHooks(FramePhase phase) { hooks_[static_cast<int>(phase)].Invoke(); }

SubscriptionId Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    return hooks_[static_cast<int>(phase)].Add(std::move(hook));
}

bool Runtime::MarkInstalled(const void* serviceKey) {
    if (IsInstalled(serviceKey)) return false;
    installedServices_.push_back(serviceKey);
    return true;
}

bool Runtime::IsInstalled(const void* serviceKey) const {
    return std::find(installedServices_.begin(), installedServices_.end(), serviceKey) != installedServices_.end();
}

void Runtime::RemovePhaseHook(FramePhase phase, SubscriptionId id) { hooks_[static_cast<int>(phase)].Remove(id); }

// ---- lifecycle --------------------------------------------------------------------------------

void Runtime::OnComponentAdded(Component& component) {
    auto* b = component.AsBehaviour();
    if (!b) return;
    if (batchDepth_ > 0) {
        batch_.push_back(HandleOf(*b));
        return;
    }
    if (component.gameObject().activeInHierarchy()) Awaken(*b);
}

void Runtime::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> woken;
    woken.swap(batch_);
    for (auto handle : woken) {
        Behaviour* b = Resolve<Behaviour>(handle);
        if (!b || b->awoken_ || b->destroyPending_ || b->gameObject().destroyPending_) continue;
        if (b->gameObject().activeInHierarchy()) Awaken(*b);
    }
}

void Runtime::Awaken(Behaviour& b) {
    b.awoken_ = true;
    Guard(b, "Awake", [&b] { b.Awake(); });
    if (b.enabled_ && !b.enabledCalled_ && !b.destroyPending_ && b.gameObject().activeInHierarchy()) Enable(b);
}

void Runtime::Enable(Behaviour& b) {
    b.enabledCalled_ = true;
    Guard(b, "OnEnable", [&b] { b.OnEnable(); });
    if (!b.enabledCalled_) return;  // disabled itself in OnEnable
    if (!b.started_) {
        if (!b.startQueued_) {
            b.startQueued_ = true;
            pendingStarts_.push_back(HandleOf(b));
        }
    } else {
        AddTicks(b);
    }
}

void Runtime::Disable(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    RemoveTicks(b);
    Guard(b, "OnDisable", [&b] { b.OnDisable(); });
}

void Runtime::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> batch;
        batch.swap(pendingStarts_);
        for (auto handle : batch) {
            Behaviour* b = Resolve<Behaviour>(handle);
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->enabledCalled_) continue;
            b->started_ = true;
            Guard(*b, "Start", [b] { b->Start(); });
            if (b->enabledCalled_) AddTicks(*b);
        }
    }
}

void Runtime::AddTicks(Behaviour& b) {
    for (int k = 0; k < Behaviour::kTickKinds; ++k) {
        if (!(b.tickFlags_ & (1u << k)) || b.tickIndex_[k] >= 0) continue;
        b.tickIndex_[k] = static_cast<int>(ticks_[k].size());
        ticks_[k].push_back(&b);
    }
}

void Runtime::RemoveTicks(Behaviour& b) {
    for (int k = 0; k < Behaviour::kTickKinds; ++k) {
        if (b.tickIndex_[k] < 0) continue;
        ticks_[k][b.tickIndex_[k]] = nullptr;
        b.tickIndex_[k] = -1;
        ++tickHoles_[k];
    }
}

void Runtime::OnEnabledChanged(Behaviour& b) {
    if (b.destroyPending_ || !b.gameObject().activeInHierarchy()) return;
    if (!b.awoken_) {
        if (batchDepth_ == 0) Awaken(b);
        return;
    }
    if (b.enabled_) {
        if (!b.enabledCalled_) Enable(b);
    } else {
        Disable(b);
    }
}

void Runtime::OnActiveChanged(GameObject& object, bool wasActive) {
    bool isActive = object.activeInHierarchy();
    if (wasActive == isActive) return;
    if (isActive) {
        if (batchDepth_ == 0) ActivateTree(object);
    } else {
        DeactivateTree(object);
    }
}

// Both walks snapshot what they visit, since callbacks may add components or reparent children.
// The snapshots share two stacks kept by the runtime (a walk started inside a callback stacks
// its own above its caller's and gives the room back when done), so switching a tree on or off
// allocates nothing once the stacks have grown.
void Runtime::ActivateTree(GameObject& object) {
    const std::size_t ownBehaviours = treeBehaviours_.size();
    for (const auto& c : object.components_)
        if (auto* b = c->AsBehaviour()) treeBehaviours_.push_back(b);
    const std::size_t endBehaviours = treeBehaviours_.size();
    for (std::size_t i = ownBehaviours; i < endBehaviours; ++i) {
        Behaviour* b = treeBehaviours_[i];
        if (!object.activeInHierarchy() || b->destroyPending_) break;
        if (!b->awoken_) Awaken(*b);
        else if (b->enabled_ && !b->enabledCalled_) Enable(*b);
    }
    treeBehaviours_.resize(ownBehaviours);
    WalkChildren(object, &Runtime::ActivateTree, /*whileActive=*/true);
}

void Runtime::DeactivateTree(GameObject& object) {
    for (const auto& c : object.components_)
        if (auto* b = c->AsBehaviour()) {
            Disable(*b);
            routines_.StopAll(b);
        }
    WalkChildren(object, &Runtime::DeactivateTree, /*whileActive=*/false);
}

void Runtime::WalkChildren(GameObject& object, void (Runtime::*step)(GameObject&), bool whileActive) {
    const std::size_t own = treeChildren_.size();
    const auto& children = object.transform().children();
    treeChildren_.insert(treeChildren_.end(), children.begin(), children.end());
    const std::size_t end = treeChildren_.size();
    for (std::size_t i = own; i < end; ++i) {
        GameObject& child = treeChildren_[i]->gameObject();
        if (child.activeSelf_ && (!whileActive || object.activeInHierarchy())) (this->*step)(child);
    }
    treeChildren_.resize(own);
}

// ---- objects ----------------------------------------------------------------------------------

Scene& Runtime::TargetScene() {
    if (building_) return *building_;
    if (activeScene_) return *activeScene_;
    // Objects made before any scene was loaded (tests, tools) get a scene of their own.
    auto scene = std::make_unique<Scene>();
    scene->name_ = "Untitled";
    scene->loaded_ = true;
    activeScene_ = scene.get();
    scenes_.push_back(std::move(scene));
    return *activeScene_;
}

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->serial_ = ++nextSerial_;
    Scene& scene = parent ? *parent->gameObject().scene_ : TargetScene();
    object->scene_ = &scene;
    scene.objects_.push_back(object);
    objects_.push_back(std::move(owned));
    if (parent) {
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
        object->RefreshActiveInHierarchy();
    }
    return object;
}

void Runtime::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({object->slot(), object->generation(), Time::time + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (!NS_CHECK(!dynamic_cast<Transform*>(c), "destroying the Transform of '" + c->gameObject().name() +
                                                        "' is not permitted; destroy the GameObject instead"))
            return;
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
        c->gameObject().ComponentsChanged();
    }
    // Assets are owned by their holders and the asset registry; nothing to queue for them.
    if (dynamic_cast<GameObject*>(object) || dynamic_cast<Component*>(object))
        destroyQueue_.push_back(HandleOf(*object));
}

void Runtime::ProcessDestroys() {
    for (auto& d : delayedDestroys_)
        if (d.at <= Time::time) {
            if (Object* o = ObjectTable::Lookup(d.slot, d.generation)) Destroy(o);
            d.at = -1;
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.at < 0; });
    while (!destroyQueue_.empty()) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> batch;
        batch.swap(destroyQueue_);
        for (auto handle : batch) {
            Object* o = ObjectTable::Lookup(handle.first, handle.second);
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
        SweepDestroyed();
    }
}

void Runtime::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectTree(child->gameObject(), out);
}

void Runtime::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    if (object.activeInHierarchy()) DeactivateTree(object);
    for (GameObject* go : tree) {
        go->destroyPending_ = true;
        for (const auto& c : go->components_)
            if (auto* b = c->AsBehaviour()) {
                RemoveTicks(*b);
                routines_.StopAll(b);
                if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
            }
    }
    if (Transform* parent = object.transform().parent_) {
        std::erase(parent->children_, &object.transform());
        object.transform().parent_ = nullptr;
        object.RefreshActiveInHierarchy();
    }
    sweepNeeded_ = true;
}

void Runtime::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (auto* b = component.AsBehaviour()) {
        Disable(*b);
        RemoveTicks(*b);
        routines_.StopAll(b);
        if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    owner.ComponentsChanged();
}

void Runtime::SweepDestroyed() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    for (Scene* scene : ScenesInOrder())
        std::erase_if(scene->objects_, [](GameObject* go) { return go->destroyPending_; });
    for (auto& scene : scenes_)  // scenes being unloaded are no longer in query order
        std::erase_if(scene->objects_, [](GameObject* go) { return go->destroyPending_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->destroyPending_; });
}

void Runtime::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
    if (!go) return;
    if (go->transform().parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    MoveToScene(*go, *dontDestroy_);
}

void Runtime::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree) {
        if (go->scene_ == &scene) continue;
        std::erase(go->scene_->objects_, go);
        go->scene_ = &scene;
        // Keep creation order inside the destination scene.
        auto pos = std::upper_bound(scene.objects_.begin(), scene.objects_.end(), go,
                                    [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
        scene.objects_.insert(pos, go);
    }
}

// ---- delayed calls ----------------------------------------------------------------------------

void Runtime::ScheduleInvoke(Behaviour& owner, std::string operation, float delay, float repeat) {
    invokes_.push_back({&owner, owner.slot(), owner.generation(), std::move(operation),
                        Time::time + std::max(0.0f, delay), repeat, false});
}

void Runtime::CancelInvokes(const Behaviour& owner, std::string_view operation) {
    for (auto& e : invokes_)
        if (e.ownerSlot == owner.slot() && e.ownerGeneration == owner.generation() &&
            (operation.empty() || e.operation == operation))
            e.cancelled = true;
}

bool Runtime::IsInvoking(const Behaviour& owner, std::string_view operation) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.ownerSlot == owner.slot() && e.ownerGeneration == owner.generation() &&
            (operation.empty() || e.operation == operation))
            return true;
    return false;
}

void Runtime::RunInvokes() {
    if (invokes_.empty()) return;
    // Due calls in the order they were scheduled; calls scheduled by them wait for the next frame.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].at > Time::time) continue;
        auto* owner = dynamic_cast<Behaviour*>(ObjectTable::Lookup(invokes_[i].ownerSlot, invokes_[i].ownerGeneration));
        if (!owner || owner->destroyPending_) {
            invokes_[i].cancelled = true;
            continue;
        }
        std::string operation = invokes_[i].operation;
        if (invokes_[i].repeat > 0.0f) invokes_[i].at += invokes_[i].repeat;
        else invokes_[i].cancelled = true;
        const OperationInfo* op = owner->type().FindOperation(operation, 0);
        if (!op) continue;  // checked when scheduled
        Guard(*owner, operation.c_str(), [&] { op->invoke(*owner, {}); });
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---- platform notices -------------------------------------------------------------------------

void Runtime::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    for (Scene* scene : ScenesInOrder()) {
        std::vector<GameObject*> objects = scene->objects_;
        for (GameObject* go : objects)
            for (const auto& c : go->components_)
                if (auto* b = c->AsBehaviour(); b && b->enabledCalled_) {
                    Guard(*b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
                    Guard(*b, "OnApplicationPause", [b, focused] { b->OnApplicationPause(!focused); });
                }
    }
}

RuntimeStats Runtime::Stats() const {
    RuntimeStats s;
    s.objects = objects_.size();
    for (int k = 0; k < 4; ++k) s.ticking[k] = ticks_[k].size() - tickHoles_[k];
    s.routines = routines_.RunningCount();
    return s;
}

}  // namespace engine
