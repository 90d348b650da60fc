/*
 * Stores streets as one-way lanes between numbered nodes and answers where a position lies on them
 * and where a driver can go next. Nodes must be added before the lanes that name them, and
 * LinkCrossings must follow the last lane, since it fills the exit table that Exits and ChooseExit
 * read. Each lane holds a range of that shared table, not a list of its own. The lookups by
 * position or by opposite lane scan all lanes, so their cost grows with the network.
 */
#include "platform/vehicles/road_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace platform::vehicles {

namespace {

using engine::Vector3;

constexpr float kMinLaneLength = 1.0f;
constexpr float kStraightDegrees = 30.0f;
constexpr float kUTurnDegrees = 150.0f;
constexpr float kDegrees = 57.29578f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// Height is ignored, so a position above or below a lane is as near as one level with it.
float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The point of lane L nearest to P (flat), with how far along the lane it lies.
void ProjectOnLane(const RoadLane& l, const Vector3& p, float& along, Vector3& point) {
    const Vector3 offset = Flat(p - l.start);
    along = std::clamp(Vector3::Dot(offset, Flat(l.direction)), 0.0f, l.length);
    point = l.start + l.direction * along;
}

}  // namespace

// Works on unnormalised vectors, because atan2 depends only on the ratio of cross to dot product.
// From +z to +x the side is 1 and the dot product 0, which gives 90 degrees and a right turn. The
// absolute value keeps the angle within 0..180, and the sign of side then picks left or right.
LaneTurn TurnBetween(const Vector3& from, const Vector3& to) {
    const Vector3 a = Flat(from), b = Flat(to);
    // Positive when TO lies clockwise of FROM seen from above: a right turn.
    const float side = a.z * b.x - a.x * b.z;
    const float degrees = std::atan2(std::abs(side), Vector3::Dot(a, b)) * kDegrees;
    if (degrees <= kStraightDegrees) return LaneTurn::Straight;
    if (degrees >= kUTurnDegrees) return LaneTurn::UTurn;
    return side > 0 ? LaneTurn::Right : LaneTurn::Left;
}

void RoadNetwork::Awake() {
    // The first network keeps the registration; a second one still works when called directly but
    // is not reachable through Instance.
    if (Instance && Instance.Get() != this) {
        engine::Debug::LogWarning("RoadNetwork: another network is already registered; '" + gameObject().name() +
                                  "' stays unregistered");
        return;
    }
    Instance = this;
}

void RoadNetwork::OnDestroy() {
    // The check keeps an unregistered duplicate from clearing the registration of the network that
    // holds it.
    if (Instance.Get() == this) Instance = nullptr;
}

int RoadNetwork::AddNode(const Vector3& position) {
    if (!Finite(position)) {
        engine::Debug::LogError("RoadNetwork: a node must be a finite point; placed at the origin");
        // A bad point still takes a slot, so the indices of the nodes added after it match the
        // order of the calls.
        nodes_.push_back(Vector3::zero());
    } else {
        nodes_.push_back(position);
    }
    return nodeCount() - 1;
}

// Unknown nodes and bad geometry are refused before anything is stored, while a bad width or speed
// limit is replaced. The new lane has no exits until LinkCrossings runs, and adding it may move
// the lane storage, so do not hold a reference from lane() across this call.
int RoadNetwork::AddLane(int from, int to, const Vector3& start, const Vector3& end, float width, float speedLimit) {
    const auto known = [this](int n) { return n >= 0 && n < nodeCount(); };
    if (!known(from) || !known(to)) {
        engine::Debug::LogError("RoadNetwork: a lane from node " + std::to_string(from) + " to node " +
                                std::to_string(to) + " names a node the network does not have; not added");
        return -1;
    }
    if (!Finite(start) || !Finite(end) || FlatDistance(start, end) < kMinLaneLength) {
        engine::Debug::LogError("RoadNetwork: a lane from node " + std::to_string(from) + " to node " +
                                std::to_string(to) + " must run at least 1 m between finite points; not added");
        return -1;
    }
    if (!std::isfinite(width) || width <= 0) {
        engine::Debug::LogError("RoadNetwork: lane width must be above 0 m; using the default");
        width = kDefaultLaneWidth;
    }
    if (!std::isfinite(speedLimit) || speedLimit <= 0) {
        engine::Debug::LogError("RoadNetwork: a speed limit must be above 0 m/s; using the default");
        speedLimit = kDefaultSpeedLimit;
    }
    RoadLane lane;
    lane.fromNode = from;
    lane.toNode = to;
    lane.start = start;
    lane.end = end;
    // Length includes the height difference, although the minimum was checked flat. It is
    // therefore at least 1 m too, and the division below cannot be by zero.
    lane.length = Vector3::Distance(start, end);
    lane.direction = (end - start) * (1.0f / lane.length);
    lane.width = width;
    lane.speedLimit = speedLimit;
    lanes_.push_back(lane);
    return laneCount() - 1;
}

