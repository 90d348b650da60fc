#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "runtime_fixture.h"

namespace engine::testing {
namespace {

class RegistryPanel : public Behaviour {
public:
    int counter = 0;
    float level = 0.5f;
    bool open = false;
    std::string title = "Shop";
    Ref<GameObject> target;
    std::vector<int> prices{10, 20};

    void Open() { open = true; }
    void Add(int n) { counter += n; }
    void Add(int n, int m) { counter += n * m; }
    float Scale(float f) { return level * f; }
    std::string Greet(std::string who) { return "hi " + who; }
    bool IsOpen() const { return open; }

    static void Reflect(TypeBuilder<RegistryPanel>& t) {
        t.Base<Behaviour>()
            .Field("counter", &RegistryPanel::counter)
            .Field("level", &RegistryPanel::level)
            .Field("open", &RegistryPanel::open)
            .Field("title", &RegistryPanel::title)
            .Field("target", &RegistryPanel::target)
            .Field("prices", &RegistryPanel::prices)
            .Operation("Open", &RegistryPanel::Open)
            .Operation("Add", static_cast<void (RegistryPanel::*)(int)>(&RegistryPanel::Add))
            .Operation("Add", static_cast<void (RegistryPanel::*)(int, int)>(&RegistryPanel::Add))
            .Operation("Scale", &RegistryPanel::Scale)
            .Operation("Greet", &RegistryPanel::Greet)
            .Operation("IsOpen", &RegistryPanel::IsOpen);
    }
};

using ReflectionTest = RuntimeTest;

Value CallByName(Object& o, const TypeInfo& type, const std::string& name, std::vector<Value> args) {
    const OperationInfo* op = type.FindOperation(name, args.size());
    EXPECT_NE(op, nullptr) << name;
    std::vector<Value> converted;
    auto error = ConvertArguments(*op, args, converted);
    EXPECT_FALSE(error) << *error;
    return op->invoke(o, converted);
}

TEST_F(ReflectionTest, OperationsAreFoundByNameAndArgumentCount) {
    auto* p = GameObject::Create("P")->AddComponent<RegistryPanel>();
    const TypeInfo& type = p->type();
    EXPECT_EQ(TypeRegistry::Find("RegistryPanel"), &type);
    EXPECT_EQ(type.fullName(), "engine.testing.(anonymous namespace).RegistryPanel");
    CallByName(*p, type, "Open", {});
    CallByName(*p, type, "Add", {Value("3")});
    CallByName(*p, type, "Add", {Value(2), Value(5)});
    EXPECT_TRUE(p->open);
    EXPECT_EQ(p->counter, 13);
    EXPECT_FLOAT_EQ(std::get<float>(CallByName(*p, type, "Scale", {Value("4")}).data), 2.0f);
    EXPECT_EQ(std::get<std::string>(CallByName(*p, type, "Greet", {Value("Rita")}).data), "hi Rita");
    EXPECT_TRUE(std::get<bool>(CallByName(*p, type, "IsOpen", {}).data));
    EXPECT_EQ(type.FindOperation("Add", 3), nullptr);
    EXPECT_NE(type.FindField("enabled"), nullptr) << "inherited from Behaviour";
}

TEST_F(ReflectionTest, BadArgumentsAreRefusedWithAReason) {
    const TypeInfo& type = TypeOf<RegistryPanel>();
    std::vector<Value> out;
    struct Case {
        const char* op;
        std::vector<Value> args;
        const char* reason;
    } cases[] = {
        {"Add", {Value("three")}, "argument 1 of Add must be int, not 'three'"},
        {"Add", {Value("2.5")}, "must be int"},
        {"Scale", {Value("inf")}, "must be float"},
        {"Add", {Value(1.5f)}, "must be int"},
    };
    for (const Case& c : cases) {
        auto error = ConvertArguments(*type.FindOperation(c.op, c.args.size()), c.args, out);
        ASSERT_TRUE(error) << c.op;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
}

TEST_F(ReflectionTest, FieldsReadAndWriteBasicKindsAndReadReferencesAndLists) {
    auto* p = GameObject::Create("P")->AddComponent<RegistryPanel>();
    const TypeInfo& type = p->type();
    const FieldInfo* counter = type.FindField("counter");
    ASSERT_TRUE(counter->set(*p, Value(5)));
    EXPECT_EQ(p->counter, 5);
    EXPECT_FALSE(counter->set(*p, Value("x")));
    EXPECT_TRUE(type.FindField("level")->set(*p, Value(2)));
    EXPECT_FLOAT_EQ(p->level, 2.0f);
    EXPECT_TRUE(type.FindField("title")->set(*p, Value("Wardrobe")));
    EXPECT_EQ(type.FindField("title")->get(*p).ToDisplay(), "Wardrobe");

    const FieldInfo* target = type.FindField("target");
    EXPECT_FALSE(target->set);
    EXPECT_EQ(target->get(*p).ToDisplay(), "null");
    GameObject* t = GameObject::Create("Target");
    p->target = t;
    EXPECT_EQ(target->get(*p).ToObject(), t);
    Destroy(t);
    runtime->Tick();
    EXPECT_EQ(target->get(*p).ToDisplay(), "null");
    EXPECT_EQ(type.FindField("prices")->get(*p).ToDisplay(), "[10, 20]");
}

}  // namespace
}  // namespace engine::testing
