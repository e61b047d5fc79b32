// The bridge's contract with its callers: classes and members by Java name, references that
// can be released, and every failure arriving as a JavaException of the right Java class.
#include <gtest/gtest.h>

#include <functional>

#include "sdk/bridge/JavaClass.h"
#include "sdk/bridge/JavaClassBuilder.h"
#include "sdk/bridge/JavaException.h"
#include "sdk/bridge/JavaRegistry.h"
#include "sdk/bridge/ScopedJavaClass.h"
#include "sdk/bridge/ScopedJavaFault.h"

namespace sdk::bridge {
namespace {

constexpr const char* kCounter = "com.example.test.Counter";

// The native state behind a Java object of the test class; each constructed object gets its own.
struct Counter : JavaPeer {
    int32_t n = 0;
};

// Shares only the base class with Counter, so it can stand behind a Counter reference as a peer of
// the wrong type.
struct Other : JavaPeer {};

// Describes a class with one member for each way the bridge is used, including two methods that
// fail on purpose. The start value is what n holds when the constructor gets no argument, which
// lets a test tell two definitions of the same name apart.
JavaClassDefinition counterClass(int32_t start = 0) {
    return JavaClassBuilder<Counter>(kCounter)
        .constructor([start](const JavaArgs& a) {
            auto c = std::make_shared<Counter>();
            c->n = a.size() > 0 ? a.get<int32_t>(0) : start;
            return c;
        })
        .method("add",
                [](Counter& c, const JavaArgs& a) {
                    // Checks the number of arguments before reading any, so a missing one is
                    // reported as an IllegalArgumentException.
                    a.expect(1);
                    c.n += a.get<int32_t>(0);
                    return JavaValue();
                })
        .method("get", [](Counter& c, const JavaArgs&) { return JavaValue(c.n); })
        .method(
            "fail",
            [](Counter&, const JavaArgs&) -> JavaValue { throw std::runtime_error("disk full"); })
        .method("denied",
                [](Counter&, const JavaArgs&) -> JavaValue {
                    // Already a JavaException, so it must reach the caller with its own class,
                    // while the plain runtime_error of the method above has to be turned into a
                    // java.lang.RuntimeException.
                    throw JavaException("java.lang.SecurityException", "no permission");
                })
        .field("n", [](Counter& c) { return JavaValue(c.n); })
        .staticMethod("twice", [](const JavaArgs& a) { return JavaValue(2 * a.get<int32_t>(0)); })
        .staticMethod("label", [](const JavaArgs&) { return JavaValue("counter"); })
        .staticField("LIMIT", [] { return JavaValue(int64_t{1} << 40); })
        .build();
}

TEST(JavaBridge, ClassesMethodsAndFieldsByJavaName) {
    ScopedJavaClass defined(counterClass());
    JavaClass cls(kCounter);
    EXPECT_EQ(cls.name(), kCounter);
    EXPECT_EQ(cls.callStatic<int32_t>("twice", 21), 42);
    EXPECT_EQ(cls.callStatic<std::string>("label"), "counter");
    // 2 to the power of 40 does not fit into 32 bits, so a value cut to an int on the way would
    // show here.
    EXPECT_EQ(cls.getStatic<int64_t>("LIMIT"), int64_t{1} << 40);

    JavaObject c = cls.newObject(5);
    c.call<void>("add", 3);
    // 5 from the constructor plus 3 from add gives 8, and the method and the field must both see
    // it.
    EXPECT_EQ(c.call<int32_t>("get"), 8);
    EXPECT_EQ(c.get<int32_t>("n"), 8);
    EXPECT_EQ(c.className(), kCounter);

    // Built the other way, and its state is its own.
    JavaObject d = JavaObject::construct(kCounter);
    // No argument, so n is the default start of 0, untouched by the 8 in the other object.
    EXPECT_EQ(d.get<int32_t>("n"), 0);
}

TEST(JavaBridge, ReleasedReferencesAreNullButOtherReferencesLive) {
    ScopedJavaClass defined(counterClass());
    JavaObject a = JavaObject::construct(kCounter, 1);
    JavaObject b = a;
    // A weak pointer watches the peer without keeping it alive, so it can show when the last
    // reference goes.
    std::weak_ptr<JavaPeer> peer = a.peer();
    // Drops the reference held by a only; b refers to the same peer and still answers.
    a.release();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(b.call<int32_t>("get"), 1);
    b.release();
    EXPECT_TRUE(peer.expired()) << "the object outlived its last reference";
    try {
        a.call<int32_t>("get");
        FAIL() << "a released reference answered";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.NullPointerException");
    }
}

TEST(JavaBridge, EveryFailureIsAJavaExceptionOfItsKind) {
    ScopedJavaClass defined(counterClass());
    // The class can be found but has no constructor, so building one must fail with a missing
    // method and not with a missing class.
    ScopedJavaClass bare(JavaClassBuilder<>("com.example.test.NoConstructor").build());
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* javaClass;
        // Only part of the message is compared, enough to show that it names the member or the
        // types involved.
        const char* messagePart;
    };
    // Builds a new object when a case runs and not while the table is made, so the cases share no
    // state.
    auto obj = [] { return JavaObject::construct(kCounter); };
    std::vector<Case> cases = {
        {"unknown class", [] { JavaClass("com.example.test.Missing"); },
         "java.lang.ClassNotFoundException", "com.example.test.Missing"},
        {"unknown static method", [] { JavaClass(kCounter).callStatic<int32_t>("thrice", 1); },
         "java.lang.NoSuchMethodError", "Counter.thrice"},
        {"unknown method", [&] { obj().call<void>("reset"); }, "java.lang.NoSuchMethodError",
         "Counter.reset"},
        {"unknown field", [&] { obj().get<int32_t>("m"); }, "java.lang.NoSuchFieldError",
         "Counter.m"},
        {"unknown static field", [] { JavaClass(kCounter).getStatic<int32_t>("MAX"); },
         "java.lang.NoSuchFieldError", "Counter.MAX"},
        {"no constructor", [] { JavaObject::construct("com.example.test.NoConstructor"); },
         "java.lang.NoSuchMethodError", "<init>"},
        {"wrong result type", [&] { obj().call<std::string>("get"); },
         "java.lang.ClassCastException", "int is not java.lang.String"},
        {"long read as int", [] { JavaClass(kCounter).getStatic<int32_t>("LIMIT"); },
         "java.lang.ClassCastException", "long is not int"},
        {"missing argument", [&] { obj().call<void>("add"); }, "java.lang.IllegalArgumentException",
         "expected 1"},
        {"wrong argument type", [&] { obj().call<void>("add", "three"); },
         "java.lang.ClassCastException", "java.lang.String is not int"},
        {"stand-in fails", [&] { obj().call<void>("fail"); }, "java.lang.RuntimeException",
         "disk full"},
        {"stand-in raises its own", [&] { obj().call<void>("denied"); },
         "java.lang.SecurityException", "no permission"},
        {"null object", [] { JavaObject().get<int32_t>("n"); }, "java.lang.NullPointerException",
         "n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            // The class must match exactly. For a type mismatch the message gives the actual type
            // first and then the wanted one, as in "long is not int".
            EXPECT_EQ(e.javaClass(), c.javaClass);
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
}

TEST(JavaBridge, InjectedFaultsMakeChosenMembersThrowWhileTheyLive) {
    ScopedJavaClass defined(counterClass());
    JavaObject c = JavaObject::construct(kCounter, 2);
    {
        ScopedJavaFault fault(kCounter, "get", "java.lang.IllegalStateException", "no");
        // Makes sure that the call throws at all; the try block below only looks at what was
        // thrown and would pass without an exception.
        EXPECT_THROW(c.call<int32_t>("get"), JavaException);
        EXPECT_EQ(c.get<int32_t>("n"), 2) << "only the named member fails";
        try {
            c.call<int32_t>("get");
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaClass(), "java.lang.IllegalStateException");
            EXPECT_EQ(e.message(), "no");
        }
    }
    EXPECT_EQ(c.call<int32_t>("get"), 2);
    {
        // The star stands for each member of the class, so the field, the static method and the
        // constructor are tried in turn.
        ScopedJavaFault all(kCounter, "*");
        EXPECT_THROW(c.get<int32_t>("n"), JavaException);
        EXPECT_THROW(JavaClass(kCounter).callStatic<int32_t>("twice", 1), JavaException);
        EXPECT_THROW(JavaObject::construct(kCounter), JavaException);
    }
    {
        // Java's internal name for a constructor. Only building is blocked, so twice(4) still
        // gives 8.
        ScopedJavaFault ctor(kCounter, "<init>");
        EXPECT_THROW(JavaObject::construct(kCounter), JavaException);
        EXPECT_EQ(JavaClass(kCounter).callStatic<int32_t>("twice", 4), 8);
    }
    EXPECT_EQ(JavaObject::construct(kCounter).get<int32_t>("n"), 0);
}

TEST(JavaBridge, RedefinedClassesAndScopedDefinitions) {
    ScopedJavaClass first(counterClass(1));
    // Looks the class up now, while the definition that starts at 1 is in force.
    JavaClass held(kCounter);
    {
        ScopedJavaClass second(counterClass(7));
        EXPECT_EQ(JavaObject::construct(kCounter).get<int32_t>("n"), 7);
        // The name now leads to the definition that starts at 7, yet this older handle still
        // builds objects that start at 1.
        EXPECT_EQ(held.newObject().get<int32_t>("n"), 1) << "a handle keeps what it found";
    }
    // When the inner scope ends, the earlier definition is back in place and not merely removed.
    EXPECT_EQ(JavaObject::construct(kCounter).get<int32_t>("n"), 1);
}

TEST(JavaBridge, ScopedClassRemovesWhatDidNotExistBefore) {
    { ScopedJavaClass defined(counterClass()); }
    EXPECT_EQ(JavaRegistry::shared().find(kCounter), nullptr);
    // The braces matter: with round brackets this statement would declare a variable called
    // kCounter instead of looking up the class.
    EXPECT_THROW(JavaClass{kCounter}, JavaException);
}

TEST(JavaBridge, PeersOfAnotherTypeAreRefusedNotMisread) {
    ScopedJavaClass defined(counterClass());
    // The reference claims to be a Counter while its peer is an Other. The method expects a
    // Counter, so the bridge has to check the peer's real type before the call.
    JavaObject wrong = JavaClass(kCounter).wrap(std::make_shared<Other>());
    try {
        wrong.call<int32_t>("get");
        FAIL();
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.ClassCastException");
    }
}

}  // namespace
}  // namespace sdk::bridge
