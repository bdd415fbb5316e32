// WAV files for clips: writing lets a developer listen to what the synthesizer made, reading
// lets tests check what was written. 16-bit PCM and 32-bit float, mono or stereo.
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace nf {

// Writes 16-bit PCM (values beyond full scale are clamped). Returns false when the file
// cannot be written.
bool writeWav(const std::string& path, const AudioClip& clip);
// Parses a WAV held in memory; a malformed or unsupported file answers null.
ClipRef parseWav(const std::string& bytes, const std::string& name);
ClipRef readWav(const std::string& path);

}  // namespace nf
