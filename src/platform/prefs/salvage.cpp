// A page scanner for the database file format: no b-tree walk, since the damage may sit on any
// page that leads to the rows; every page that reads as a key-ordered leaf or interior page gives
// its cells.
#include "platform/prefs/salvage.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/stored_value.h"

namespace sky::prefs_salvage {
namespace {

using Bytes = std::vector<unsigned char>;

// In a key-ordered tree the interior pages carry whole rows just as the leaves do, so both kinds
// are read; scanning the leaves alone would lose rows.
constexpr unsigned char kIndexInterior = 0x02;
constexpr unsigned char kIndexLeaf = 0x0a;
constexpr std::size_t kFileHeader = 100;
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrameHeader = 24;

// A file that cannot be opened reads as empty, so a missing database or log simply gives no rows.
Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Big32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint16_t Big16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

// A variable-length integer at p, within end; nullopt when it runs past end.
std::optional<std::uint64_t> Varint(const unsigned char*& p, const unsigned char* end) {
    // Each of the first eight bytes adds seven bits, its high bit saying that more follow; a ninth
    // byte adds all eight, filling 64 bits. For example 0x81 0x05 gives (1 << 7) | 5 = 133. p is
    // left just after the last byte read.
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end) return std::nullopt;
        const unsigned char b = *p++;
        if (i == 8) return (v << 8) | b;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) return v;
    }
    return v;
}

