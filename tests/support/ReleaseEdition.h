#pragma once
#include "core/program/Release.h"

// Which edition a description is, for tests that run a check in both
// programs and expect what each one does. The program itself cannot ask
// this: the edition is a private part of the description, and only this
// test-side friend reads it.
struct ReleaseTestAccess {
    static Edition EditionOf(const ReleaseInfo &info) { return info.edition; }
    static int FormatVersionOf(const ReleaseInfo &info) { return info.formatVersion; }
};

namespace testsupport {
inline Edition EditionOf(const ReleaseInfo &info)
{
    return ReleaseTestAccess::EditionOf(info);
}
inline bool IsRelease30(const ReleaseInfo &info)
{
    return EditionOf(info) == Edition::Release30;
}
} // namespace testsupport
