#pragma once

// Registers the release-3.0 forms of the logic, source and file components
// built in this folder, and makes the shared ones.
void RegisterComponentForms30();
void MakeSharedComponentForms30();
