// Write-ahead log header check and the dated names for damaged files.
#include "platform/prefs/recovery.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace sky::prefs_recovery {
namespace {

// The two values differ only in the lowest bit, which tells the byte order of the checksum words.
// The header's own fields are big-endian in both cases.
constexpr std::uint32_t kWalMagicLittle = 0x377f0682;
constexpr std::uint32_t kWalMagicBig = 0x377f0683;
constexpr std::uint32_t kWalFormatVersion = 3007000;
constexpr std::size_t kWalHeaderSize = 32;

// Each byte is widened before the shift, since a plain byte would be promoted to a signed int and
// 0x80 or more shifted by 24 would not fit. Bytes 00 00 10 00 give 4096 here and 1048576 in
// LittleEndian32.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::uint32_t LittleEndian32(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
           std::uint32_t{p[0]};
}

// UTC keeps the names independent of the time zone. The text is 15 characters long and resolves to
// one second, so two calls in the same second return the same stamp; AsideName settles such
// clashes.
std::string Stamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The log's running checksum over words of data, in the byte order its magic number names.
void Checksum(bool big, const unsigned char* data, std::size_t size, std::uint32_t& s0,
              std::uint32_t& s1) {
    // Words are taken in pairs, and s1 uses the s0 just updated: from 0 and 0, the words 1, 2, 3,
    // 4 give s0=1, s1=3, then s0=7, s1=14. Sums wrap at 32 bits. A tail shorter than 8 bytes is
    // ignored, so callers pass multiples of 8.
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const unsigned char* p = data + i;
        s0 += (big ? BigEndian32(p) : LittleEndian32(p)) + s1;
        s1 += (big ? BigEndian32(p + 4) : LittleEndian32(p + 4)) + s0;
    }
}

// Returns fewer bytes than asked for when the file is short, and none when it cannot be opened, so
// the length has to be checked before indexing.
std::vector<unsigned char> ReadPrefix(const std::filesystem::path& path, std::size_t size) {
    std::vector<unsigned char> out(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    out.resize(static_cast<std::size_t>(in ? size : in.gcount()));
    return out;
}

bool Present(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
               std::filesystem::file_type::not_found &&
           !ec;
}

}  // namespace

// A missing entry gives false, as does a symlink to a regular file. A directory, or a symlink that
// leads nowhere, gives true.
bool IsNotAFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto link = std::filesystem::symlink_status(path, ec);
    if (ec || link.type() == std::filesystem::file_type::not_found) return false;
    const auto target = std::filesystem::status(path, ec);
    return ec || target.type() != std::filesystem::file_type::regular;
}

// False needs proof: a replayable first page with a different number. Whatever cannot be judged,
// such as a short file or a missing log, gives true.
bool WalBelongsTo(const std::filesystem::path& db, const std::filesystem::path& wal) {
    constexpr std::size_t kDbHeader = 100;
    constexpr std::size_t kFrameHeader = 24;
    constexpr std::size_t kIdAt = 60;
    const auto file = ReadPrefix(db, kDbHeader);
    if (file.size() < kDbHeader) return true;
    const std::uint32_t id = BigEndian32(file.data() + kIdAt);
    // The file has no number yet, or its number is still only in the log.
    if (id == 0) return true;
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    if (ec || size < kWalHeaderSize) return true;
    const auto log = ReadPrefix(wal, size);
    const std::uint32_t magic = BigEndian32(log.data());
    if (magic != kWalMagicLittle && magic != kWalMagicBig) return true;
    const std::uint32_t pageSize = BigEndian32(log.data() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) return true;
    const bool big = magic == kWalMagicBig;
    // The first frame's checksum continues from the one stored in the log header, so the sums
    // start there and not at zero.
    std::uint32_t s0 = BigEndian32(log.data() + 24), s1 = BigEndian32(log.data() + 28);
    // The frames the engine would replay: its salts, each checksum running on from the last. Every
    // first page among them carries the number of the store that wrote it.
    for (std::size_t at = kWalHeaderSize; at + kFrameHeader + pageSize <= log.size();
         at += kFrameHeader + pageSize) {
        const unsigned char* frame = log.data() + at;
        // Frames left from an earlier use of the log carry other salts and end the scan. With
        // 4096-byte pages, frames start at 32, 4152, 8272 and so on.
        if (std::memcmp(frame + 8, log.data() + 16, 8) != 0) break;
        // The sum covers the frame's page number and commit size, then the page itself, but not
        // the salts or the stored checksum.
        Checksum(big, frame, 8, s0, s1);
        Checksum(big, frame + kFrameHeader, pageSize, s0, s1);
        if (s0 != BigEndian32(frame + 16) || s1 != BigEndian32(frame + 20)) break;
        if (BigEndian32(frame) == 1 && BigEndian32(frame + kFrameHeader + kIdAt) != id)
            return false;
    }
    return true;
}

