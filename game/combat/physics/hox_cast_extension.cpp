/*
 * Supplies the empty drawing hooks that probes call when debug is set, after their result is
 * already stored. The parameters are unnamed because no body reads them.
 */
#include "game/combat/physics/hox_cast_extension.h"

namespace game {

void krHOXCastExtension::DrawGizmosRayCast(const krHOXRayCast&, const engine::Vector3&, const engine::Vector3&) {}
void krHOXCastExtension::DrawSphereCast(const krHOXSphereCast&, const engine::Vector3&, const engine::Vector3&) {}
void krHOXCastExtension::DrawGizmosSphereCast(const krHOXSphereCast&, const engine::Vector3&, const engine::Vector3&,
                                              float, bool) {}
// The probe types are only forward declared here, so a body that reads a probe's fields would need
// that probe's header included.
void krHOXCastExtension::DrawGizmosBoxCast(const krHOXBoxCast&, const engine::Vector3&, const engine::Vector3&,
                                           const engine::Quaternion&) {}
void krHOXCastExtension::DrawGizmosCapsuleCast(const krHOXCapsuleCast&, const engine::Vector3&, const engine::Vector3&,
                                               const engine::Vector3&) {}
void krHOXCastExtension::DrawGizmosWireCapsule(const engine::Vector3&, const engine::Vector3&, float) {}
void krHOXCastExtension::DrawGizmosOverlapSphere(const krHOXOverlapSphere&, const engine::Vector3&) {}

}  // namespace game
