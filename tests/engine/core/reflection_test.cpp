/*
 * Checks that fields and operations registered by a component's Reflect function can be found,
 * read, written and called by name, with arguments given as text or as typed values. Two sample
 * components supply the members: one with plain values and overloads, one whose operations take
 * objects, vectors, lists and assets. A call looks up the operation by name and argument count,
 * converts the arguments to the parameter types, and then invokes it on the instance. Refusals
 * surface in the conversion step as a message, which the tests match by substring.
 */
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "runtime_fixture.h"

namespace engine::testing {
namespace {

// Sample component with one field of each basic kind, a reference and a list, plus operations
// covering no arguments, overloads and return values. The starting values matter, as the expected
// results are worked out from them.
class RegistryPanel : public Behaviour {
public:
    int counter = 0;
    float level = 0.5f;
    bool open = false;
    std::string title = "Shop";
    // A Ref and not a raw pointer, so that it reads as null once its object has been destroyed;
    // the field test depends on that.
    Ref<GameObject> target;
    std::vector<int> prices{10, 20};

    void Open() { open = true; }
    void Add(int n) { counter += n; }
    // Multiplies where the other overload just adds, so the total shows which one was called.
    void Add(int n, int m) { counter += n * m; }
    float Scale(float f) { return level * f; }
    std::string Greet(std::string who) { return "hi " + who; }
    bool IsOpen() const { return open; }

    // Registers members under the names used for lookup. The two Add overloads need the casts,
    // because the bare member name would be ambiguous to the compiler; they share one name and are
    // told apart by argument count.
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

// A shared asset, as a sound clip is: found by its name.
class NoteAsset : public Object {};

// Operations whose arguments are objects, vectors and lists, as scenes and scripts hand them over.
class RegistryRig : public Behaviour {
public:
    // Each operation only stores what it was given, so a test can compare the converted argument
    // with the object it should have become.
    GameObject* shown = nullptr;
    Transform* followed = nullptr;
    RegistryPanel* panel = nullptr;
    std::vector<GameObject*> hidden;
    Vector3 heading;
    Vector2 stick;
    std::shared_ptr<NoteAsset> note;

    void Show(GameObject* go) { shown = go; }
    void Follow(Transform* t) { followed = t; }
    // Takes a reference, so conversion has to find a real component before the call; there is no
    // way to pass null here.
    void Wire(RegistryPanel& p) { panel = &p; }
    // The span is valid only during the call, so the pointers are copied out.
    void Hide(std::span<const Ref<GameObject>> objects) {
        for (const auto& o : objects) hidden.push_back(o.Get());
    }
    // The unnamed bool makes this a two-argument operation, which shows that a vector written with
    // commas still counts as one argument.
    void Face(const Vector3& direction, bool) { heading = direction; }
    void Steer(Vector2 input) { stick = input; }
    void Play(const std::shared_ptr<NoteAsset>& n) { note = n; }
    // Static, so it is registered through StaticOperation and invoked without an object.
    static int Twice(int n) { return 2 * n; }

