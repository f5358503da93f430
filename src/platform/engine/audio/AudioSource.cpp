#include "platform/engine/audio/AudioSource.h"

namespace engine {

void AudioSource::RegisterType() {
  ComponentTypes::Register<AudioSource>("engine.AudioSource")
      .Field("m_Pitch", &AudioSource::pitch)
      .Field("m_Volume", &AudioSource::volume)
      .Field("m_Loop", &AudioSource::loop)
      .Field("m_Mute", &AudioSource::mute);
}

}  // namespace engine
