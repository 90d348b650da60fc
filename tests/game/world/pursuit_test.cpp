// The pursuit cars: the stopping distance the wanted level picks, the stop (the distance itself
// included), the crew half a second later at the seats, the car body handed to physics, the
// pursuit object going at 50 m and not before, a real chase along the road mesh, and templates
// whose seats or car arrays are short.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "game/world/ai_manager.h"
#include "game/world/destroy_object.h"
#include "game/world/gangstergroup.h"
#include "game/world/move_toward_ai.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/car_controller.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Stands in for the traffic's AI driver: only enabled or not.
class AiDriverStandIn final : public engine::Behaviour {};

// Pointers to the parts of one car body, kept so that a test can inspect them after the body has
// left the pursuit object. It owns nothing, so an entry must not be used once its car is
// destroyed.
struct PursuitBody {
    GameObject* root = nullptr;
    platform::vehicles::CarController* vc = nullptr;
    AiDriverStandIn* av = nullptr;
    platform::vehicles::CarComponents* cc = nullptr;
    DestroyObject* dg = nullptr;
    GameObject* colliderBody = nullptr;
    engine::Rigidbody* rb = nullptr;
};

// Shared ground for the police and gangster cars: a road world, a player and a manager that
// supplies the crews. Tests create the pursuit themselves and set the distance by moving the
// player. The bodies list is shared too, so it has to be emptied before a second police car is
// built in the same test.
class Pursuit : public WorldTest {
protected:
    Pursuit() {
        BuildWorld();
        runtime->BeginBatch();
        player = GameObject::Create("Player");
        player->set_tag("Player");
        manager = GameObject::Create("AIManager")->AddComponent<AIManager>();
        // Two officers match the two seats Police gives by default, so a plain deployment has no
        // one left over.
        manager->carPoliceAI = {"Officer", "Officer"};
        manager->GangsterAi_Character = {"Officer"};
        runtime->EndBatch();
    }

    // A car body as the prefabs make one: kinematic, its collision body off, its parts disabled.
    static PursuitBody Body(GameObject& pursuit, const std::string& name) {
        PursuitBody body;
        body.root = GameObject::Create(name, &pursuit.transform());
        body.rb = body.root->AddComponent<engine::Rigidbody>();
        body.rb->set_isKinematic(true);
        body.root->AddComponent<engine::RaycastVehicle>();
        body.vc = body.root->AddComponent<platform::vehicles::CarController>();
        body.av = body.root->AddComponent<AiDriverStandIn>();
        body.cc = body.root->AddComponent<platform::vehicles::CarComponents>();
        // Switched off together, so that ExpectReleased can tell that the release turned them on.
        for (engine::Behaviour* part : std::initializer_list<engine::Behaviour*>{body.vc, body.av, body.cc})
            part->set_enabled(false);
        body.dg = body.root->AddComponent<DestroyObject>();
        body.dg->set_enabled(false);
        body.colliderBody = GameObject::Create("ColliderBody", &body.root->transform());
        body.colliderBody->AddComponent<engine::BoxCollider>()->set_size({2, 1.4f, 4.5f});
        body.colliderBody->transform().localPosition = {0, 0.8f, 0};
        body.colliderBody->SetActive(false);
        return body;
    }

    // The pursuit object at AT on the road, SEATS seats to its left, the agent's own stopping
    // distance 15 m, and its body (or bodies) under it; the fields are wired by the caller.
    template <class Variant>
    Variant* Pursuer(const Vector3& at, int seats, std::vector<PursuitBody>& bodies, int bodyCount = 1) {
        // The batch is opened here and left open so that the caller can wire the variant's fields
        // first. Each caller must end it: Police does so itself, while tests that build a gangster
        // car call EndBatch on their own.
        runtime->BeginBatch();
        GameObject* root = GameObject::Create("Pursuit");
        root->transform().set_position(at);
        auto* agent = root->AddComponent<engine::NavMeshAgent>();
        agent->speed = 20;
        agent->acceleration = 10;
        agent->radius = 1.0f;
        // Differs from the 10, 20 and 30 that the police counts select, so a test can tell when
        // the agent's own value was kept.
        agent->stoppingDistance = 15;
        // One bit for the road area, which keeps the agent off the rest of the mesh.
        agent->areaMask = 1 << engine::NavMesh::GetAreaFromName("Road");
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({2, 1.5f, 4.5f});
        root->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        auto* pursuit = root->AddComponent<Variant>();
        for (int i = 0; i < seats; ++i) {
            GameObject* seat = GameObject::Create("Seat" + std::to_string(i), &root->transform());
            // Seats are a metre apart along the car, so a crew member placed at the wrong one is
            // noticed.
            seat->transform().localPosition = {-2.0f, 0, static_cast<float>(i)};
            pursuit->spawnPos.emplace_back(seat);
        }
        for (int i = 0; i < bodyCount; ++i) bodies.push_back(Body(*root, "Car" + std::to_string(i)));
        return pursuit;
    }

