/*
 * Plays an AnimatorController on a character: it bakes the controller's state machines into flat
 * per-layer lists, then advances them one step at a time. Bind makes the lists, and the parameter
 * setters, Play and CrossFade only record values or requests that the next step reads. Evaluate is
 * that step: it moves each layer's clock and transitions, poses the rig, applies root motion,
 * pulls a matched body part to its target, and runs the IK callbacks and solver, in that order.
 * State callbacks run in the middle of a step, so a controller swapped from one of them waits
 * until the step ends.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_pass.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

using PT = AnimatorControllerParameterType;

// A function-local static is built on first use, so an Animator constructed during static
// initialisation still finds the list ready.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> all;
    return all;
}

const char* TypeName(PT type) {
    switch (type) {
        case PT::Float: return "Float";
        case PT::Int: return "Int";
        case PT::Bool: return "Bool";
        case PT::Trigger: return "Trigger";
    }
    return "?";
}

// Changes only ASCII letters, whatever the locale; other bytes, such as those of UTF-8 text, pass
// through as they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

bool Finite(float v) { return std::isfinite(v); }

// Passed to StateCallback as a plain int, where a value other than the first two is handled as an
// exit.
enum CallbackKind { kOnEnter, kOnUpdate, kOnExit };

}  // namespace

// Each animator remembers its own slot in the registry, which lets the destructor remove it
// without a search.
Animator::Animator() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

// Removal moves the last animator into the freed slot and updates its index, so it takes constant
// time but does not keep the registry in order. When this animator is itself the last, the move is
// onto itself and pop_back does the work.
Animator::~Animator() {
    auto& all = Registry();
    if (registryIndex_ < all.size() && all[registryIndex_] == this) {
        all[registryIndex_] = all.back();
        all[registryIndex_]->registryIndex_ = registryIndex_;
        all.pop_back();
    }
}

// This is the live list, not a copy. Creating or destroying an Animator while walking it changes
// it underfoot, which is why AnimationPass takes handles first.
const std::vector<Animator*>& Animator::All() { return Registry(); }

// A rig that is already valid is kept; otherwise the bones are looked for under this transform,
// and a failed search leaves the animator without one. States, parameters and callbacks still run
// then, but ApplyPose and SolveIK do nothing.
void Animator::Awake() {
    if (!rig_.valid()) {
        HumanoidRig found = HumanoidRig::Bind(transform());
        if (found.valid()) rig_ = found;
    }
    if (Runtime* rt = Runtime::TryCurrent()) AnimationPass::Install(*rt);
}

// The set insert both tests and records the key, so a message repeated every frame is logged once
// per animator. Keys carry a prefix such as "param:" or "state:" to keep different problems with
// the same name apart.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (!warned_.insert(key).second) return;
    Debug::LogWarning("Animator on '" + gameObject().name() + "': " + message);
}

// ---- the controller ---------------------------------------------------------------------------

void Animator::set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    if (evaluating_) {
        // A state callback swapping the controller would pull the states out from under the step.
        pendingController_ = std::move(controller);
        // A separate flag is needed because a null controller is a valid thing to switch to, so
        // the pending pointer alone could not tell "clear it" from "nothing waiting".
        controllerPending_ = true;
        return;
    }
    controller_ = std::move(controller);
    Bind();
}

// Rebuilds all run-time state from the controller: parameters go back to their defaults, layers to
// their entry states, and a running target match is dropped. The baked lists hold raw pointers
// into the controller, which controller_ keeps alive; adding or removing its layers or states
// afterwards needs another Bind.
void Animator::Bind() {
    layers_.clear();
    params_.clear();
    match_ = {};
    if (!controller_) return;
    for (const AnimatorControllerParameter& p : controller_->parameters) {
        Parameter v;
        v.name = p.name;
        v.hash = AnimatorHash(p.name);
        v.type = p.type;
        // A default that is not finite becomes 0, so together with the checks in SetFloat a float
        // parameter never holds NaN or infinity.
        v.f = Finite(p.defaultFloat) ? p.defaultFloat : 0.0f;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_.push_back(std::move(v));
    }
    for (const AnimatorControllerLayer& source : controller_->layers) {
        Layer layer;
        layer.name = source.name;
        layer.source = &source;
        // The first layer is the base and has full weight whatever its source says. Later layers
        // take their default weight held to 0..1.
        layer.weight = layers_.empty() ? 1.0f
                                       : Mathf::Clamp01(Finite(source.defaultWeight) ? source.defaultWeight : 0.0f);
        if (source.stateMachine) {
            std::vector<int> chain;
            BakeMachine(layer, *source.stateMachine, source.name, chain);
            // Destinations are resolved once every state of the layer has an index.
            auto resolve = [&](BakedTransition& bt) {
                const AnimatorStateTransition& t = *bt.transition;
                const AnimatorState* dest = t.destinationState;
                if (!dest && t.destinationStateMachine) dest = t.destinationStateMachine->EntryState();
                // States are matched by address. Null states were never baked, so a transition
                // with no destination matches nothing and keeps index -1, which TransitionHolds
                // treats as never firing.
                for (std::size_t i = 0; i < layer.states.size(); ++i)
                    if (layer.states[i].state == dest) bt.destination = static_cast<int>(i);
                if (bt.destination < 0)
                    WarnOnce(
                        "transition:" + layer.name + ":" + t.name,
                        "a transition in layer '" + layer.name + "' leads to no state of that layer; it is ignored");
                // Stores the parameter index for each condition, in the same order, so that a step
                // needs no search. -1 marks a parameter the controller lacks and sends the check
                // through ConditionHolds, which warns.
                bt.conditionParams.clear();
                for (const AnimatorCondition& c : t.conditions) {
                    const int h = AnimatorHash(c.parameter);
                    int found = -1;
                    for (std::size_t k = 0; k < params_.size() && found < 0; ++k)
                        if (params_[k].hash == h) found = static_cast<int>(k);
                    bt.conditionParams.push_back(found);
                }
            };
            // Resolving has to wait until BakeMachine has walked the nested machines too, since a
            // transition may lead to a state that is baked after it.
            for (BakedState& s : layer.states)
                for (BakedTransition& bt : s.transitions) resolve(bt);
            for (BakedTransition& bt : layer.anyState) resolve(bt);
            // If the entry state is not among the baked ones, current is left at its initial
            // value; a negative current means the layer has nothing to play, and the step skips
            // it.
            const AnimatorState* entry = source.stateMachine->EntryState();
            for (std::size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].state == entry) layer.current = static_cast<int>(i);
        }
        layers_.push_back(std::move(layer));
    }
}

// Flattens one machine and those nested in it into the layer's lists, depth first. PATH is the
// dotted name so far: state "Run" in machine "Move" of layer "Base" gets the full path
// "Base.Move.Run". Any-state transitions from every depth land in one list, outer machines first,
// and that order decides which one wins when several hold.
void Animator::BakeMachine(Layer& layer, const AnimatorStateMachine& machine, const std::string& path,
                           std::vector<int>& chain) {
    layer.machines.push_back({&machine, AnimatorHash(path)});
    // CHAIN lists the enclosing machines from the layer's own inwards, as indices because
    // layer.machines may reallocate while it grows. Each state copies it, and the matching
    // pop_back restores it for the caller's next sibling.
    chain.push_back(static_cast<int>(layer.machines.size()) - 1);
    // Null entries (a list edited by hand) are skipped rather than followed.
    for (const auto& t : machine.anyStateTransitions)
        if (t) layer.anyState.push_back({t.get(), -1, true, {}});
    for (const auto& s : machine.states) {
        if (!s) continue;
        BakedState b;
        b.state = s.get();
        b.fullPath = path + "." + s->name;
        b.fullPathHash = AnimatorHash(b.fullPath);
        b.shortNameHash = AnimatorHash(s->name);
        b.tagHash = AnimatorHash(s->tag);
        b.length = s->length;
        // Written as !(length > 0) so that NaN is caught as well. StateStep divides by this
        // length, so it must be positive and finite.
        if (!(b.length > 0.0f) || !Finite(b.length)) {
            WarnOnce("length:" + b.fullPath, "state '" + b.fullPath + "' has a length of " + std::to_string(s->length) +
                                                 " s; it must be positive, using 1 s");
            b.length = 1;
        }
        // ProceduralPose is asked for a pose by this lower-case name; a state that names no pose
        // uses its own name.
        b.poseName = s->pose.empty() ? Lower(s->name) : Lower(s->pose);
        b.machines = chain;
        for (const auto& t : s->transitions)
            if (t) b.transitions.push_back({t.get(), -1, false, {}});
        layer.states.push_back(std::move(b));
    }
    for (const auto& m : machine.stateMachines)
        if (m) BakeMachine(layer, *m, path + "." + m->name, chain);
    chain.pop_back();
}

// ---- parameters -------------------------------------------------------------------------------

Animator::Parameter* Animator::FindParam(int hash, std::string_view shownName, PT type) const {
    // Characters write their parameters every frame: the found path and a miss already reported
    // build no text (a miss is remembered by its hash, the text made once for the warning).
    auto shown = [&] { return shownName.empty() ? "#" + std::to_string(hash) : "'" + std::string(shownName) + "'"; };
    for (Parameter& p : params_) {
        if (p.hash != hash) continue;
        const bool boolLike = (type == PT::Bool || type == PT::Trigger) &&
                              (p.type == PT::Bool || p.type == PT::Trigger);
        if (p.type == type || (boolLike && type == PT::Bool)) return &p;
        // This test comes before the message is put together, so a mismatch that repeats every
        // frame costs a set lookup and no string building.
        if (ReportedMiss(hash, type)) return nullptr;
        WarnOnce("type:" + shown(), "parameter " + shown() + " is a " + TypeName(p.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    if (ReportedMiss(hash, type)) return nullptr;
    WarnOnce("param:" + shown(),
             controller_ ? "the controller has no parameter " + shown() : "no controller, so no parameter " + shown());
    return nullptr;
}

// Tests and records at once: the first call for a hash and type returns false, later calls return
// true. The key holds the hash above the low 8 bits and the type in them; the step through
// uint32_t stops a negative hash from spreading its sign into the upper bits. Bind leaves this set
// alone, so a reported miss stays quiet after a controller change.
bool Animator::ReportedMiss(int hash, PT type) const {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hash)) << 8) |
                              static_cast<std::uint64_t>(type);
    return !missedParams_.insert(key).second;
}

// The value is checked only once the parameter is found. A NaN or infinity leaves the old value in
// place, which keeps it out of the condition tests and of StateSpeed.
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParam(AnimatorHash(name), name, PT::Float)) {
        if (!Finite(value)) {
            WarnOnce("nan:" + p->name, "parameter '" + p->name + "' was given a value that is not a number; ignored");
            return;
        }
        p->f = value;
    }
}
void Animator::SetFloat(int id, float value) {
    if (Parameter* p = FindParam(id, {}, PT::Float)) {
        if (Finite(value)) p->f = value;
        else WarnOnce("nan:" + p->name, "parameter '" + p->name + "' was given a value that is not a number; ignored");
    }
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParam(AnimatorHash(name), name, PT::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Parameter* p = FindParam(id, {}, PT::Float);
    return p ? p->f : 0.0f;
}
// As with the other setters, nothing moves at once: the new value is seen by the conditions of the
// next step, or by layers still to be stepped if a callback sets it.
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParam(AnimatorHash(name), name, PT::Int)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Parameter* p = FindParam(id, {}, PT::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParam(AnimatorHash(name), name, PT::Int);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const Parameter* p = FindParam(id, {}, PT::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParam(AnimatorHash(name), name, PT::Bool)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* p = FindParam(id, {}, PT::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParam(AnimatorHash(name), name, PT::Bool);
    return p && p->b;
}
bool Animator::GetBool(int id) const {
    const Parameter* p = FindParam(id, {}, PT::Bool);
    return p && p->b;
}
// The flag stays up until a transition that tests it fires, or until ResetTrigger. Since
// transitions are not tested during a blend, a trigger set then waits for the blend to end.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParam(AnimatorHash(name), name, PT::Trigger)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Parameter* p = FindParam(id, {}, PT::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParam(AnimatorHash(name), name, PT::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = FindParam(id, {}, PT::Trigger)) p->b = false;
}

// ---- layers and states ------------------------------------------------------------------------

int Animator::ResolveLayer(int layer, const char* caller) const {
    if (layer >= 0 && layer < layerCount()) return layer;
    WarnOnce(std::string("layer:") + caller + ":" + std::to_string(layer),
             std::string(caller) + ": there is no layer " + std::to_string(layer) + " (" +
                 std::to_string(layerCount()) + " layers)");
    return -1;
}

// Full paths are tried over the whole layer before short names, so an exact path wins over a state
// that merely shares the hash of its short name. Among equal short names the first baked one is
// taken. The caller must pass a valid layer.
int Animator::FindStateIndex(int layerIndex, int hash) const {
    const Layer& layer = layers_[layerIndex];
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].fullPathHash == hash) return static_cast<int>(i);
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateID) const {
    return layer >= 0 && layer < layerCount() && FindStateIndex(layer, stateID) >= 0;
}

// Common end of Play and the CrossFade family. A negative layer searches from layer 0 up and takes
// the first that has the state. The request is only stored here: StepLayer applies it on the next
// step with time passing, and a later request for the same layer replaces one still waiting.
void Animator::RequestState(int hash, std::string_view shownName, int layer, const Request& request,
                            const char* caller) {
    const std::string shown = shownName.empty() ? "#" + std::to_string(hash) : "'" + std::string(shownName) + "'";
    int layerIndex = -1, state = -1;
    if (layer < 0) {
        for (int i = 0; i < layerCount() && state < 0; ++i)
            if ((state = FindStateIndex(i, hash)) >= 0) layerIndex = i;
    } else if ((layerIndex = ResolveLayer(layer, caller)) >= 0) {
        state = FindStateIndex(layerIndex, hash);
    } else {
        return;
    }
    if (state < 0) {
        WarnOnce("state:" + shown,
                 std::string(caller) + ": no state " + shown +
                     (layer < 0 ? std::string(" in any layer") : " in layer " + std::to_string(layer)));
        return;
    }
    Request r = request;
    r.pending = true;
    r.state = state;
    layers_[layerIndex].request = r;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Request r;
    r.time = normalizedTime;
    RequestState(AnimatorHash(stateName), stateName, layer, r, "Play");
}
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Request r;
    // kKeepTime as the time has a meaning of its own: StepLayer then leaves a state that is
    // already playing undisturbed and starts another state at 0.
    r.time = normalizedTime;
    RequestState(stateNameHash, {}, layer, r, "Play");
}
// Duration is a fraction of the current state's length and offset a fraction of the target's.
// Negative or non-finite durations become 0, which BeginTransition turns into an immediate jump.
void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
    Request r;
    r.crossFade = true;
    r.duration = Finite(duration) ? Mathf::Max(0.0f, duration) : 0.0f;
    r.fixedDuration = false;
    r.time = Finite(offset) ? offset : 0.0f;
    RequestState(AnimatorHash(stateName), stateName, layer, r, "CrossFade");
}
void Animator::CrossFade(int hash, float duration, int layer, float offset) {
    Request r;
    r.crossFade = true;
    r.duration = Finite(duration) ? Mathf::Max(0.0f, duration) : 0.0f;
    r.fixedDuration = false;
    r.time = Finite(offset) ? offset : 0.0f;
    RequestState(hash, {}, layer, r, "CrossFade");
}
// Here duration and offset are in seconds. The offset is divided by the target's length when the
// request is applied: 0.5 s into a 2 s state starts it at 0.25.
void Animator::CrossFadeInFixedTime(std::string_view stateName, float duration, int layer, float offset) {
    Request r;
    r.crossFade = true;
    r.duration = Finite(duration) ? Mathf::Max(0.0f, duration) : 0.0f;
    r.fixedDuration = true;
    r.time = Finite(offset) ? offset : 0.0f;  // seconds until the request is applied
    RequestState(AnimatorHash(stateName), stateName, layer, r, "CrossFadeInFixedTime");
}
void Animator::CrossFadeInFixedTime(int hash, float duration, int layer, float offset) {
    Request r;
    r.crossFade = true;
    r.duration = Finite(duration) ? Mathf::Max(0.0f, duration) : 0.0f;
    r.fixedDuration = true;
    r.time = Finite(offset) ? offset : 0.0f;
    RequestState(hash, {}, layer, r, "CrossFadeInFixedTime");
}

// An unknown layer gives an empty string after the warning.
std::string Animator::GetLayerName(int layer) const {
    return ResolveLayer(layer, "GetLayerName") >= 0 ? layers_[layer].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (layers_[i].name == layerName) return i;
    return -1;
}

// The base layer reports 1, matching the weight that ApplyPose and RootMotion use for it.
float Animator::GetLayerWeight(int layer) const {
    if (ResolveLayer(layer, "GetLayerWeight") < 0) return 0;
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (ResolveLayer(layer, "SetLayerWeight") < 0) return;
    if (!Finite(weight)) {
        WarnOnce("weightnan", "SetLayerWeight was given a weight that is not a number; ignored");
        return;
    }
    // Layer 0 is accepted without a warning but keeps its full weight.
    if (layer > 0) layers_[layer].weight = Mathf::Clamp01(weight);
}

// The state's speed times its speed parameter, if it names one; a parameter that cannot be found
// counts as 1. Negative and non-finite products become 0, so state time never runs backwards.
float Animator::StateSpeed(const BakedState& s) const {
    float multiplier = 1;
    if (!s.state->speedParameter.empty()) {
        // The hash is worked out again only when the parameter's name has changed since it was
        // last seen, which lets a name edited while playing take effect without hashing it each
        // step.
        if (s.state->speedParameter != s.speedParameterSeen) {
            s.speedParameterSeen = s.state->speedParameter;
            s.speedParameterHash = AnimatorHash(s.speedParameterSeen);
        }
        if (const Parameter* p = FindParam(s.speedParameterHash, s.state->speedParameter, PT::Float)) multiplier = p->f;
    }
    const float v = s.state->speed * multiplier;
    return Finite(v) && v > 0 ? v : 0.0f;
}

// Converts seconds to normalised time, where 1 is one pass through the state. At dt 0.02, speed
// 1.5 and length 0.6 the step is 0.03 / 0.6 = 0.05.
float Animator::StateStep(const Layer& layer, int state, float dt) const {
    const BakedState& s = layer.states[state];
    return dt * StateSpeed(s) / s.length;
}

// A negative state gives a default info, which is what GetNextAnimatorStateInfo returns when
// nothing is blending in.
AnimatorStateInfo Animator::InfoOf(const Layer& layer, int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const BakedState& s = layer.states[state];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = time;
    info.length = s.length;
    info.speed = s.state->speed;
    // Recovers the parameter's share by dividing the state's own speed out again: speed 2 with a
    // parameter of 1.5 runs at 3, and 3 / 2 = 1.5. A speed of 0 would divide by zero, so it
    // reports 1.
    info.speedMultiplier = s.state->speed != 0 ? StateSpeed(s) / s.state->speed : 1.0f;
    info.loop = s.state->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (ResolveLayer(layer, "GetCurrentAnimatorStateInfo") < 0) return {};
    const Layer& l = layers_[layer];
    return InfoOf(l, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (ResolveLayer(layer, "GetNextAnimatorStateInfo") < 0) return {};
    const Layer& l = layers_[layer];
    return InfoOf(l, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return ResolveLayer(layer, "IsInTransition") >= 0 && layers_[layer].next >= 0;
}

// Outside a transition this returns a default info. The hashes are made from text in the form
// "Base.Idle -> Base.Run", with "AnyState" on the left for an any-state transition, so callers
// must hash the same spelling to compare.
AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (ResolveLayer(layer, "GetAnimatorTransitionInfo") < 0) return info;
    const Layer& l = layers_[layer];
    if (l.next < 0) return info;
    const BakedState& to = l.states[l.next];
    const std::string fromFull = l.transitionFromAny ? "AnyState" : l.states[l.current].fullPath;
    const std::string fromShort = l.transitionFromAny ? "AnyState" : l.states[l.current].state->name;
    info.fullPathHash = AnimatorHash(fromFull + " -> " + to.fullPath);
    info.nameHash = AnimatorHash(fromShort + " -> " + to.state->name);
    // A blend started by CrossFade has no transition object behind it, so its user name hash is 0.
    info.userNameHash = l.transition && !l.transition->name.empty() ? AnimatorHash(l.transition->name) : 0;
    info.normalizedTime = l.progress;
    info.duration = l.durationValue;
    info.durationUnit = l.durationFixed ? DurationUnit::Fixed : DurationUnit::Normalized;
    info.anyState = l.transitionFromAny;
    return info;
}

// ---- the step ---------------------------------------------------------------------------------

void Animator::StateCallback(int index, int state, float time, int kind) {
    if (state < 0) return;
    Layer& l = layers_[index];
    const BakedState& s = l.states[state];
    const AnimatorStateInfo info = InfoOf(l, state, time);
    // Own behaviours, then the enclosing machines' from the innermost out.
    std::vector<std::shared_ptr<StateMachineBehaviour>> listeners(s.state->behaviours);
    for (auto it = s.machines.rbegin(); it != s.machines.rend(); ++it)
        for (const auto& b : l.machines[*it].machine->behaviours) listeners.push_back(b);
    for (const auto& b : listeners) {
        if (!b) continue;
        switch (kind) {
            case kOnEnter: Runtime::Guard(*this, "OnStateEnter", [&] { b->OnStateEnter(*this, info, index); }); break;
            case kOnUpdate:
                Runtime::Guard(*this, "OnStateUpdate", [&] { b->OnStateUpdate(*this, info, index); });
                break;
            default: Runtime::Guard(*this, "OnStateExit", [&] { b->OnStateExit(*this, info, index); }); break;
        }
    }
}

// Sends exit and enter to the machines that differ between two states. Chains share a prefix up to
// their common machine: from {0, 1, 2} to {0, 3} the prefix is {0}, so 2 and then 1 are exited,
// innermost first, and 3 is entered. FROM is -1 when the layer starts.
void Animator::EnterCallbacks(int index, int from, int to) {
    Layer& l = layers_[index];
    const std::vector<int> none;
    const std::vector<int>& a = from >= 0 ? l.states[from].machines : none;
    const std::vector<int>& b = l.states[to].machines;
    std::size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
    // The post-decrement in the condition lets an unsigned index count down to COMMON without
    // passing below zero.
    for (std::size_t i = a.size(); i-- > common;) {
        const BakedMachine& m = l.machines[a[i]];
        for (const auto& sb : m.machine->behaviours)
            if (sb) Runtime::Guard(*this, "OnStateMachineExit", [&] { sb->OnStateMachineExit(*this, m.pathHash); });
    }
    for (std::size_t i = common; i < b.size(); ++i) {
        const BakedMachine& m = l.machines[b[i]];
        if (from < 0 && i == 0) continue;  // the layer's own machine is never entered
        for (const auto& sb : m.machine->behaviours)
            if (sb) Runtime::Guard(*this, "OnStateMachineEnter", [&] { sb->OnStateMachineEnter(*this, m.pathHash); });
    }
}

// Switches to a state with no blend. The layer's fields are all updated before the first callback,
// so a callback that asks for the current state already sees the new one. The order is exit old,
// exit any state that was blending in, change machines, enter new.
void Animator::JumpTo(int index, int destination, float time) {
    Layer& l = layers_[index];
    const int old = l.current;
    const float oldTime = l.time;
    const int oldNext = l.next;
    const float oldNextTime = l.nextTime;
    l.next = -1;
    l.transition = nullptr;
    l.progress = 0;
    l.current = destination;
    l.time = time;
    // Keeps the newly entered state from also getting OnStateUpdate in the same step.
    l.freshCurrent = true;
    StateCallback(index, old, oldTime, kOnExit);
    if (oldNext >= 0) StateCallback(index, oldNext, oldNextTime, kOnExit);
    // When a blend was running, BeginTransition had already moved the machines on to the incoming
    // state, so the comparison starts from there.
    EnterCallbacks(index, oldNext >= 0 ? oldNext : old, destination);
    StateCallback(index, destination, time, kOnEnter);
}

// Starts a blend, or jumps when the duration comes to nothing. During the blend current stays the
// outgoing state and next is the incoming one, which gets its enter callbacks now rather than at
// the end.
void Animator::BeginTransition(int index, int destination, float offset, float duration, bool fixed,
                               const AnimatorStateTransition* transition, bool fromAny) {
    Layer& l = layers_[index];
    // A blend in progress is completed at once, so there are never more than two states to mix.
    // This must come before the duration is worked out, because it changes which state is current.
    if (l.next >= 0) FinishTransition(index);
    // A normalised duration is a fraction of the outgoing state's length: 0.25 of a 2 s state is
    // 0.5 s. The comparison below also sends NaN to the jump, so StepLayer can divide by
    // durationSeconds.
    const float seconds = fixed ? duration : duration * l.states[l.current].length;
    if (!(seconds > 0.0f)) {
        JumpTo(index, destination, offset);
        return;
    }
    l.next = destination;
    l.nextTime = offset;
    l.progress = 0;
    l.durationSeconds = seconds;
    l.durationValue = duration;
    l.durationFixed = fixed;
    l.transition = transition;
    l.transitionFromAny = fromAny;
    EnterCallbacks(index, l.current, destination);
    StateCallback(index, destination, offset, kOnEnter);
}

// Makes the incoming state current. Only the old state's exit is sent, since the new state and its
// machines were entered when the blend began.
void Animator::FinishTransition(int index) {
    Layer& l = layers_[index];
    const int old = l.current;
    const float oldTime = l.time;
    l.current = l.next;
    l.time = l.nextTime;
    l.next = -1;
    l.transition = nullptr;
    l.progress = 0;
    StateCallback(index, old, oldTime, kOnExit);
}

// The slower check, by name, for conditions that have no baked index. A hash of 0 means not yet
// computed; the result is stored in the condition itself, so other animators sharing the
// controller benefit too.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    // The name is hashed once per condition, not every frame for every character.
    if (c.parameterHash == 0 && !c.parameter.empty()) c.parameterHash = AnimatorHash(c.parameter);
    const int h = c.parameterHash;
    const Parameter* p = nullptr;
    for (const Parameter& candidate : params_)
        if (candidate.hash == h) {
            p = &candidate;
            break;
        }
    if (!p) {
        // Shares its record with SetTrigger, so a missing name already reported there fails here
        // without another message.
        if (ReportedMiss(h, PT::Trigger)) return false;
        WarnOnce("param:'" + c.parameter + "'", "a transition tests parameter '" + c.parameter +
                                                    "', which the controller does not have; the condition fails");
        return false;
    }
    return ConditionHoldsFor(c, *p);
}

// Parameters of all types are reduced to one float, with true as 1, so each mode works on each
// type.
bool Animator::ConditionHoldsFor(const AnimatorCondition& c, const Parameter& parameter) {
    const Parameter* p = &parameter;
    const float value = p->type == PT::Float ? p->f
                        : p->type == PT::Int ? static_cast<float>(p->i)
                                             : (p->b ? 1.0f : 0.0f);
    switch (c.mode) {
        case AnimatorConditionMode::If: return value != 0;
        case AnimatorConditionMode::IfNot: return value == 0;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        case AnimatorConditionMode::Equals:
            // Ints are compared as ints against the rounded threshold, so a threshold of 2.6
            // matches 3, and large ints lose nothing in a conversion to float. Floats must match
            // exactly.
            return p->type == PT::Int ? p->i == static_cast<int>(std::lround(c.threshold)) : value == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return p->type == PT::Int ? p->i != static_cast<int>(std::lround(c.threshold)) : value != c.threshold;
    }
    return false;
}

// Decides whether a transition may fire in this step; PREVTIME is the state's time before the
// step. Exit time and conditions must all hold. A transition with neither never fires, and an
// any-state transition leading to the current state fires only if it allows that.
bool Animator::TransitionHolds(const Layer& l, const BakedTransition& bt, float prevTime) const {
    const AnimatorStateTransition& t = *bt.transition;
    if (bt.destination < 0) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;
    if (bt.anyState && !t.canTransitionToSelf && bt.destination == l.current) return false;
    if (t.hasExitTime) {
        const float exit = Finite(t.exitTime) ? Mathf::Max(0.0f, t.exitTime) : 1.0f;
        // An exit time of 1 or more counts whole playthroughs and stays satisfied from then on:
        // 2.5 holds at every time from 2.5 up, so conditions that come true later can still fire
        // it.
        if (exit >= 1.0f) {
            if (l.time < exit) return false;
        } else {
            // Once a loop: the fraction exitTime is crossed between the last step and this one.
            const float crossing = std::floor(l.time - exit);
            if (!(crossing >= 0 && exit + crossing > prevTime)) return false;
        }
    }
    // Conditions added since binding are looked up by name, as are parameters the controller lacks.
    const bool indexed = bt.conditionParams.size() == t.conditions.size();
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const int k = indexed ? bt.conditionParams[i] : -1;
        const bool holds = k >= 0 ? ConditionHoldsFor(t.conditions[i], params_[static_cast<std::size_t>(k)])
                                  : ConditionHolds(t.conditions[i]);
        if (!holds) return false;
    }
    return true;
}

// Advances one layer by DT, which must be above 0. It enters the first state if need be, applies a
// waiting request, moves the clocks, and then either carries on the blend or looks for a
// transition to fire. OnStateUpdate goes out last, and not to states that were entered in this
// same step.
void Animator::StepLayer(int index, float dt) {
    Layer& l = layers_[index];
    if (l.current < 0) return;
    l.freshCurrent = false;
    if (!l.entered) {
        l.entered = true;
        l.freshCurrent = true;
        EnterCallbacks(index, -1, l.current);
        StateCallback(index, l.current, l.time, kOnEnter);
    }
    // Remembered so that the end of the step can tell a state that was already blending in from
    // one that has only just been entered.
    const int nextAtStart = l.next;
    if (l.request.pending) {
        // Copied and cleared before it is applied: the callbacks that follow may call Play or
        // CrossFade, and their new request must survive for the next step.
        const Request r = l.request;
        l.request = {};
        if (r.crossFade) {
            const float offset = r.fixedDuration ? r.time / l.states[r.state].length : r.time;
            BeginTransition(index, r.state, offset, r.duration, r.fixedDuration, nullptr, false);
        } else if (r.time == kKeepTime) {
            if (r.state != l.current || l.next >= 0) JumpTo(index, r.state, 0);
        } else {
            JumpTo(index, r.state, Finite(r.time) ? r.time : 0.0f);
        }
    }

    // Read after the request, which may have jumped to another state or time, so the exit-time
    // test compares times of the same state.
    const float prev = l.time;
    l.time += StateStep(l, l.current, dt);
    if (l.next >= 0) {
        l.nextTime += StateStep(l, l.next, dt);
        // The blend runs on the animator's scaled time: 0.02 s into a 0.25 s blend adds 0.08.
        // Transitions are not tested while it runs.
        l.progress += dt / l.durationSeconds;
        if (l.progress >= 1.0f) {
            FinishTransition(index);
            StateCallback(index, l.current, l.time, kOnUpdate);
            return;
        }
    } else {
        // Fires one transition if it holds. The triggers it tests are lowered before
        // BeginTransition, so a trigger raised again by an enter callback is kept for a later
        // step.
        auto fire = [&](const BakedTransition& bt) {
            if (!TransitionHolds(l, bt, prev)) return false;
            const AnimatorStateTransition& t = *bt.transition;
            for (const AnimatorCondition& c : t.conditions)
                for (Parameter& p : params_)
                    if (p.type == PT::Trigger && p.name == c.parameter) p.b = false;
            const float offset = Finite(t.offset) ? t.offset : 0.0f;
            const float duration = Finite(t.duration) ? Mathf::Max(0.0f, t.duration) : 0.0f;
            BeginTransition(index, bt.destination, offset, duration, t.hasFixedDuration, &t, bt.anyState);
            return true;
        };
        // Any-state transitions go before the state's own, and the first that holds ends the
        // search, so at most one fires per layer and step. List order is therefore priority.
        bool fired = false;
        for (const BakedTransition& bt : l.anyState)
            if ((fired = fire(bt))) break;
        if (!fired)
            for (const BakedTransition& bt : l.states[l.current].transitions)
                if ((fired = fire(bt))) break;
        if (fired) {
            // The state left this step still plays under the blend; the new one was just entered.
            if (!l.freshCurrent) StateCallback(index, l.current, l.time, kOnUpdate);
            return;
        }
    }
    if (!l.freshCurrent) StateCallback(index, l.current, l.time, kOnUpdate);
    if (l.next >= 0 && l.next == nextAtStart) StateCallback(index, l.next, l.nextTime, kOnUpdate);
}

// One whole step. Zero, negative or non-finite time still poses the character and runs IK, but
// moves no clocks, fires no transitions and applies no root motion.
void Animator::Evaluate(float deltaTime) {
    // A callback that calls Evaluate on the same animator returns here, so the layers are never
    // stepped from inside their own step.
    if (evaluating_) return;
    evaluating_ = true;
    float rate = speed;
    if (!Finite(rate) || rate < 0) {
        WarnOnce("speed", "speed must be 0 or more (got " + std::to_string(speed) + "); playing at 0");
        rate = 0;
    }
    float dt = Finite(deltaTime) && deltaTime > 0 ? deltaTime * rate : 0.0f;
    // Two finite numbers can still overflow when multiplied, hence the second check.
    if (!Finite(dt)) dt = 0;
    lastDelta_ = dt;
    // Cleared first, so a step with no time reports no movement instead of repeating the last one.
    deltaPosition_ = Vector3::zero();
    deltaRotation_ = Quaternion::identity();

    for (int i = 0; i < layerCount(); ++i) {
        Layer& l = layers_[i];
        if (dt > 0) {
            StepLayer(i, dt);
        } else if (!l.entered && l.current >= 0) {
            l.entered = true;
            EnterCallbacks(i, -1, l.current);
            StateCallback(i, l.current, l.time, kOnEnter);
        }
    }
    const bool pose = PoseThisStep();
    // The pose goes first because matching measures where the part is in this step's pose. Root
    // motion goes before matching so that the match corrects what the motion left.
    if (pose) ApplyPose();
    if (dt > 0) {
        RootMotion(dt);
        StepMatch();
    }
    IKPass(pose);
    evaluating_ = false;
    // Only now may the layers be rebuilt: the swap that a callback asked for takes effect after
    // every layer, match and IK callback has finished.
    if (controllerPending_) {
        controllerPending_ = false;
        controller_ = std::move(pendingController_);
        Bind();
    }
}

// Decides whether to write bones in this step; states and root motion advance either way.
// Off-screen animators not set to AlwaysAnimate pose once every kCulledPoseInterval steps: with an
// interval of 4, on culled steps 0, 4, 8. Being seen in the previous frame counts, because
// animation runs before rendering.
bool Animator::PoseThisStep() {
    const bool seen = gameObject().lastSeenFrame() >= Time::frameCount - 1;
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate || seen) {
        culledSteps_ = 0;
        poseSkipped_ = false;
        return true;
    }
    // The first culled step poses too, then one in every interval.
    poseSkipped_ = culledSteps_++ % kCulledPoseInterval != 0;
    return !poseSkipped_;
}

// Mixes the layers from the base up into one pose and writes it to the rig once at the end.
void Animator::ApplyPose() {
    if (!rig_.valid()) return;
    HumanPose pose;
    for (int i = 0; i < layerCount(); ++i) {
        const Layer& l = layers_[i];
        if (l.current < 0) continue;
        auto poseOf = [&](int state, float time) {
            const BakedState& s = l.states[state];
            return ProceduralPose(s.poseName, time, s.state->loop);
        };
        std::optional<HumanPose> cur = poseOf(l.current, l.time);
        std::optional<HumanPose> nxt = l.next >= 0 ? poseOf(l.next, l.nextTime) : std::nullopt;
        HumanPose layerPose;
        // How much of the layer has a pose to give. If only the outgoing state has one, a blend at
        // 0.3 covers 0.7, so the layer fades out over those below instead of cutting; if only the
        // incoming one has, it fades in at 0.3.
        float coverage = 0;
        if (l.next >= 0) {
            const float t = Mathf::Clamp01(l.progress);
            if (cur && nxt) layerPose = HumanPose::Blend(*cur, *nxt, t), coverage = 1;
            else if (cur) layerPose = *cur, coverage = 1 - t;
            else if (nxt) layerPose = *nxt, coverage = t;
        } else if (cur) {
            layerPose = *cur;
            coverage = 1;
        }
        if (coverage <= 0) continue;
        // Layer weight and coverage multiply: an upper layer at 0.5 that is 0.7 covered
        // contributes 0.35.
        const float w = (i == 0 ? 1.0f : l.weight) * coverage;
        const std::vector<int>* mask = l.source ? &l.source->boneMask : nullptr;
        if (i > 0 && l.source && l.source->blendingMode == AnimatorLayerBlendingMode::Additive)
            pose = HumanPose::Additive(pose, layerPose, w, mask);
        else pose = HumanPose::Blend(pose, layerPose, w, mask);
    }
    rig_.ApplyPose(pose);
}

// Adds up the layers' movement for this step, publishes it as deltaPosition and deltaRotation, and
// then either lets OnAnimatorMove handlers use it or moves the transform itself.
void Animator::RootMotion(float dt) {
    Vector3 move;
    float yaw = 0;
    for (int i = 0; i < layerCount(); ++i) {
        const Layer& l = layers_[i];
        if (l.current < 0) continue;
        auto of = [&](int state, Vector3& m, float& y) {
            const BakedState& s = l.states[state];
            // Root motion is stored per second of state time, so the state's speed scales it along
            // with the playback.
            const float seconds = dt * StateSpeed(s);
            m = s.state->rootMotion * seconds;
            y = s.state->rootRotation * seconds;
        };
        Vector3 m;
        float y = 0;
        of(l.current, m, y);
        if (l.next >= 0) {
            Vector3 m2;
            float y2 = 0;
            of(l.next, m2, y2);
            const float t = Mathf::Clamp01(l.progress);
            // During a blend the two states' movement is mixed by the same progress as their
            // poses, which helps to keep the feet in step with the ground covered.
            m = Vector3::Lerp(m, m2, t);
            y = Mathf::Lerp(y, y2, t);
        }
        const float w = i == 0 ? 1.0f : l.weight;
        if (i > 0 && l.source && l.source->blendingMode == AnimatorLayerBlendingMode::Additive) {
            move += m * w;
            yaw += y * w;
        } else if (i == 0 || m.sqrMagnitude() > 0 || y != 0) {
            // An upper layer without root motion of its own leaves the layers below alone.
            move = Vector3::Lerp(move, m, w);
            yaw = Mathf::Lerp(yaw, y, w);
        }
    }
    Transform& t = transform();
    // The states give movement in the character's own axes; this turns it to world space with the
    // rotation from before this step's turn. A non-finite sum is dropped rather than written to
    // the transform.
    deltaPosition_ = Finite(move.x) && Finite(move.y) && Finite(move.z) ? t.rotation() * move : Vector3::zero();
    deltaRotation_ = Finite(yaw) ? Quaternion::AngleAxis(yaw, Vector3::up()) : Quaternion::identity();

    // Gathered before the first call, so a handler that adds or removes components does not
    // disturb the walk over the object's list. The vector is a member to save an allocation per
    // step.
    std::vector<Behaviour*>& behaviours = moveBehavioursScratch_;
    behaviours.clear();
    for (const auto& c : gameObject().components())
        if (auto* b = c->AsBehaviour();
            b && b != this && b->overridesAnimatorMove() && !b->destroyPending() && b->isActiveAndEnabled())
            behaviours.push_back(b);
    bool handled = false;
    for (Behaviour* b : behaviours) {
        // Asked again because the answer may have changed since the list was made. Only a handler
        // that is actually called counts as having handled the movement.
        if (!b->overridesAnimatorMove()) continue;
        Runtime::Guard(*b, "OnAnimatorMove", [b] { b->OnAnimatorMove(); });
        handled = true;
    }
    // A handler takes over entirely: once one has run, the transform is left to it even when
    // applyRootMotion is set.
    if (!handled && applyRootMotion) {
        t.set_position(t.position() + deltaPosition_);
        t.set_rotation((deltaRotation_ * t.rotation()).normalized());
    }
}

Vector3 Animator::deltaPosition() const { return deltaPosition_; }
Quaternion Animator::deltaRotation() const { return deltaRotation_; }
// After a step with no time there is no rate to give, so this returns zero instead of dividing by
// it.
Vector3 Animator::velocity() const { return lastDelta_ > 0 ? deltaPosition_ / lastDelta_ : Vector3::zero(); }
// Radians per second about the turn's axis. Angles over 180 are taken the short way round, so 350
// degrees counts as -10.
Vector3 Animator::angularVelocity() const {
    if (!(lastDelta_ > 0)) return Vector3::zero();
    float angle = 0;
    Vector3 axis;
    deltaRotation_.ToAngleAxis(angle, axis);
    if (angle > 180) angle -= 360;
    return axis * (angle * Mathf::Deg2Rad / lastDelta_);
}

// ---- target matching --------------------------------------------------------------------------

Transform* Animator::TargetTransform(AvatarTarget target) const {
    HumanBodyBones bone = HumanBodyBones::LastBone;
    switch (target) {
        case AvatarTarget::Root: return &transform();
        case AvatarTarget::Body: bone = HumanBodyBones::Hips; break;
        case AvatarTarget::LeftFoot: bone = HumanBodyBones::LeftFoot; break;
        case AvatarTarget::RightFoot: bone = HumanBodyBones::RightFoot; break;
        case AvatarTarget::LeftHand: bone = HumanBodyBones::LeftHand; break;
        case AvatarTarget::RightHand: bone = HumanBodyBones::RightHand; break;
    }
    Transform* t = rig_.bone(bone);
    return t ? t : &transform();
}

// Starts pulling a body part towards a world position and rotation while the base layer's current
// state plays from the start to the target time, both normalised. Nothing moves here; StepMatch
// does the work in later steps. It is refused without a playing state, during a blend or a waiting
// request, and for times out of order, each with a single warning.
void Animator::MatchTarget(const Vector3& matchPosition, const Quaternion& matchRotation, AvatarTarget target,
                           const MatchTargetWeightMask& weightMask, float startNormalizedTime,
                           float targetNormalizedTime) {
    if (layers_.empty() || layers_[0].current < 0) {
        WarnOnce("match:none", "MatchTarget needs a controller with a playing state; ignored");
        return;
    }
    if (layers_[0].next >= 0 || layers_[0].request.pending) {
        WarnOnce("match:blend", "MatchTarget was called during a transition; ignored");
        return;
    }
    if (!Finite(startNormalizedTime) || !Finite(targetNormalizedTime) || targetNormalizedTime < startNormalizedTime) {
        WarnOnce("match:times", "MatchTarget needs start <= target normalised times; ignored");
        return;
    }
    const Layer& l = layers_[0];
    match_.active = true;
    match_.position = matchPosition;
    match_.rotation = matchRotation.normalized();
    match_.target = target;
    match_.mask = weightMask;
    match_.start = startNormalizedTime;
    match_.end = targetNormalizedTime;
    // Ties the match to this state; StepMatch drops it as soon as another state plays.
    match_.stateHash = l.states[l.current].fullPathHash;
    match_.lastTime = l.time;
}

// Moves the root, not the part, so that the part closes on its target while the pose stays as
// animated. A blend or a change of state ends the match where it stands.
void Animator::StepMatch() {
    if (!match_.active) return;
    const Layer& l = layers_[0];
    if (l.current < 0 || l.next >= 0 || l.states[l.current].fullPathHash != match_.stateHash) {
        match_.active = false;
        return;
    }
    const float now = l.time;
    if (now < match_.start) {
        match_.lastTime = now;
        return;
    }
    // Each step closes a share of what remains, so the part arrives by the end time. With start
    // 0.2, end 0.6, last time 0.3 and now 0.4, alpha is 0.1 / 0.3, a third of the error. At or
    // past the end it is 1, and the same test keeps the division from having a zero or negative
    // divisor.
    const float from = Mathf::Max(match_.lastTime, match_.start);
    const float alpha = now >= match_.end || match_.end <= from ? 1.0f
                                                                : Mathf::Clamp01((now - from) / (match_.end - from));
    match_.lastTime = now;
    Transform& root = transform();
    Transform* part = TargetTransform(match_.target);
    const float rotationWeight = Mathf::Clamp01(match_.mask.rotationWeight);
    if (rotationWeight > 0) {
        // The turn that takes the part's present rotation to the wanted one, in world space.
        // Applied to the root, it carries the part round with it.
        const Quaternion error = match_.rotation * Quaternion::Inverse(part->rotation());
        const Quaternion step = Quaternion::Slerp(Quaternion::identity(), error, alpha * rotationWeight);
        root.set_rotation((step * root.rotation()).normalized());
    }
    // Measured after the root has turned, because turning swings the part to a new place. Each
    // world axis has its own weight, and the product with alpha gives the share moved.
    const Vector3 error = match_.position - part->position();
    const Vector3 w = match_.mask.positionXYZWeight;
    root.set_position(root.position() +
                      Vector3::Scale(error, {Mathf::Clamp01(w.x), Mathf::Clamp01(w.y), Mathf::Clamp01(w.z)}) * alpha);
    if (now >= match_.end) match_.active = false;
}

// Ends a match early. With COMPLETEMATCH the clock is set to the end time just long enough for
// StepMatch to take a full step, then put back so that playback is not disturbed. During a blend
// StepMatch drops the match without moving anything.
void Animator::InterruptMatchTarget(bool completeMatch) {
    if (!match_.active) return;
    if (completeMatch) {
        const float end = match_.end;
        // A full step: alpha 1 puts the part on the target now.
        Layer& l = layers_[0];
        const float saved = l.time;
        l.time = Mathf::Max(end, saved);
        StepMatch();
        l.time = saved;
    }
    match_.active = false;
}

// ---- IK ---------------------------------------------------------------------------------------

namespace {
// A value outside the goals maps to 0, so the result can index ik_ directly.
int GoalIndex(AvatarIKGoal goal) {
    const int i = static_cast<int>(goal);
    return i >= 0 && i < kIKGoalCount ? i : 0;
}
}  // namespace

// The position has no effect until SetIKPositionWeight gives the goal a weight above 0 in the same
// pass, since IKPass clears both at its start.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    if (!inIKPass_)
        WarnOnce("ik:outside", "IK goals are set inside OnAnimatorIK; this one is dropped at the next pass");
    ik_[GoalIndex(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    if (!inIKPass_)
        WarnOnce("ik:outside", "IK goals are set inside OnAnimatorIK; this one is dropped at the next pass");
    // Normalised on the way in because SolveIK blends towards it as a unit quaternion.
    ik_[GoalIndex(goal)].rotation = rotation.normalized();
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (!inIKPass_)
        WarnOnce("ik:outside", "IK goals are set inside OnAnimatorIK; this one is dropped at the next pass");
    ik_[GoalIndex(goal)].positionWeight = Finite(weight) ? Mathf::Clamp01(weight) : 0.0f;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (!inIKPass_)
        WarnOnce("ik:outside", "IK goals are set inside OnAnimatorIK; this one is dropped at the next pass");
    ik_[GoalIndex(goal)].rotationWeight = Finite(weight) ? Mathf::Clamp01(weight) : 0.0f;
}

namespace {
// The order here must match kLimbs in SolveIK, as both are indexed by the same goal number.
HumanBodyBones GoalBone(int goal) {
    constexpr HumanBodyBones kEnds[] = {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot, HumanBodyBones::LeftHand,
                                        HumanBodyBones::RightHand};
    return kEnds[goal];
}
}  // namespace

// Without a weighted goal this gives where the limb's end is now, or the character's position if
// the rig has no such bone, so a handler can read the animated place and offset it.
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const IKGoal& g = ik_[GoalIndex(goal)];
    if (g.positionWeight > 0) return g.position;
    Transform* end = rig_.bone(GoalBone(GoalIndex(goal)));
    return end ? end->position() : transform().position();
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const IKGoal& g = ik_[GoalIndex(goal)];
    if (g.rotationWeight > 0) return g.rotation;
    Transform* end = rig_.bone(GoalBone(GoalIndex(goal)));
    return end ? end->rotation() : transform().rotation();
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[GoalIndex(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[GoalIndex(goal)].rotationWeight; }

void Animator::SetLookAtPosition(const Vector3& position) {
    if (!inIKPass_)
        WarnOnce("ik:outside", "IK goals are set inside OnAnimatorIK; this one is dropped at the next pass");
    lookAt_.position = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    if (!inIKPass_)
        WarnOnce("ik:outside", "IK goals are set inside OnAnimatorIK; this one is dropped at the next pass");
    // Each weight is held to 0..1 and non-finite ones become 0, so SolveIK needs no checks of its
    // own.
    auto clamp = [](float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; };
    lookAt_.weight = clamp(weight);
    lookAt_.body = clamp(bodyWeight);
    lookAt_.head = clamp(headWeight);
    lookAt_.eyes = clamp(eyesWeight);
    lookAt_.clamp = clamp(clampWeight);
}

// Clears the goals, lets OnAnimatorIK handlers set them, then solves. Goals last a single step, so
// handlers must set them each time. They are cleared once, not per layer, so a later layer's call
// adds to or overrides an earlier one's. Without a layer marked for IK there are no calls and no
// solving.
void Animator::IKPass(bool solve) {
    ik_ = {};
    lookAt_ = {};
    // Scratch lists kept between frames: the pass runs for every character every frame.
    std::vector<int>& ikLayers = ikLayersScratch_;
    ikLayers.clear();
    for (int i = 0; i < layerCount(); ++i)
        if (layers_[i].source && layers_[i].source->iKPass) ikLayers.push_back(i);
    if (ikLayers.empty()) return;
    std::vector<Behaviour*>& behaviours = ikBehavioursScratch_;
    behaviours.clear();
    for (const auto& c : gameObject().components())
        if (auto* b = c->AsBehaviour();
            b && b != this && b->hearsAnimatorIK() && !b->destroyPending() && b->isActiveAndEnabled())
            behaviours.push_back(b);
    // The setters warn when this is down, as a goal set outside the pass would be cleared before
    // it could be used.
    inIKPass_ = true;
    for (int layer : ikLayers)
        for (Behaviour* b : behaviours) Runtime::Guard(*b, "OnAnimatorIK", [b, layer] { b->OnAnimatorIK(layer); });
    inIKPass_ = false;
    // On a culled step without a pose the handlers still run, but bending the bones again on top
    // of an old pose is skipped.
    if (solve) SolveIK();
}

// Turns the chest and head to the look-at point first and bends the limbs afterwards, because
// turning the chest can carry the arms away from goals already reached.
void Animator::SolveIK() {
    if (!rig_.valid()) return;
    using B = HumanBodyBones;
    if (lookAt_.weight > 0) {
        // The clamp weight narrows the turn: 0 allows 180 degrees, 0.5 allows 90, and 1 allows
        // none. A 120 degree turn under a limit of 90 is cut to 90 / 120 = 0.75 of itself.
        const float maxAngle = 180.0f * (1.0f - lookAt_.clamp);
        auto turn = [&](Transform* bone, float share) {
            if (!bone || share <= 0) return;
            const Vector3 to = lookAt_.position - bone->position();
            // A target right on the bone gives no direction to face, so the bone is left alone.
            if (to.sqrMagnitude() < 1e-8f) return;
            const Vector3 facing = bone->rotation() * Vector3::forward();
            Quaternion rot = Quaternion::FromToRotation(facing, to);
            const float angle = Vector3::Angle(facing, to);
            if (angle > maxAngle)
                rot = Quaternion::Slerp(Quaternion::identity(), rot, angle > 0 ? maxAngle / angle : 0);
            bone->set_rotation((Quaternion::Slerp(Quaternion::identity(), rot, share) * bone->rotation()).normalized());
        };
        // The chest takes at most half of the turn. The head goes second and measures from where
        // the chest has left it, so it makes up only the remainder.
        turn(rig_.bone(B::Chest), lookAt_.weight * lookAt_.body * 0.5f);
        turn(rig_.bone(B::Head), lookAt_.weight * lookAt_.head);
    }
    struct Limb {
        B upper, lower, end;
        bool leg;
    };
    constexpr Limb kLimbs[kIKGoalCount] = {{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, true},
                                           {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, true},
                                           {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, false},
                                           {B::RightUpperArm, B::RightLowerArm, B::RightHand, false}};
    // Used as the bend direction: knees point forwards and elbows backwards relative to the
    // character.
    const Vector3 forward = transform().forward();
    for (int g = 0; g < kIKGoalCount; ++g) {
        const IKGoal& goal = ik_[g];
        Transform* upper = rig_.bone(kLimbs[g].upper);
        Transform* lower = rig_.bone(kLimbs[g].lower);
        Transform* end = rig_.bone(kLimbs[g].end);
        // A limb with a missing bone is skipped, and the others are still solved.
        if (!upper || !lower || !end) continue;
        if (goal.positionWeight > 0)
            SolveTwoBoneIK(*upper, *lower, *end, goal.position, kLimbs[g].leg ? forward : -forward,
                           goal.positionWeight);
        // Done after the reach, since bending the upper and lower bones also changes how the hand
        // or foot is turned.
        if (goal.rotationWeight > 0)
            end->set_rotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight).normalized());
    }
}

// ---- reflection -------------------------------------------------------------------------------

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // Makes the animator reachable by name. speed and applyRootMotion are plain fields; the three
    // properties have a getter only, so they can be read but not set. The operations go to the
    // text forms of the parameter and Play methods.
    t.Base<Behaviour>()
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Property("layerCount", [](Animator& a) { return a.layerCount(); })
        .Property("isHuman", [](Animator& a) { return a.isHuman(); })
        .Property("isMatchingTarget", [](Animator& a) { return a.isMatchingTarget(); })
        .Operation("SetBool", &Animator::SetBoolText)
        .Operation("SetFloat", &Animator::SetFloatText)
        .Operation("SetInteger", &Animator::SetIntegerText)
        .Operation("SetTrigger", &Animator::SetTriggerText)
        .Operation("ResetTrigger", &Animator::ResetTriggerText)
        .Operation("GetBool", &Animator::GetBoolText)
        .Operation("GetFloat", &Animator::GetFloatText)
        .Operation("GetInteger", &Animator::GetIntegerText)
        .Operation("Play", &Animator::PlayText);
}

}  // namespace engine
