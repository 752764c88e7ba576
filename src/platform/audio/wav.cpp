// RIFF chunk walking for WAV headers, and a plain mono writer.
#include "platform/audio/wav.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace sky {
namespace {

// Reads enough of a WAV file to know its rate, channels, sample width and frame count, and writes
// mono 16-bit files. ReadWavInfo loads the whole file and hands the bytes to ParseWavInfo, which
// walks the chunks until it meets the sample data. Numbers are assembled and written byte by byte,
// lowest first, so the host's byte order does not matter. The two readers check no bounds; their
// caller must do so first.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

std::optional<WavInfo> ParseWavInfo(const std::vector<std::uint8_t>& b) {
    // The size stored in bytes 4 to 7 is not used; the bytes actually read set the limit.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunk sizes come from the file: check each against what is left before reading.
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                             b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // Format code 1 is plain PCM; the fields read below all lie within these 16 bytes.
            if (size < 16 || body + 16 > b.size() || U16(b, body) != 1) return std::nullopt;
            info.channels = U16(b, body + 2);
            // A rate above 2147483647 turns negative here and is refused by the check below.
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            info.bitsPerSample = U16(b, body + 14);
            // Whole bytes per sample only: fewer than 8 bits would make a frame of no bytes.
            haveFormat = info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample >= 8 &&
                         info.bitsPerSample % 8 == 0;
            if (!haveFormat) return std::nullopt;
        } else if (id == "data") {
            // The frame size comes from the format chunk, so that chunk has to precede the data.
            if (!haveFormat) return std::nullopt;
            // A data chunk cut short still counts for what is there: 1000 bytes of 16-bit stereo
            // at 4 bytes a frame give 250 frames.
            const std::size_t available = std::min<std::size_t>(size, b.size() - body);
            info.frames = static_cast<std::uint32_t>(
                available / (static_cast<std::size_t>(info.channels) * info.bitsPerSample / 8));
            return info;
        }
        // Comparing with the remainder avoids computing body + size, which could wrap where size_t
        // has 32 bits.
        if (size > b.size() - body) return std::nullopt;
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path) {
    // A folder or a device in a clip's place is not a clip (and a folder cannot be read).
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return ParseWavInfo(bytes);
}

bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The 36 bytes are 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at two bytes per mono sample: 22050 becomes 44100.
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace sky
