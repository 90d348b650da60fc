#pragma once
// NavWorld: a baked navmesh brought to life — the Detour mesh, a query object for the game's
// questions, and the crowd that moves the agents. Internal to engine/nav: game code goes through
// NavMesh and NavMeshAgent. One exists at a time, owned by the frame hook that steps its crowd, so
// it lives exactly as long as the runtime it was built in (or until the next build replaces it).
// Detour types appear only as forward declarations here.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector3.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavMeshBuildSettings;
struct NavMeshHit;
class NavMeshPath;
struct NavMeshTiles;

class NavWorld {
public:
    // Null with WHY set when a tile fails CheckDetourTile (every tile is checked before Detour
    // sees it) or Detour refuses the layout or a tile.
    static std::unique_ptr<NavWorld> Create(const NavMeshTiles& tiles, const NavMeshBuildSettings& settings,
                                            std::span<const float> areaCosts, std::string& why);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    void SetAreaCosts(std::span<const float> costs);

    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    // The mesh point nearest POINT inside the box of HALFEXTENTS, and its polygon.
    bool Nearest(const Vector3& point, const Vector3& halfExtents, int areaMask, Vector3& nearest, std::uint32_t& poly);

    dtCrowd& crowd() { return *crowd_; }
    // The crowd's filter slot for AREAMASK; masks past the crowd's slots share slot 0 (all areas)
    // with one warning.
    unsigned char CrowdFilter(int areaMask);
    float maxAgentRadius() const { return maxAgentRadius_; }
    // Tells worlds apart: agents compare it to know their crowd slot is still theirs.
    std::uint64_t serial() const { return serial_; }
    int tileCount() const { return tileCount_; }

private:
    NavWorld();
    void ConfigureFilter(dtQueryFilter& filter, int areaMask) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<float> areaCosts_;
    std::vector<int> crowdMasks_;  // slot -> area mask
    bool warnedFilters_ = false;
    float maxAgentRadius_ = 0;
    std::uint64_t serial_ = 0;
    int tileCount_ = 0;
};

}  // namespace engine
