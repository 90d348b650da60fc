/*
 * Checks each build setting against a fixed range and puts the default in place of a bad one.
 * Sanitized works on a copy, so the caller's settings stay as they were.
 */
#include "engine/nav/nav_mesh_build_settings.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// Both ends of the range are allowed. A bad value goes to the default, not to the nearest limit: a
// slope of 95 becomes 45, not 89.9. NaN fails the finite test, and the cast to double lets the
// same test take the int settings.
template <class T>
void Check(const std::string& context, const char* name, T& value, T fallback, T lo, T hi) {
    const bool finite = std::isfinite(static_cast<double>(value));
    if (finite && value >= lo && value <= hi) return;
    Debug::LogError(context + ": build setting " + name + " = " + std::to_string(value) + " is out of range [" +
                    std::to_string(lo) + ", " + std::to_string(hi) + "]; using " + std::to_string(fallback));
    value = fallback;
}

}  // namespace

NavMeshBuildSettings NavMeshBuildSettings::Sanitized(const std::string& context) const {
    // A default-made object supplies the fallbacks, so the defaults are written down just once, in
    // the header.
    const NavMeshBuildSettings d;
    NavMeshBuildSettings s = *this;
    Check(context, "agentRadius", s.agentRadius, d.agentRadius, 0.0f, 50.0f);
    Check(context, "agentHeight", s.agentHeight, d.agentHeight, 0.05f, 100.0f);
    Check(context, "agentClimb", s.agentClimb, d.agentClimb, 0.0f, 50.0f);
    // Staying below 90 degrees keeps the cosine the builder compares with above zero.
    Check(context, "agentSlope", s.agentSlope, d.agentSlope, 0.0f, 89.9f);
    // The cell sizes must stay above zero, as the builder divides by them.
    Check(context, "cellSize", s.cellSize, d.cellSize, 0.01f, 10.0f);
    Check(context, "cellHeight", s.cellHeight, d.cellHeight, 0.01f, 10.0f);
    Check(context, "tileSize", s.tileSize, d.tileSize, 16, 1024);
    Check(context, "minRegionArea", s.minRegionArea, d.minRegionArea, 0.0f, 1.0e6f);
    Check(context, "mergeRegionArea", s.mergeRegionArea, d.mergeRegionArea, 0.0f, 1.0e6f);
    Check(context, "maxEdgeLength", s.maxEdgeLength, d.maxEdgeLength, 0.0f, 1.0e4f);
    Check(context, "maxEdgeError", s.maxEdgeError, d.maxEdgeError, 0.1f, 100.0f);
    Check(context, "detailSampleDistance", s.detailSampleDistance, d.detailSampleDistance, 0.0f, 1000.0f);
    Check(context, "detailSampleMaxError", s.detailSampleMaxError, d.detailSampleMaxError, 0.0f, 1000.0f);
    Check(context, "buildThreads", s.buildThreads, d.buildThreads, 0, 256);
    Check(context, "maxAgents", s.maxAgents, d.maxAgents, 1, 65536);
    return s;
}

}  // namespace engine
