// Write-ahead log header check and the dated names for damaged files.
#include "platform/prefs/recovery.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <system_error>

namespace sky::prefs_recovery {
namespace {

constexpr std::uint32_t kWalMagicLittle = 0x377f0682;
constexpr std::uint32_t kWalMagicBig = 0x377f0683;
constexpr std::uint32_t kWalFormatVersion = 3007000;
constexpr std::size_t kWalHeaderSize = 32;

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::uint32_t LittleEndian32(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
           std::uint32_t{p[0]};
}

std::string Stamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

bool WalHeaderIsDamaged(const std::filesystem::path& wal) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    if (ec || size == 0) return false;
    if (size < kWalHeaderSize) return true;

    std::array<unsigned char, kWalHeaderSize> h{};
    std::ifstream in(wal, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return true;

    const std::uint32_t magic = BigEndian32(h.data());
    if (magic != kWalMagicLittle && magic != kWalMagicBig) return true;
    if (BigEndian32(h.data() + 4) != kWalFormatVersion) return true;

    // The header checksum runs over its first 24 bytes, read as words in the byte order that the
    // magic number names; the checksum itself is stored big-endian.
    const bool big = magic == kWalMagicBig;
    std::uint32_t s0 = 0, s1 = 0;
    for (std::size_t i = 0; i < 24; i += 8) {
        const unsigned char* p = h.data() + i;
        s0 += (big ? BigEndian32(p) : LittleEndian32(p)) + s1;
        s1 += (big ? BigEndian32(p + 4) : LittleEndian32(p + 4)) + s0;
    }
    return s0 != BigEndian32(h.data() + 24) || s1 != BigEndian32(h.data() + 28);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

std::filesystem::path AsideName(const std::filesystem::path& db,
                                std::chrono::system_clock::time_point now) {
    std::string stamp = ".bad-";
    stamp += Stamp(now);
    const std::filesystem::path base = WithSuffix(db, stamp);
    auto taken = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::exists(p, ec) ||
               std::filesystem::exists(WithSuffix(p, "-wal"), ec) ||
               std::filesystem::exists(WithSuffix(p, "-shm"), ec);
    };
    std::filesystem::path candidate = base;
    for (int n = 2; taken(candidate); ++n) {
        std::string count = "-";
        count += std::to_string(n);
        candidate = WithSuffix(base, count);
    }
    return candidate;
}

bool MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) return true;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

}  // namespace sky::prefs_recovery
