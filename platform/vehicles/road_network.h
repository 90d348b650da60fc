#pragma once
// RoadNetwork: the lanes the ambient traffic drives on, one registered instance per scene. A lane
// is one direction of one street between two nodes (the crossings at its ends), a straight centre
// line with a width and a speed limit; a car leaving a lane's end goes through the crossing onto
// one of the lanes that start there, turning left, going straight or turning right. The scene
// fills the network (AddNode, AddLane, then LinkCrossings); the drivers and the traffic
// controller only query it.
//
// Invariants:
// - Lane and node indices are stable once added; nothing is ever removed (a new scene builds a
//   new network).
// - Exits(lane) are the links from that lane's end node onto every lane starting there except the
//   way back to where it came from; a dead end (no other way on) keeps the turn back, so every
//   lane with any lane at its end node has at least one exit.
// - Turn kinds come from the angle between the two lanes: within 30 degrees straight, otherwise
//   left or right by side (left-handed frame: +x right, +z forward, so a right turn is clockwise
//   seen from above); a lane that goes back the way it came is a UTurn.
// - Queries on an empty network or with a bad index answer "nothing" (-1, false, a zero point),
//   never crash.

#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"

namespace platform::vehicles {

enum class LaneTurn { Left, Straight, Right, UTurn };

struct RoadLane {
    int fromNode = -1;
    int toNode = -1;
    engine::Vector3 start;      // centre line at the lane's start, on the road
    engine::Vector3 end;        // and at its end, where the crossing begins
    engine::Vector3 direction;  // unit, start to end
    float length = 0;
    float width = 0;       // metres
    float speedLimit = 0;  // metres per second
    int firstExit = 0;     // into the network's exits, filled by LinkCrossings
    int exitCount = 0;
};

struct LaneLink {
    int from = -1;
    int to = -1;
    LaneTurn turn = LaneTurn::Straight;
};

// A place on a lane: which lane, how far along it, the centre-line point and how far that is from
// the position asked about (flat, ignoring height).
struct LanePosition {
    int lane = -1;
    float along = 0;
    engine::Vector3 point;
    float distance = 0;
};

class RoadNetwork : public engine::Behaviour {
public:
    static constexpr float kDefaultLaneWidth = 3.5f;
    static constexpr float kDefaultSpeedLimit = 13.9f;  // 50 km/h
    // How far a lane's direction may stray from a heading asked about and still count as the way
    // the asker is going, in degrees.
    static constexpr float kHeadingTolerance = 60.0f;

    static inline engine::Ref<RoadNetwork> Instance;

    void Awake() override;
    void OnDestroy() override;

    // Answers the new node's index.
    int AddNode(const engine::Vector3& position);
    // A lane from node FROM to node TO along START..END. Unknown nodes, a lane shorter than 1 m or
    // points that are not finite are refused (an error line, -1); a bad width or speed limit gets
    // an error line and the default.
    int AddLane(int from, int to, const engine::Vector3& start, const engine::Vector3& end,
                float width = kDefaultLaneWidth, float speedLimit = kDefaultSpeedLimit);
    // Builds every lane's exits through the node at its end. Call after the last AddLane (calling
    // it again rebuilds them).
    void LinkCrossings();

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    int laneCount() const { return static_cast<int>(lanes_.size()); }
    bool ValidLane(int lane) const { return lane >= 0 && lane < laneCount(); }
    // The lane LANE; lane 0's data (or an empty lane) for a bad index, with no crash.
    const RoadLane& lane(int lane) const;
    engine::Vector3 node(int node) const;
    std::span<const LaneLink> Exits(int lane) const;

    // The point ALONG metres from LANE's start (clamped to the lane), on its centre line.
    engine::Vector3 PointOnLane(int lane, float along) const;
    // The nearest centre-line point of any lane to POSITION; false on an empty network.
    bool Nearest(const engine::Vector3& position, LanePosition& found) const;
    // The same among the lanes going within kHeadingTolerance of HEADING (flat); when no lane
    // goes that way, the nearest of all.
    bool Nearest(const engine::Vector3& position, const engine::Vector3& heading, LanePosition& found) const;
    // The lane along the same street the other way (from LANE's end node to its start node); -1
    // when there is none.
    int Opposite(int lane) const;
    // One of LANE's exits chosen at random (each equally likely), avoiding the exit onto lane
    // AVOID while there is another; -1 when the lane has none.
    int ChooseExit(int lane, engine::Random& random, int avoid = -1) const;
    // A point on the path through the crossing from FROM's end to TO's start: T 0 is FROM's end,
    // 1 is TO's start, a smooth curve between (a quadratic whose corner is where the two centre
    // lines meet; a straight line when they do not).
    engine::Vector3 PointThroughCrossing(int from, int to, float t) const;

    static void Reflect(engine::TypeBuilder<RoadNetwork>& t);

private:
    std::vector<engine::Vector3> nodes_;
    std::vector<RoadLane> lanes_;
    std::vector<LaneLink> exits_;
};

// The kind of turn from a lane going FROM onto one going TO (flat directions).
LaneTurn TurnBetween(const engine::Vector3& from, const engine::Vector3& to);

}  // namespace platform::vehicles