// Call this before this process opens the database: closing any descriptor of a file drops all the
// POSIX locks the process holds on it.
bool InUseByAnotherProcess(const std::filesystem::path& db) {
    // The byte the engine's unix file layer locks shared for as long as a connection is open.
    constexpr off_t kConnectedByte = 128;
    const int fd = open(WithSuffix(db, "-shm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    // A write lock conflicts with shared and exclusive locks alike, so probing for one finds
    // either. F_GETLK takes no lock, and sets the type to F_UNLCK when nothing stands in the way.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kConnectedByte;
    probe.l_len = 1;
    const bool held = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    close(fd);
    return held;
}

void ReplaceUnwritableCompanions(const std::filesystem::path& db) {
    std::error_code ec;
    const auto shm = WithSuffix(db, "-shm");
    // The shared-memory index can simply go, because the engine rebuilds it from the log.
    if (std::filesystem::is_regular_file(shm, ec) && access(shm.c_str(), W_OK) != 0)
        std::filesystem::remove(shm, ec);
    const auto wal = WithSuffix(db, "-wal");
    // The log may hold commits that are not yet in the database, so its bytes are carried over
    // into a new file.
    if (std::filesystem::is_regular_file(wal, ec) && access(wal.c_str(), W_OK) != 0) {
        std::ifstream in(wal, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        in.close();
        const auto copy = WithSuffix(db, "-wal.copy");
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        // Closing first flushes the stream, so a full disk shows up in this test and the old log
        // stays in place. The rename needs write access to the folder, not to the old log.
        if (out) std::filesystem::rename(copy, wal, ec);
        std::filesystem::remove(copy, ec);
    }
}

bool WalHeaderIsDamaged(const std::filesystem::path& wal) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    // A missing or empty log has nothing to replay, so it is not damage; 1 to 31 bytes is a
    // cut-off header.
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
    std::uint32_t s0 = 0, s1 = 0;
    Checksum(magic == kWalMagicBig, h.data(), 24, s0, s1);
    return s0 != BigEndian32(h.data() + 24) || s1 != BigEndian32(h.data() + 28);
}

// Appends to the file name without a separator, so prefs.db becomes prefs.db-wal.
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
    // The companions move under the same base name, and rename would silently replace an existing
    // file, so all three names must be free.
    auto taken = [](const std::filesystem::path& p) {
        return Present(p) || Present(WithSuffix(p, "-wal")) || Present(WithSuffix(p, "-shm"));
    };
    std::filesystem::path candidate = base;
    // The first clash gives the suffix -2, the next -3. Nothing is created here, so the name is
    // not reserved.
    for (int n = 2; taken(candidate); ++n) {
        std::string count = "-";
        count += std::to_string(n);
        candidate = WithSuffix(base, count);
    }
    return candidate;
}

// A missing source counts as success, which lets callers chain the moves of files that may not
// exist.
bool MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    // The entry itself: a symlink that leads nowhere is moved like any other.
    if (!Present(from)) return true;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

}  // namespace sky::prefs_recovery
