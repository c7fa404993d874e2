#pragma once
#include "core/model/ClassRegistry.h"

// The sound module and the audio input.
void RegisterAudioClasses(ClassRegistry &registry);
