#pragma once
// The tests of the office exports need LibreOffice. Where it is missing they
// are skipped, so that a developer without it can run the rest; where the
// tests are to have it (ZEN_REQUIRE_OFFICE=1, as `./dev test` sets it, which
// installs it), a missing suite fails them.
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace testsupport {

inline bool OfficeRequired()
{
    return qEnvironmentVariable("ZEN_REQUIRE_OFFICE") == QLatin1String("1");
}

// For a test that needs the suite where `what` of it is missing: a skip, or
// where the suite is required a failure that ends the test. The caller
// returns at once.
inline void OfficeMissing(const char *what)
{
    if (OfficeRequired())
        GTEST_FAIL() << what << " (ZEN_REQUIRE_OFFICE=1: these tests need it)";
    else
        GTEST_SKIP() << what;
}

} // namespace testsupport
