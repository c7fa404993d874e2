/*
 * Registers the sound module with no edition flag and the audio input with Release40Only.
 */
#include "components/panel_io/audio/AudioClasses.h"
#include "components/panel_io/audio/BT_AudioTrigger.h"
#include "components/panel_io/audio/BT_Sound.h"

void RegisterAudioClasses(ClassRegistry &registry)
{
    registry.Register<TBTSound>(QStringLiteral("TBTSound"));
    registry.Register<TBTAudioTrigger>(QStringLiteral("TBTAudioTrigger"), Editions::Release40Only);
}
