#pragma once
#include "core/ClassRegistry.h"

// The sound module and the audio input.
void RegisterAudioClasses(ClassRegistry &registry);
