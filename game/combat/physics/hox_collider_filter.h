#pragma once
// IHOXColliderFilter: a caller's veto over what a combat probe may report. FilterCollider answers
// true to drop the collider; probes take a null filter as "keep everything".

namespace engine {
class Collider;
}

namespace game {

class IHOXColliderFilter {
public:
    virtual ~IHOXColliderFilter() = default;
    virtual bool FilterCollider(engine::Collider& other) = 0;
};

}  // namespace game
