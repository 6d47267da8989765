#include "core/base/TarvelError.h"
#include "ui/support/FakeAsker.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tarvel;

// An error of a handler's body is shown with its own text, the rest of the
// body is skipped and the caller learns that it failed; a body that runs
// through shows nothing.
TEST(Asker, GuardedShowsAnErrorAndSkipsTheRestOfTheBody)
{
    struct Case {
        const char *name;
        std::function<void()> raise;
        bool ran;
        QStringList shown;
    };
    const Case cases[] = {
        {"no error", [] {}, true, {}},
        {"program error", [] { throw TarvelError(QStringLiteral(u"不能读取 a.KM")); }, false, {QStringLiteral(u"不能读取 a.KM")}},
        {"library error", [] { throw std::runtime_error("bad_alloc-like"); }, false, {"bad_alloc-like"}},
    };
    for (const Case &c : cases) {
        test::FakeAsker asker;
        bool rest = false;
        const bool ok = asker.guarded(nullptr, [&] {
            c.raise();
            rest = true;
        });
        EXPECT_EQ(ok, c.ran) << c.name;
        EXPECT_EQ(rest, c.ran) << c.name;
        EXPECT_EQ(asker.errors, c.shown) << c.name;
        EXPECT_TRUE(asker.informations.isEmpty()) << c.name;
    }
}
