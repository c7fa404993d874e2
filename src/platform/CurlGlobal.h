#pragma once

// libcurl's process-wide set-up, done once before the first transfer of any
// part of the program (updater, e-mail).
namespace CurlGlobal {

void Init();

} // namespace CurlGlobal