    // Builds a police pursuit and ends the batch that Pursuer opened. The arrays are parallel:
    // index i in each of them refers to the same body.
    MoveTowardAi* Police(const Vector3& at, int seats = 2, int bodyCount = 1) {
        MoveTowardAi* police = Pursuer<MoveTowardAi>(at, seats, bodies, bodyCount);
        // Walks the whole list and not just the bodies made by this call, so entries left from an
        // earlier car would be wired into this one too.
        for (const PursuitBody& b : bodies) {
            police->car.emplace_back(b.root);
            police->vc.emplace_back(b.vc);
            police->av.emplace_back(b.av);
            police->cc.emplace_back(b.cc);
            police->dg.emplace_back(b.dg);
            police->colliderBody.emplace_back(b.colliderBody);
            police->rb.emplace_back(b.rb);
        }
        runtime->EndBatch();
        return police;
    }

    // Moves the player along x alone, at the pursuit's own height and depth, so the distance is
    // the given number: 10 m from a car at x = -60 puts her at x = -50.
    void PlaceAtDistance(const GameObject& from, float distance) {
        const Vector3 p = from.transform().position();
        player->transform().set_position({p.x + distance, p.y, p.z});
    }

    // Release means all of this together: the body has no parent, its parts and despawner are
    // enabled, its collision body is active, and its rigid body is no longer kinematic.
    static void ExpectReleased(const PursuitBody& body) {
        EXPECT_EQ(body.root->transform().parent(), nullptr);
        EXPECT_TRUE(body.vc->enabled() && body.av->enabled() && body.cc->enabled() && body.dg->enabled());
        EXPECT_TRUE(body.colliderBody->activeSelf());
        EXPECT_FALSE(body.rb->isKinematic());
    }

    GameObject* player = nullptr;
    AIManager* manager = nullptr;
    std::vector<PursuitBody> bodies;
};

