// RIFF/WAVE reading and writing. The reader walks the chunk list defensively: every length is
// checked against what is left, so a truncated or hostile file ends as null, never a crash.
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace nf {

namespace {

// Low byte first, the order RIFF uses: 0x1234 is stored as 34 12. Bits above the low 16 are
// dropped.
void put16(std::string& s, uint32_t v) {
  s.push_back(char(v & 0xff));
  s.push_back(char((v >> 8) & 0xff));
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}
// The caller must have checked that at + 1 is inside the string. The uint8_t casts stop a byte of
// 0x80 or more from being sign-extended where char is signed.
uint32_t get16(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8;
}
uint32_t get32(const std::string& s, size_t at) { return get16(s, at) | get16(s, at + 2) << 16; }

}  // namespace

bool writeWav(const std::string& path, const AudioClip& clip) {
  const uint32_t channels = uint32_t(clip.channels());
  const std::vector<float> samples = clip.floats();
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF length leaves out the tag and the length field themselves, so it is the 44-byte
  // header less 8, plus the samples.
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, channels);
  put32(s, uint32_t(clip.sampleRate()));
  // Bytes per second; the next field is the bytes of one frame, 4 for 16-bit stereo.
  put32(s, uint32_t(clip.sampleRate()) * channels * 2);
  put16(s, channels * 2);
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (float v : samples) {
    // Scaling by 32767 keeps +1 inside int16_t: 0.5 gives 16383.5, rounded to 16384. A negative
    // value keeps its two's complement low half, so -1 is stored as 0x8001.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    put16(s, uint32_t(q) & 0xffff);
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(s.data(), std::streamsize(s.size()));
  // A file that could not be opened leaves the stream failed and the write without effect, so this
  // test reports that case too.
  return bool(f);
}

ClipRef parseWav(const std::string& b, const std::string& name) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return nullptr;
  uint32_t format = 0, channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const size_t len = get32(b, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within b.size(), so this subtraction cannot wrap, while body +
    // len could where size_t has 32 bits.
    if (len > b.size() - body) return nullptr;
    if (id == "fmt ") {
      // The fields read below reach up to body + 15.
      if (len < 16) return nullptr;
      format = get16(b, body);
      channels = get16(b, body + 2);
      rate = get32(b, body + 4);
      bits = get16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      // The samples cannot be interpreted without the format, so a data chunk that comes before
      // "fmt " is refused.
      if (!haveFormat || (channels != 1 && channels != 2) || rate == 0 || rate > 384000) return nullptr;
      std::vector<float> samples;
      if (format == 1 && bits == 16) {
        // An odd last byte is left out by the division.
        samples.resize(len / 2);
        for (size_t i = 0; i < samples.size(); ++i)
          samples[i] = float(int16_t(uint16_t(get16(b, body + 2 * i)))) / 32768.0f;
      } else if (format == 3 && bits == 32) {
        samples.resize(len / 4);
        for (size_t i = 0; i < samples.size(); ++i) {
          uint32_t u = get32(b, body + 4 * i);
          std::memcpy(&samples[i], &u, 4);
          // A NaN or infinity would spread through later mixing and filtering, so it becomes
          // silence.
          if (!std::isfinite(samples[i])) samples[i] = 0;
        }
      } else {
        return nullptr;
      }
      return std::make_shared<const AudioClip>(name, int(channels), std::move(samples), int(rate));
    }
    // A chunk of 5 bytes with its body at 20 puts the next header at 26, not 25.
    at = body + len + (len & 1);  // chunks are padded to even lengths
  }
  return nullptr;
}

ClipRef readWav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return nullptr;
  std::stringstream ss;
  ss << f.rdbuf();
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return parseWav(ss.str(), name);
}

}  // namespace nf