// Rebuilds the whole table by comparing each lane with every other. Spans handed out earlier by
// Exits are no longer valid afterwards.
void RoadNetwork::LinkCrossings() {
    exits_.clear();
    for (int i = 0; i < laneCount(); ++i) {
        RoadLane& in = lanes_[static_cast<std::size_t>(i)];
        // The exits of one lane are appended together before the next lane begins, so a start and
        // a count are enough to find them.
        in.firstExit = static_cast<int>(exits_.size());
        int back = -1;
        for (int j = 0; j < laneCount(); ++j) {
            const RoadLane& out = lanes_[static_cast<std::size_t>(j)];
            if (j == i || out.fromNode != in.toNode) continue;
            if (out.toNode == in.fromNode) {
                back = j;  // the same street the other way: only for a dead end
                continue;
            }
            exits_.push_back({i, j, TurnBetween(in.direction, out.direction)});
        }
        // The way back is added only if this lane gained no other exit. It is marked as a U-turn
        // outright, whatever angle the two lanes make.
        if (static_cast<int>(exits_.size()) == in.firstExit && back >= 0) exits_.push_back({i, back, LaneTurn::UTurn});
        in.exitCount = static_cast<int>(exits_.size()) - in.firstExit;
    }
}

const RoadLane& RoadNetwork::lane(int index) const {
    // A static empty lane gives a bad index something that outlives the call to refer to; its node
    // numbers are -1 and its length is 0.
    static const RoadLane kNone;
    return ValidLane(index) ? lanes_[static_cast<std::size_t>(index)] : kNone;
}

Vector3 RoadNetwork::node(int index) const {
    return index >= 0 && index < nodeCount() ? nodes_[static_cast<std::size_t>(index)] : Vector3::zero();
}

std::span<const LaneLink> RoadNetwork::Exits(int index) const {
    if (!ValidLane(index)) return {};
    const RoadLane& l = lanes_[static_cast<std::size_t>(index)];
    return std::span<const LaneLink>(exits_).subspan(static_cast<std::size_t>(l.firstExit),
                                                     static_cast<std::size_t>(l.exitCount));
}

Vector3 RoadNetwork::PointOnLane(int index, float along) const {
    if (!ValidLane(index)) return Vector3::zero();
    const RoadLane& l = lanes_[static_cast<std::size_t>(index)];
    return l.start + l.direction * std::clamp(along, 0.0f, l.length);
}

bool RoadNetwork::Nearest(const Vector3& position, LanePosition& found) const {
    return Nearest(position, Vector3::zero(), found);
}