// Counts 1 to 3 pick 10, 20 and 30 m. Counts outside that range, 0 and 4 here, leave the agent's
// 15.
TEST_F(Pursuit, TheWantedLevelsCarCountPicksTheStoppingDistance) {
    struct Case {
        int cars;
        float stoppingDistance;
        const char* logged;
    };
    const std::vector<Case> cases = {{1, 10, "Count Police Stopping Distance 10"},
                                     {2, 20, "Count Police Stopping Distance 20"},
                                     {3, 30, "Count Police Stopping Distance 30"},
                                     {0, 15, "Count Police Stopping Distance 15"},
                                     {4, 15, "Count Police Stopping Distance 15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("countPoliceCars " + std::to_string(c.cars));
        // Cases 0 and 4 expect the same text, so a line kept from the earlier one would satisfy
        // the later.
        engine::Logger::ClearCapture();
        manager->countPoliceCars = c.cars;
        // About 283 m from the car, far beyond the largest stopping distance, so the tick sets the
        // distance without ending the chase.
        player->transform().set_position({100, -0.5f, 100});
        MoveTowardAi* police = Police({-100, -0.5f, -100});
        runtime->Tick();
        EXPECT_FLOAT_EQ(police->agent->stoppingDistance, c.stoppingDistance);
        EXPECT_TRUE(Logged(c.logged));
        engine::Runtime::Current().Destroy(&police->gameObject());
        // The destroyed car's pointers have to go before the next case, because Police wires
        // everything in the list.
        bodies.clear();
        runtime->Tick();
    }

    // The gangster car keeps its template's, whatever the count.
    manager->countPoliceCars = 1;
    // Its car fields stay unwired, which is enough here: she is still far away, so the stop that
    // would use them is not reached.
    auto* gangsters = Pursuer<Gangstergroup>({-100, -0.5f, -100}, 1, bodies);
    runtime->EndBatch();
    runtime->Tick();
    EXPECT_FLOAT_EQ(gangsters->agent->stoppingDistance, 15);
}

TEST_F(Pursuit, StopsAtExactlyTheStoppingDistanceAndDeploysHalfASecondLater) {
    manager->countPoliceCars = 1;
    MoveTowardAi* police = Police({-60, -0.5f, 60});
    police->siren = bodies[0].root->AddComponent<engine::AudioSource>();
    police->siren->loop = true;
    // Exactly the 10 m that a count of 1 selects, so the comparison has to include equality.
    PlaceAtDistance(police->gameObject(), 10.0f);
    runtime->Tick();
    ASSERT_TRUE(police->isStopped);
    // The wail stops with the chase; the light bar goes on flashing once the car is let go.
    EXPECT_FALSE(police->siren->isPlaying());
    EXPECT_FALSE(bodies[0].cc->sirenOn);
    EXPECT_EQ(CountLogged("Police AI  instantiated"), 1);
    // The agent's speed falls from the 20 set by Pursuer to 20 * 10 / 30, about 6.67; the distance
    // and the stopping distance are both 10 here.
    EXPECT_NEAR(police->agent->speed, 20.0f * 10 / 30, 1e-4f);
    EXPECT_EQ(police->countPoliceCars, 1);
    // The container is made at the stop, still empty; the crew is put into it later.
    ASSERT_TRUE(police->enemyContainer);
    EXPECT_TRUE(police->enemyContainer->gameObject().CompareTag("Police"));
    EXPECT_EQ(police->enemyContainer->gameObject().name(), "EnemyContainer");

    // With the tick above, 0.45 seconds is just short of the half second and the next 0.1 goes
    // just past it. Until then the body must stay attached and kinematic.
    Advance(0.45);
    EXPECT_EQ(police->enemyContainer->childCount(), 0);
    EXPECT_EQ(bodies[0].root->transform().parent(), &police->transform());
    EXPECT_TRUE(bodies[0].rb->isKinematic());
    Advance(0.1);
    // Stops the test here if the crew is short, since the loop below reads both children by index.
    ASSERT_EQ(police->enemyContainer->childCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(Vector3::Distance(police->enemyContainer->GetChild(i)->position(),
                                    police->spawnPos[static_cast<std::size_t>(i)]->transform().position()),
                  1e-3f);
    ExpectReleased(bodies[0]);
    EXPECT_TRUE(bodies[0].cc->sirenOn);
    // Still one message: it belongs to the stop, and the deployment does not log it again.
    EXPECT_EQ(CountLogged("Police AI  instantiated"), 1);
}

TEST_F(Pursuit, TheStoppedPursuitGoesAtFiftyMetresAndItsCrewAndCarStay) {
    MoveTowardAi* police = Police({-60, -0.5f, 60});
    // 12 m is inside the 15 m the agent keeps when no police cars are counted, so the pursuit
    // stops at once.
    PlaceAtDistance(police->gameObject(), 12.0f);
    Advance(1.0);
    // The removal at 50 m is tested on a pursuit that has already let go of its crew and car, so
    // this has to hold first.
    ASSERT_TRUE(police->deployed());
    engine::Ref<GameObject> pursuit = &police->gameObject();
    engine::Ref<engine::Transform> crew = police->enemyContainer;
    engine::Ref<GameObject> car = bodies[0].root;

    // Just short of the limit for half a second and the pursuit stays; at 50.0 it goes, so the
    // limit itself is included.
    PlaceAtDistance(*pursuit, 49.9f);
    Advance(0.5);
    EXPECT_TRUE(pursuit);
    PlaceAtDistance(*pursuit, 50.0f);
    runtime->Tick();
    runtime->Tick();
    EXPECT_FALSE(pursuit);
    // The crew's container and the car body outlive the pursuit object because neither is attached
    // to it any more.
    EXPECT_TRUE(crew);
    EXPECT_EQ(crew->childCount(), 2);
    EXPECT_TRUE(car);
}

TEST_F(Pursuit, ChasesAlongTheRoadAndHaltsNearHer) {
    manager->countPoliceCars = 1;
    player->transform().set_position({60, -0.5f, 60});
    // Starts 70 m from her. At a top speed of 20 it still has at least 50 m to go after one
    // second, so it cannot have stopped yet.
    MoveTowardAi* police = Police({60, -0.5f, -10});
    const Vector3 start = police->transform().position();
    Advance(1.0);
    EXPECT_GT(Vector3::Distance(police->transform().position(), start), 5.0f);
    EXPECT_FALSE(police->isStopped);
    // The destination is her position, not a point short of it; the halt comes from the stopping
    // distance.
    EXPECT_LT(Vector3::Distance(police->destination, player->transform().position()), 0.5f);
    // The body rides along under the pursuit object until the stop.
    EXPECT_EQ(bodies[0].root->transform().parent(), &police->transform());
    Advance(8.0);
    ASSERT_TRUE(police->isStopped);
    const float d = Vector3::Distance(police->transform().position(), player->transform().position());
    // Half a metre of slack over the 10 m stop, and a lower bound showing that the car did not
    // drive right up to her.
    EXPECT_LE(d, 10.5f);
    EXPECT_GT(d, 3.0f);
    ExpectReleased(bodies[0]);
}

TEST_F(Pursuit, ShortTemplatesDeployWhatFitsWithAWarning) {
    // Three officers for two seats, and below two bodies with one entry each in rb and dg. The
    // shorter list sets the limit in both cases: two officers get out and one body is released.
    manager->carPoliceAI = {"Officer", "Officer", "Officer"};
    MoveTowardAi* police = Police({-60, -0.5f, 60}, /*seats=*/2, /*bodyCount=*/2);
    police->rb.pop_back();  // the second body has no rigid body entry
    police->dg.pop_back();
    PlaceAtDistance(police->gameObject(), 5.0f);
    Advance(1.0);
    EXPECT_EQ(police->enemyContainer->childCount(), 2);
    EXPECT_TRUE(Logged("3 crew members but 2 seats; 2 deployed"));
    EXPECT_TRUE(Logged("dg, rb shorter than vc; 1 of 2 car bodies released"));
    ExpectReleased(bodies[0]);
    // Both are let go of; only the one with every part is switched on.
    EXPECT_EQ(bodies[1].root->transform().parent(), nullptr);
    EXPECT_FALSE(bodies[1].vc->enabled());
    EXPECT_TRUE(bodies[1].rb->isKinematic());
}

// The gangster variant holds one car in single fields where the police one has arrays, but the
// stop, the delay and the release work alike.
TEST_F(Pursuit, TheGangsterCarDeploysItsGangAndSwitchesOffItsOwnCollider) {
    auto* gangsters = Pursuer<Gangstergroup>({-60, -0.5f, 60}, 2, bodies);
    const PursuitBody& b = bodies[0];
    gangsters->car = b.root;
    gangsters->vc = b.vc;
    gangsters->av = b.av;
    gangsters->cc = b.cc;
    gangsters->dg = b.dg;
    gangsters->colliderBody = b.colliderBody;
    gangsters->rb = b.rb;
    runtime->EndBatch();
    // Equal to the agent's own 15 m, which this variant keeps, so this also checks that the limit
    // is included.
    PlaceAtDistance(gangsters->gameObject(), 15.0f);
    Advance(1.0);
    EXPECT_TRUE(Logged("Gangster AI  instantiated"));
    EXPECT_FALSE(Logged("Count Police Stopping Distance"));
    // One member although there are two seats: the crew list sets the number, and a spare seat
    // stays empty.
    EXPECT_EQ(gangsters->enemyContainer->childCount(), 1);
    ExpectReleased(b);
    // This is the trigger box on the pursuit object, not the car's collision body, which
    // ExpectReleased wants active.
    EXPECT_FALSE(gangsters->gameObject().GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Gangstergroup::instance.Get(), gangsters);

    // Clearing the crew names each one as it goes.
    const std::string name = gangsters->enemyContainer->GetChild(0)->gameObject().name();
    gangsters->DestroyAllEnemies();
    runtime->Tick();
    // The members go but the container itself remains, so it can still be asked for its count.
    EXPECT_EQ(gangsters->enemyContainer->childCount(), 0);
    EXPECT_TRUE(Logged(name + "Destroyed"));
}

}  // namespace
}  // namespace game::testing
