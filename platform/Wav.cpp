/*
 * Writes mono 16-bit PCM WAV files through ByteWriter and checks incoming ones with ByteReader by
 * walking their RIFF chunks in file order. The check stops at the first data chunk, so anything
 * after it is never examined.
 */
#include "platform/Wav.h"

#include "engine/core/Bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

std::vector<uint8_t> EncodeWav(std::span<const double> samples, int32_t rate) {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    w.Bytes("RIFF", 4);
    // The RIFF length counts everything after its own 8 bytes: 4 for "WAVE", 8 + 16 for the fmt
    // chunk and 8 for the data chunk header, hence 36 plus the sample bytes.
    w.U32(36 + dataBytes);
    w.Bytes("WAVEfmt ", 8);
    w.U32(16);
    w.U16(1); // PCM
    w.U16(1); // mono
    w.U32(static_cast<uint32_t>(rate));
    w.U32(static_cast<uint32_t>(rate) * 2); // bytes a second
    w.U16(2);                               // bytes a frame
    w.U16(16);                              // bits a sample
    w.Bytes("data", 4);
    w.U32(dataBytes);
    // Each sample is clamped, then scaled: 0.5 gives 16383.5, which lround takes away from zero to
    // 16384, and -2 becomes -32767, so -32768 is never written.
    for (double v : samples)
        w.I16(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    return out;
}

std::string WavProblem(std::span<const uint8_t> wav) {
    ByteReader r(wav);
    char riff[4] = {}, wave[4] = {};
    (void)r.Bytes(riff, 4);
    (void)r.U32();
    (void)r.Bytes(wave, 4);
    // The 12-byte header must be read in full and carry both tags; the RIFF length field is
    // skipped and never compared with the file's real size.
    if (!r.Ok() || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0)
        return "not a WAV file";
    bool format = false;
    // A chunk needs its 8-byte header; fewer bytes left over end the walk as if no data chunk
    // existed.
    while (r.Remaining() >= 8) {
        const uint8_t* chunk = r.Current();
        (void)r.Skip(4);
        const uint32_t length = r.U32();
        if (length > r.Remaining())
            return "a chunk runs past the end of the file";
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            ByteReader f(r.Current(), length);
            // The tag comes first, then 12 bytes of channels, rate, byte rate and block align are
            // skipped to reach bits per sample; channels are not checked, and a body shorter than
            // 16 bytes fails Ok.
            const uint16_t tag = f.U16();
            (void)f.Skip(12);
            const uint16_t bits = f.U16();
            if (!f.Ok() || tag != 1 || bits != 16)
                return "not 16-bit PCM";
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format)
                return "data before its format";
            return length == 0 ? "no samples" : "";
        }
        // Chunks are padded to an even length; a pad byte missing at the very end is harmless.
        (void)r.Skip(std::min<size_t>(length + (length & 1), r.Remaining()));
    }
    return "no data chunk";
}

} // namespace Platform