std::uint64_t SerialSize(std::uint64_t type) {
    // Types 8 and 9 stand for the constants 0 and 1 and take no bytes in the record body. From 12
    // up the length is in the type itself: 23 is a text of (23 - 12) / 2 = 5 bytes.
    static constexpr std::array<std::uint64_t, 12> kFixed{0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    if (type < 12) return kFixed[type];
    return (type - 12) / 2;
}

std::int64_t SignedBig(const unsigned char* p, std::uint64_t size) {
    // Starting from all ones when the top bit is set extends the sign: the single byte 0xfe
    // becomes -2, not 254. It reads p[0] at once, so size must be at least 1.
    std::uint64_t v = (p[0] & 0x80) ? ~std::uint64_t{0} : 0;
    for (std::uint64_t i = 0; i < size; ++i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

// A two-column record of (text, number) held whole in the cell; anything else is not a row.
bool ReadRecord(const unsigned char* p, const unsigned char* end, StringKeyMap<int>& out) {
    const unsigned char* const start = p;
    const auto headerSize = Varint(p, end);
    // Three bytes is the least a two-column header can take: its own size, then one type for each
    // column.
    if (!headerSize || *headerSize < 3 || *headerSize > static_cast<std::uint64_t>(end - start))
        return false;
    const unsigned char* const headerEnd = start + *headerSize;
    const auto keyType = Varint(p, headerEnd);
    const auto valueType = Varint(p, headerEnd);
    // Ending exactly at headerEnd is what proves there are two columns; a third type would leave p
    // short of it.
    if (!keyType || !valueType || p != headerEnd) return false;
    // Text types are the odd numbers from 13 up; even ones from 12 are blobs. Type 13 is an empty
    // text, so an empty key is accepted.
    if (*keyType < 13 || *keyType % 2 == 0) return false;
    if (*valueType == 0 || *valueType > 9) return false;
    const std::uint64_t keySize = SerialSize(*keyType);
    const std::uint64_t valueSize = SerialSize(*valueType);
    if (keySize + valueSize > static_cast<std::uint64_t>(end - headerEnd)) return false;
    const auto* keyText = reinterpret_cast<const char*>(headerEnd);
    const unsigned char* value = headerEnd + keySize;
    std::optional<int> stored;
    if (*valueType == 8) {
        stored = 0;
    } else if (*valueType == 9) {
        stored = 1;
    } else if (*valueType == 7) {
        // The real is stored big-endian, so its bits are put together as an integer first and then
        // copied unchanged into the double.
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | value[i];
        double d = 0;
        static_assert(sizeof d == sizeof bits);
        __builtin_memcpy(&d, &bits, sizeof d);
        stored = prefs_value::FromReal(d);
    } else {
        stored = prefs_value::FromInteger(SignedBig(value, valueSize));
    }
    if (!stored) return false;
    out.insert_or_assign(std::string(keyText, keySize), *stored);
    return true;
}

// The cells of one page that reads as a key-ordered b-tree page; returns the rows it gave.
int ReadPage(const unsigned char* page, std::size_t size, std::size_t headerAt,
             StringKeyMap<int>& out) {
    // Tests for the larger, interior header before the kind is known, so the reads of h below stay
    // inside the page.
    if (headerAt + 12 > size) return 0;
    const unsigned char* h = page + headerAt;
    const unsigned char kind = h[0];
    if (kind != kIndexLeaf && kind != kIndexInterior) return 0;
    const std::size_t headerSize = kind == kIndexLeaf ? 8 : 12;
    const std::size_t cells = Big16(h + 3);
    const std::size_t pointers = headerAt + headerSize;
    if (pointers + 2 * cells > size) return 0;
    const unsigned char* const end = page + size;
    int rows = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        const std::size_t at = Big16(page + pointers + 2 * i);
        // Cell offsets count from the start of the page, even on the first page, where the tree
        // header sits at 100. One that points into the headers or past the page drops that cell
        // only, and the others are still tried.
        if (at < pointers + 2 * cells || at >= size) continue;
        // An interior cell starts with the four-byte number of its child page, which is skipped
        // because no tree is walked.
        const unsigned char* p = page + at + (kind == kIndexInterior ? 4 : 0);
        if (p >= end) continue;
        const auto payload = Varint(p, end);
        // A payload that spills to overflow pages is not read: keys are short.
        if (!payload || *payload > static_cast<std::uint64_t>(end - p)) continue;
        if (ReadRecord(p, p + *payload, out)) ++rows;
    }
    return rows;
}

int ReadPages(const Bytes& file, std::size_t pageSize, StringKeyMap<int>& out) {
    int rows = 0;
    for (std::size_t at = 0; at + pageSize <= file.size(); at += pageSize)
        rows += ReadPage(file.data() + at, pageSize, at == 0 ? kFileHeader : 0, out);
    return rows;
}

void ReadWalFrames(const Bytes& wal, StringKeyMap<int>& out) {
    if (wal.size() < kWalHeader) return;
    const std::uint32_t magic = Big32(wal.data());
    if (magic != 0x377f0682 && magic != 0x377f0683) return;
    // The log states its own page size, so its frames can be read even when the database file gave
    // no rows.
    const std::size_t pageSize = Big32(wal.data() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) return;
    const std::uint32_t salt1 = Big32(wal.data() + 16);
    const std::uint32_t salt2 = Big32(wal.data() + 20);
    for (std::size_t at = kWalHeader; at + kFrameHeader + pageSize <= wal.size();
         at += kFrameHeader + pageSize) {
        const unsigned char* frame = wal.data() + at;
        // A restarted log is overwritten from its beginning under new salts, so the first frame
        // with other salts marks the leftovers of an earlier round.
        if (Big32(frame + 8) != salt1 || Big32(frame + 12) != salt2) break;
        const bool first = Big32(frame) == 1;
        ReadPage(frame + kFrameHeader, pageSize, first ? kFileHeader : 0, out);
    }
}

}  // namespace

StringKeyMap<int> ReadRows(const std::filesystem::path& db, const std::filesystem::path& wal) {
    const Bytes file = ReadAll(db);
    StringKeyMap<int> best;
    int bestRows = 0;
    for (std::size_t pageSize = 512; pageSize <= 65536; pageSize *= 2) {
        // Each page size fills a fresh map, so that rows misread at a wrong size never mix with
        // those of the best one.
        StringKeyMap<int> rows;
        const int found = ReadPages(file, pageSize, rows);
        // Rows are counted as read, repeated keys included, and a tie keeps the smaller page size.
        if (found > bestRows) {
            bestRows = found;
            best = std::move(rows);
        }
    }
    // The log goes in last because its pages are newer: its values replace those from the database
    // file.
    ReadWalFrames(ReadAll(wal), best);
    return best;
}

}  // namespace sky::prefs_salvage