    static void Reflect(TypeBuilder<RegistryRig>& t) {
        t.Base<Behaviour>()
            .Operation("Show", &RegistryRig::Show)
            .Operation("Follow", &RegistryRig::Follow)
            .Operation("Wire", &RegistryRig::Wire)
            .Operation("Hide", &RegistryRig::Hide)
            .Operation("Face", &RegistryRig::Face)
            .Operation("Steer", &RegistryRig::Steer)
            .Operation("Play", &RegistryRig::Play)
            .StaticOperation("Twice", &RegistryRig::Twice);
    }
};

using ReflectionTest = RuntimeTest;

// Makes the full call as a script would: the argument count picks the overload, the values are
// converted, and the operation runs on the object. The name and count must match a registered
// operation. Failures of lookup or conversion are reported here, so callers check just the effect.
Value CallByName(Object& o, const TypeInfo& type, const std::string& name, std::vector<Value> args) {
    const OperationInfo* op = type.FindOperation(name, args.size());
    EXPECT_NE(op, nullptr) << name;
    std::vector<Value> converted;
    auto error = ConvertArguments(*op, args, converted);
    // The message is streamed only when the expectation fails, that is, when there is an error to
    // dereference.
    EXPECT_FALSE(error) << *error;
    return op->invoke(o, converted);
}

TEST_F(ReflectionTest, OperationsAreFoundByNameAndArgumentCount) {
    auto* p = GameObject::Create("P")->AddComponent<RegistryPanel>();
    const TypeInfo& type = p->type();
    EXPECT_EQ(TypeRegistry::Find("RegistryPanel"), &type);
    // The C++ scope separators appear as dots, and the unnamed namespace is part of the full name,
    // while the lookup above needs just the short one.
    EXPECT_EQ(type.fullName(), "engine.testing.(anonymous namespace).RegistryPanel");
    CallByName(*p, type, "Open", {});
    CallByName(*p, type, "Add", {Value("3")});
    CallByName(*p, type, "Add", {Value(2), Value(5)});
    EXPECT_TRUE(p->open);
    // Text "3" adds 3 through the first overload, and 2 and 5 add 2 * 5 = 10 through the second,
    // giving 13.
    EXPECT_EQ(p->counter, 13);
    // The level is still 0.5, so the text "4" gives 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(std::get<float>(CallByName(*p, type, "Scale", {Value("4")}).data), 2.0f);
    EXPECT_EQ(std::get<std::string>(CallByName(*p, type, "Greet", {Value("Rita")}).data), "hi Rita");
    EXPECT_TRUE(std::get<bool>(CallByName(*p, type, "IsOpen", {}).data));
    // The name exists, but no overload takes three arguments, so the lookup fails instead of
    // settling for the nearest one.
    EXPECT_EQ(type.FindOperation("Add", 3), nullptr);
    EXPECT_NE(type.FindField("enabled"), nullptr) << "inherited from Behaviour";
}

TEST_F(ReflectionTest, BadArgumentsAreRefusedWithAReason) {
    // Conversion needs the type description alone, so no object is created.
    const TypeInfo& type = TypeOf<RegistryPanel>();
    std::vector<Value> out;
    // The first reason is spelled out in full to fix the wording, with the position counted from
    // 1; the others give the distinctive part. Fractions are refused for an int whether they come
    // as text or as a float, so nothing is silently cut off, and "inf" is no valid float.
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
        // Must stop the test on failure, because the next line reads the message.
        ASSERT_TRUE(error) << c.op;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
}

TEST_F(ReflectionTest, FieldsReadAndWriteBasicKindsAndReadReferencesAndLists) {
    auto* p = GameObject::Create("P")->AddComponent<RegistryPanel>();
    const TypeInfo& type = p->type();
    const FieldInfo* counter = type.FindField("counter");
    // Setters report success as a bool, and a value that does not convert is answered with false.
    ASSERT_TRUE(counter->set(*p, Value(5)));
    EXPECT_EQ(p->counter, 5);
    EXPECT_FALSE(counter->set(*p, Value("x")));
    // An int is accepted for a float field, the opposite direction to the refused 1.5 for an int.
    EXPECT_TRUE(type.FindField("level")->set(*p, Value(2)));
    EXPECT_FLOAT_EQ(p->level, 2.0f);
    EXPECT_TRUE(type.FindField("title")->set(*p, Value("Wardrobe")));
    EXPECT_EQ(type.FindField("title")->get(*p).ToDisplay(), "Wardrobe");

    const FieldInfo* target = type.FindField("target");
    // Reference fields are read-only through reflection: the setter is empty, so code must test it
    // before calling.
    EXPECT_FALSE(target->set);
    EXPECT_EQ(target->get(*p).ToDisplay(), "null");
    GameObject* t = GameObject::Create("Target");
    p->target = t;
    EXPECT_EQ(target->get(*p).ToObject(), t);
    Destroy(t);
    // After this Tick the object is gone, and the reference must display as null instead of
    // yielding a stale pointer.
    runtime->Tick();
    EXPECT_EQ(target->get(*p).ToDisplay(), "null");
    // Lists are readable as text, in brackets with comma separators.
    EXPECT_EQ(type.FindField("prices")->get(*p).ToDisplay(), "[10, 20]");
}

TEST_F(ReflectionTest, ObjectVectorAndListArgumentsAreNamedAsAScriptWritesThem) {
    auto* rig = GameObject::Create("Rig")->AddComponent<RegistryRig>();
    // The tree is Canvas > Phone > Menu and Garage, with the panel component on Garage. Paths
    // below start at the root Canvas.
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* phone = GameObject::Create("Phone", &canvas->transform());
    GameObject* menu = GameObject::Create("Menu", &phone->transform());
    GameObject* garage = GameObject::Create("Garage", &phone->transform());
    auto* panel = garage->AddComponent<RegistryPanel>();
    phone->SetActive(false);  // hidden panels are what SetActivePanel is handed
    auto note = Assets::Create<NoteAsset>("Beep");
    const TypeInfo& type = rig->type();

    CallByName(*rig, type, "Show", {Value("Canvas/Phone/Menu")});
    EXPECT_EQ(rig->shown, menu) << "a path from the root reaches inactive objects";
    CallByName(*rig, type, "Show", {Value("Garage")});
    EXPECT_EQ(rig->shown, garage) << "a bare name finds an inactive object when no active one has it";
    // The text "null" is a valid object argument and clears the pointer that the previous call
    // set.
    CallByName(*rig, type, "Show", {Value("null")});
    EXPECT_EQ(rig->shown, nullptr);
    CallByName(*rig, type, "Follow", {Value("Canvas/Phone")});
    EXPECT_EQ(rig->followed, &phone->transform()) << "an object stands for its transform";
    CallByName(*rig, type, "Wire", {Value("Canvas/Phone/Garage")});
    EXPECT_EQ(rig->panel, panel) << "and for its component of the wanted type";
    // The list is split at the comma and mixes a path with a bare name, so each item is resolved
    // in the same way as a single object argument. Order is kept.
    CallByName(*rig, type, "Hide", {Value("Canvas/Phone/Menu,Garage")});
    EXPECT_EQ(rig->hidden, (std::vector<GameObject*>{menu, garage}));
    CallByName(*rig, type, "Face", {Value("1,0,-2.5"), Value("true")});
    EXPECT_FLOAT_EQ(rig->heading.z, -2.5f);
    CallByName(*rig, type, "Steer", {Value("0.6,0.2")});
    EXPECT_FLOAT_EQ(rig->stick.y, 0.2f);
    CallByName(*rig, type, "Play", {Value("Beep")});
    EXPECT_EQ(rig->note, note) << "an asset is found by its name and handed over shared";
    // CallByName invokes on an instance, so the static operation goes through lookup, conversion
    // and invokeStatic by hand.
    const OperationInfo* twice = type.FindOperation("Twice", 1);
    ASSERT_TRUE(twice && twice->isStatic);
    std::vector<Value> converted;
    ASSERT_FALSE(ConvertArguments(*twice, std::vector<Value>{Value("21")}, converted));
    EXPECT_EQ(std::get<int>(twice->invokeStatic(converted).data), 42) << "no instance needed";

    // Near misses for each kind of parameter. "Rig" does exist, but as a scene object and not an
    // asset; one unknown name spoils the whole list; a vector needs exactly its own number of
    // components, so two are too few for Face and three too many for Steer. The last case passes
    // an object instead of text, and its type is still checked.
    struct Case {
        const char* op;
        std::vector<Value> args;
        const char* reason;
    } refused[] = {
        {"Show", {Value("Canvas/Nowhere")}, "must be a GameObject (an object path or name)"},
        {"Wire", {Value("Canvas/Phone/Menu")}, "must be a RegistryPanel"},  // no such component there
        {"Play", {Value("Rig")}, "must be a NoteAsset"},
        {"Hide", {Value("Menu,Nowhere")}, "list of GameObject"},
        {"Face", {Value("1,0"), Value("true")}, "must be a vector x,y,z"},
        {"Face", {Value("1,x,0"), Value("true")}, "must be a vector x,y,z"},
        {"Steer", {Value("1,0,0")}, "must be a vector x,y"},
        {"Show", {Value(Ref<Object>(note.get()))}, "must be a GameObject"},  // wiring's typed value
    };
    for (const Case& c : refused) {
        auto error = ConvertArguments(*type.FindOperation(c.op, c.args.size()), c.args, converted);
        ASSERT_TRUE(error) << c.op << " " << c.args[0].ToDisplay();
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
}

}  // namespace
}  // namespace engine::testing
