// The port-access layer asks the kernel only for ranges a device needs, once,
// and reports every refusal instead of going on silently.
#include "platform/PortAccess.h"
#include "core/text/Sprachen.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <cerrno>
#include <vector>

namespace {

// One call the fake backend got: the first port of the range, how many ports, and whether they
// were to be granted or given back.
struct Call {
    unsigned first;
    unsigned count;
    bool enable;
};

class PortAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(0);
        access.ReleaseAll();
        // The backend stands in for the kernel: it records each call and answers a grant with
        // `answer` (0 grants, an errno refuses), while every release answers 0.
        access.SetBackend([this](unsigned first, unsigned count, bool enable) {
            calls.push_back({first, count, enable});
            return enable ? answer : 0;
        });
        access.SetReporter([this](const QString &m) { reported.push_back(m); });
    }
    void TearDown() override
    {
        access.ReleaseAll();
        access.SetBackend({});
        access.SetReporter({});
        Sprachen::SetLanguageIndex(0);
    }

    // The instance is shared by all tests, so SetUp and TearDown release every range and clear the
    // backend and reporter, or a grant would carry into the next test.
    PortAccess &access = PortAccess::Instance();
    std::vector<Call> calls;
    QStringList reported;
    int answer = 0;
};

TEST_F(PortAccessTest, AsksOnlyForWhatIsNotGrantedYet)
{
    EXPECT_TRUE(access.Acquire(0x378, 3));
    // 0x379 lies within 0x378..0x37A, so the layer grants it without a second call to the backend.
    EXPECT_TRUE(access.Acquire(0x379, 1)); // inside the granted range
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 0x378u);
    EXPECT_EQ(calls[0].count, 3u);
    EXPECT_TRUE(access.IsGranted(0x37A));
    // Three ports from 0x378 end at 0x37A; 0x37B is the first one outside.
    EXPECT_FALSE(access.IsGranted(0x37B));
    EXPECT_TRUE(reported.isEmpty());

    access.ReleaseAll();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].enable);
    EXPECT_FALSE(access.IsGranted(0x378));
}

TEST_F(PortAccessTest, RefusalIsReportedInTheCurrentLanguage)
{
    // With EPERM every grant is refused; each case checks that the reporter and the caller's
    // `error` receive the same text, in the language set at that moment.
    answer = EPERM;
    const struct {
        uint8_t language;
        const char *start;
    } cases[] = {
        {0, "Kein Zugriff auf die E/A-Ports 0x0378..0x037A"},
        {1, "No access to the I/O ports 0x0378..0x037A"},
        {2, "Pas d´accès aux ports E/S 0x0378..0x037A"},
    };
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        reported.clear();
        QString error;
        EXPECT_FALSE(access.Acquire(0x378, 3, &error));
        ASSERT_EQ(reported.size(), 1);
        EXPECT_EQ(reported[0], error);
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.start))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("CAP_SYS_RAWIO")));
    }
    // A refused range is not remembered as granted.
    EXPECT_FALSE(access.IsGranted(0x378));
}

TEST_F(PortAccessTest, InvalidRangesAreRefusedWithoutAskingTheKernel)
{
    EXPECT_FALSE(access.Acquire(0x378, 0));
    // 0xFFFF with 2 ports would run past 0xFFFF, and 0x10000 starts past it; with the empty range,
    // all three are refused before the backend is asked, yet each is still reported.
    EXPECT_FALSE(access.Acquire(0xFFFF, 2));
    EXPECT_FALSE(access.Acquire(0x10000, 1));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(reported.size(), 3);
}

} // namespace