// Tracks two winners in one pass: the nearest lane of all and the nearest one heading the right
// way. The first is the fallback when no direction fits. On a tie the lane added earlier wins, and
// found is left untouched when the answer is false.
bool RoadNetwork::Nearest(const Vector3& position, const Vector3& heading, LanePosition& found) const {
    const Vector3 flatHeading = Flat(heading);
    const float headingLength = flatHeading.magnitude();
    // A zero, nearly zero or non-finite heading turns the direction filter off, which is how the
    // shorter overload asks for any lane.
    const bool useHeading = headingLength > 1e-4f && std::isfinite(headingLength);
    const float minCos = std::cos(kHeadingTolerance / kDegrees);
    float best = std::numeric_limits<float>::infinity(), bestAny = best;
    LanePosition any;
    for (int i = 0; i < laneCount(); ++i) {
        const RoadLane& l = lanes_[static_cast<std::size_t>(i)];
        float along = 0;
        Vector3 point;
        ProjectOnLane(l, position, along, point);
        const float d = FlatDistance(point, position);
        if (d < bestAny) bestAny = d, any = {i, along, point, d};
        if (!useHeading) continue;
        // Scaling the limit by the heading's length saves normalising it: at 60 degrees the cosine
        // is 0.5, so a heading of length 10 needs a dot product of at least 5.
        if (Vector3::Dot(Flat(l.direction), flatHeading) < minCos * headingLength) continue;
        if (d < best) best = d, found = {i, along, point, d};
    }
    if (any.lane < 0) return false;
    if (!useHeading || best == std::numeric_limits<float>::infinity()) found = any;
    return true;
}

// Returns the lowest index that matches when several lanes run back along the street.
int RoadNetwork::Opposite(int index) const {
    if (!ValidLane(index)) return -1;
    const RoadLane& l = lanes_[static_cast<std::size_t>(index)];
    for (int i = 0; i < laneCount(); ++i) {
        const RoadLane& o = lanes_[static_cast<std::size_t>(i)];
        if (o.fromNode == l.toNode && o.toNode == l.fromNode) return i;
    }
    return -1;
}

int RoadNetwork::ChooseExit(int index, engine::Random& random, int avoid) const {
    const std::span<const LaneLink> exits = Exits(index);
    if (exits.empty()) return -1;
    int choices = 0;
    // The default avoid of -1 matches no exit, so then all of them count.
    for (const LaneLink& e : exits) choices += e.to != avoid;
    // The only way on is the one to avoid, so it is taken rather than leaving the driver without
    // an exit.
    if (choices == 0) return exits[0].to;
    int pick = random.Range(0, choices);
    for (const LaneLink& e : exits) {
        if (e.to == avoid) continue;
        // Counts down over the permitted exits only. With exits onto 4, 7 and 9, avoiding 7, a
        // pick of 1 passes 4, skips 7 and returns 9.
        if (pick-- == 0) return e.to;
    }
    return exits[0].to;
}

Vector3 RoadNetwork::PointThroughCrossing(int from, int to, float t) const {
    if (!ValidLane(from) || !ValidLane(to)) return Vector3::zero();
    const RoadLane& a = lanes_[static_cast<std::size_t>(from)];
    const RoadLane& b = lanes_[static_cast<std::size_t>(to)];
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector3 p0 = a.end, p2 = b.start;
    // Where the two centre lines meet, flat: a.end + a.dir * u = b.start - b.dir * v.
    const Vector3 da = Flat(a.direction), db = Flat(b.direction);
    const float denom = da.x * db.z - da.z * db.x;
    // The midpoint serves when the lanes are nearly parallel or the corner is rejected; with it
    // the curve below reduces to a straight line.
    Vector3 corner = (p0 + p2) * 0.5f;
    if (std::abs(denom) > 1e-3f) {
        const Vector3 gap = Flat(p2 - p0);
        // For a lane ending at the origin towards +z and one starting at (4, 0, 6) towards +x,
        // denom is -1 and u is 6, so the corner is (0, 0, 6). Halfway through, at t = 0.5, the
        // path is at (1, 0, 4.5).
        const float u = (gap.x * db.z - gap.z * db.x) / denom;
        // A corner behind the lane's end or farther than the gap would bend the path outwards.
        if (u > 0 && u < Vector3::Distance(p0, p2)) corner = p0 + a.direction * u;
    }
    const float s = 1.0f - t;
    return p0 * (s * s) + corner * (2 * s * t) + p2 * (t * t);
}

// Scripts using these names can read the instance and the two counts, but cannot build or query
// the network.
void RoadNetwork::Reflect(engine::TypeBuilder<RoadNetwork>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance.Get(); })
        .Property("laneCount", [](RoadNetwork& n) { return n.laneCount(); })
        .Property("nodeCount", [](RoadNetwork& n) { return n.nodeCount(); });
}

}  // namespace platform::vehicles
