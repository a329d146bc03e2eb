// What RefPtr converts to and from. The conversions that compile only by
// accident of an implicit conversion are the ones that hand out a pointer
// to an object about to be deleted, or call an object something it is not.
#include "core/Ref.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

struct Base : eng::Ref {};
struct Derived : Base {};
struct Unrelated : eng::Ref {};

using eng::RefPtr;

// `Base* raw = Base::create();` would keep a pointer past the temporary
// handle, which deletes the object at the end of the statement. The raw
// pointer is still there for whoever asks by name (get() or a cast).
static_assert(!std::is_convertible_v<RefPtr<Base>, Base*>);
static_assert(!std::is_convertible_v<RefPtr<Derived>, Base*>);
static_assert(std::is_constructible_v<Base*, RefPtr<Base>>);

// Taking a share of a raw pointer is spelled out, never a silent conversion.
static_assert(!std::is_convertible_v<Base*, RefPtr<Base>>);
static_assert(std::is_constructible_v<RefPtr<Base>, Base*>);
static_assert(std::is_convertible_v<std::nullptr_t, RefPtr<Base>>);

// Handles convert up the class tree only.
static_assert(std::is_convertible_v<RefPtr<Derived>, RefPtr<Base>>);
static_assert(std::is_convertible_v<const RefPtr<Derived>&, RefPtr<Base>>);
static_assert(!std::is_constructible_v<RefPtr<Derived>, RefPtr<Base>>);
static_assert(!std::is_constructible_v<RefPtr<Derived>, const RefPtr<Base>&>);
static_assert(!std::is_constructible_v<RefPtr<Unrelated>, RefPtr<Base>>);

TEST(RefPtrConversion, UpCastsShareTheObjectAndMovesHandTheirShareOver)
{
    const RefPtr<Derived> derived(new Derived());
    const RefPtr<Base> copied = derived;
    EXPECT_EQ(derived->referenceCount(), 2u);
    EXPECT_EQ(copied, derived);

    RefPtr<Derived> source = derived;
    const RefPtr<Base> moved = std::move(source);
    EXPECT_EQ(derived->referenceCount(), 3u);
    EXPECT_FALSE(source);
    EXPECT_EQ(moved.get(), derived.get());
}

TEST(RefPtrConversion, HandlesCompareWithHandlesPlainPointersAndNull)
{
    const RefPtr<Derived> a(new Derived());
    const RefPtr<Base> sameAsA = a;
    const RefPtr<Base> b(new Base());
    const RefPtr<Base> empty;
    const Base* rawA = a.get();

    EXPECT_TRUE(a == sameAsA);
    EXPECT_TRUE(sameAsA != b);
    EXPECT_TRUE(sameAsA == rawA);
    EXPECT_TRUE(rawA == sameAsA);
    EXPECT_TRUE(b != rawA);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(nullptr != a);
}

} // namespace
