/*
 * Checks that a service slot hands out a default object until another service is set, and that
 * scopes restore the previous one. Set returns the service it replaces, or null when the default
 * was in use. The tests share g_greeter, so each must leave it at the default for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/ServiceSlot.h"

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() = 0;
};

class CNamedGreeter : public IGreeter {
public:
    explicit CNamedGreeter(std::string name = "default") : m_name(std::move(name)) {}
    std::string Greet() override { return m_name; }

private:
    std::string m_name;
};

// Builds the default greeter without arguments, which is why the constructor has a default name.
ServiceSlot<IGreeter, CNamedGreeter> g_greeter;

IGreeter* SetGreeter(IGreeter* greeter)
{
    return g_greeter.Set(greeter);
}

using CGreeterScope = ServiceScope<IGreeter, SetGreeter>;

} // namespace

TEST(ServiceSlot, DefaultAnswersUntilAServiceIsSetAndAfterNullRestoresIt)
{
    EXPECT_EQ(g_greeter.Get().Greet(), "default");
    // Both objects must be out of the slot before they go out of scope, hence the final call with
    // null.
    CNamedGreeter first("first"), second("second");
    EXPECT_EQ(SetGreeter(&first), nullptr) << "the default is no previous service";
    EXPECT_EQ(g_greeter.Get().Greet(), "first");
    EXPECT_EQ(SetGreeter(&second), &first);
    EXPECT_EQ(g_greeter.Get().Greet(), "second");
    EXPECT_EQ(SetGreeter(nullptr), &second);
    EXPECT_EQ(g_greeter.Get().Greet(), "default");
}

TEST(ServiceSlot, NestedScopesPutBackWhatWasCurrent)
{
    CNamedGreeter outer("outer"), inner("inner");
    {
        CGreeterScope outerScope(outer);
        {
            CGreeterScope innerScope(inner);
            EXPECT_EQ(g_greeter.Get().Greet(), "inner");
        }
        EXPECT_EQ(g_greeter.Get().Greet(), "outer") << "the inner scope restores the outer service";
    }
    EXPECT_EQ(g_greeter.Get().Greet(), "default");
}
