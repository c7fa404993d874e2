#pragma once
// The failures a check reports, kept from the test's own result: for tests
// of test helpers, which must fail where they claim to.
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace testsupport {

// The messages of the failures `check` reports, in their order.
inline QStringList FailuresReportedBy(const std::function<void()> &check)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    QStringList failures;
    for (int i = 0; i < results.size(); ++i)
        if (results.GetTestPartResult(i).failed())
            failures << QString::fromUtf8(results.GetTestPartResult(i).message());
    return failures;
}

} // namespace testsupport
