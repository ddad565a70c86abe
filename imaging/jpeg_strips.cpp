/*
 * Joins baseline JPEG streams, each a horizontal strip of one picture, into a single stream
 * without decoding to pixels. Parse and ScanOf take the strips' headers apart, and JoinJpegStrips
 * checks that they agree. Walk then passes over the entropy-coded data twice: once to count the
 * Huffman symbols, from which OptimalTable fits tables to the whole picture, and once to recode
 * each strip with them. The output is the first strip's header, adjusted, followed by the recoded
 * strips with restart markers between them. Both passes run through RunParallel, and each strip
 * writes only to its own element of the result vectors.
 */
#include "imaging/jpeg_strips.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "imaging/parallel.h"

namespace vistrel::imaging {

namespace {

using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("JPEG strips: ") + what);
}

constexpr std::uint8_t kSof0 = 0xC0, kDht = 0xC4, kSos = 0xDA, kEoi = 0xD9, kDri = 0xDD, kRst0 = 0xD0;

// A marker segment of a stream's header: the marker's two bytes, the length and the parameters.
struct Segment {
    std::uint8_t marker = 0;
    // Offsets into the stream: `begin` is at the marker's 0xFF and `end` just past the last
    // parameter, so the parameters start at begin + 4.
    std::size_t begin = 0, end = 0;
};

// Big-endian, as JPEG stores its numbers. The caller makes sure that both bytes exist.
unsigned Be16(const Bytes& b, std::size_t at) {
    return b[at] << 8 | b[at + 1];
}

// Huffman table as the stream declares it: how many codes of each length 1..16, then the symbols in code order.
struct HuffmanTable {
    std::array<std::uint8_t, 17> counts{};  // counts[0] unused
    std::vector<std::uint8_t> symbols;
};

// Table slot of a stream: class (0 DC, 1 AC) times four plus the table's number.
constexpr int kSlots = 8;
using SymbolCounts = std::array<std::array<std::uint64_t, 256>, kSlots>;

// Decodes canonical Huffman codes, in which the codes of one length are consecutive numbers. Codes
// of up to kFastBits bits take one lookup; longer ones are found by comparing with the greatest
// code of each length.
class Decoder {
public:
    // Fills the slots no table is declared for. It must not be asked to decode, which is why
    // JoinJpegStrips first checks the slots the scan uses.
    Decoder() = default;
    explicit Decoder(const HuffmanTable& table) : symbols_(table.symbols) {
        maxCode_.fill(-1);
        int code = 0, index = 0;
        for (int length = 1; length <= 16; ++length) {
            // Added to a code of this length, this gives the index of its symbol. If the first
            // code of a length is 6 and its symbol has index 3, the offset is -3.
            firstIndex_[length] = index - code;
            for (int i = 0; i < table.counts[length]; ++i, ++code, ++index) {
                if (length <= kFastBits) {
                    const int shift = kFastBits - length;
                    // A short code owns every lookup value that begins with it. Code 101 has
                    // length 3, so the shift is 6 and it fills entries 320 to 383.
                    for (int fill = 0; fill < 1 << shift; ++fill)
                        fast_[(code << shift) | fill] = static_cast<std::uint16_t>(length << 8 | table.symbols[index]);
                }
            }
            if (code > 1 << length) Fail("Huffman table with too many codes");
            // A length without codes gets -1, which no code read from the stream can be less than
            // or equal to.
            maxCode_[length] = code - 1 >= 0 && table.counts[length] ? code - 1 : -1;
            code <<= 1;
        }
    }

    // The next symbol of `look`, the next 16 bits of the stream; its code's length goes to `length`.
    [[nodiscard]] std::uint8_t Decode(std::uint32_t look, int& length) const {
        // An entry in use is never 0, because its upper byte holds a length of at least 1.
        if (const std::uint16_t entry = fast_[look >> (16 - kFastBits)]) {
            length = entry >> 8;
            return static_cast<std::uint8_t>(entry);
        }
        // The lookup has ruled out the shorter codes. Lengths are tried in rising order, and the
        // first whose greatest code is not exceeded is the right one.
        for (int n = kFastBits + 1; n <= 16; ++n) {
            const int code = static_cast<int>(look >> (16 - n));
            if (code <= maxCode_[n]) {
                length = n;
                return symbols_[static_cast<std::size_t>(firstIndex_[n] + code)];
            }
        }
        Fail("code not in the Huffman table");
    }

private:
    static constexpr int kFastBits = 9;
    std::array<std::uint16_t, 1 << kFastBits>
        fast_{};  // length << 8 | symbol for codes of up to kFastBits; 0 if longer
    std::array<int, 17> maxCode_{};
    std::array<int, 17> firstIndex_{};
    std::vector<std::uint8_t> symbols_;
};

struct Encoder {
    std::array<std::uint16_t, 256> code{};
    std::array<std::uint8_t, 256> length{};  // 0: symbol has no code
};

// Assigns codes by the same counting as Decoder, so a reader that knows only the counts and the
// symbols arrives at the same codes.
Encoder EncoderFor(const HuffmanTable& table) {
    Encoder e;
    unsigned code = 0;
    std::size_t index = 0;
    for (int length = 1; length <= 16; ++length, code <<= 1) {
        for (int i = 0; i < table.counts[length]; ++i, ++code, ++index) {
            e.code[table.symbols[index]] = static_cast<std::uint16_t>(code);
            e.length[table.symbols[index]] = static_cast<std::uint8_t>(length);
        }
    }
    return e;
}

// The optimal table of code lengths up to 16 for these symbol counts (ITU T.81 Annex K.2), with one code point
// kept free so that no code consists of 1-bits only.
HuffmanTable OptimalTable(const std::array<std::uint64_t, 256>& counts) {
    std::array<std::uint64_t, 257> freq{};
    std::copy(counts.begin(), counts.end(), freq.begin());
    // Symbol 256 is the reserved one. With the least possible count, and `<=` below letting the
    // last index win a tie, it is in the first pair merged. At least one real count must be
    // nonzero, or no code lengths result and the search for the longest has nothing to find.
    freq[256] = 1;
    std::array<int, 257> codeSize{};
    std::array<int, 257> others;
    others.fill(-1);
    for (;;) {
        int c1 = -1, c2 = -1;
        std::uint64_t v = UINT64_MAX;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v) v = freq[i], c1 = i;
        v = UINT64_MAX;
        for (int i = 0; i <= 256; ++i)
            if (freq[i] && freq[i] <= v && i != c1) v = freq[i], c2 = i;
        if (c2 < 0) break;
        freq[c1] += freq[c2];
        freq[c2] = 0;
        // `others` chains the symbols of one subtree. Merging two subtrees puts all their symbols
        // one level deeper, so each code in both chains grows by a bit, and the second chain is
        // hung on the end of the first.
        for (++codeSize[c1]; others[c1] >= 0; ++codeSize[c1]) c1 = others[c1];
        others[c1] = c2;
        for (++codeSize[c2]; others[c2] >= 0; ++codeSize[c2]) c2 = others[c2];
    }
    std::array<int, 33> bits{};
    for (int i = 0; i <= 256; ++i)
        if (codeSize[i]) ++bits[std::min(codeSize[i], 32)];
    // Shortens codes over 16 bits, two at a time. One of the pair takes over their common prefix,
    // one bit shorter; the other joins a code of length j, which is split into two of length j +
    // 1. With two codes of length 17 and j = 15, length 16 gains three codes and length 15 loses
    // one. The number of codes and the code space used stay the same.
    for (int i = 32; i > 16; --i) {
        while (bits[i] > 0) {
            int j = i - 2;
            while (bits[j] == 0) --j;
            bits[i] -= 2;
            bits[i - 1]++;
            bits[j + 1] += 2;
            bits[j]--;
        }
    }
    // The code of all 1-bits is the last one of the greatest length. Taking it out of the counts
    // matches the symbol list below, which leaves out symbol 256. A single used symbol shows it:
    // it and the reserved one both get length 1, one is removed, and the symbol keeps code 0.
    int longest = 16;
    while (bits[longest] == 0) --longest;
    bits[longest]--;  // the free code point
    HuffmanTable table;
    for (int i = 1; i <= 16; ++i) table.counts[i] = static_cast<std::uint8_t>(bits[i]);
    // Symbols are ordered by their length before the shortening, so the more frequent ones still
    // come first and get the shorter codes; the actual lengths follow from the counts.
    for (int length = 1; length <= 32; ++length)
        for (int s = 0; s < 256; ++s)
            if (codeSize[s] == length) table.symbols.push_back(static_cast<std::uint8_t>(s));
    return table;
}

// Reads an entropy-coded segment bit by bit, dropping the zero byte stuffed after each 0xFF.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : at_(data.data()), end_(data.data() + data.size()) {}

    // Near the end of the segment, the 16 bits may reach past the last code; Fill supplies zeros
    // for them.
    [[nodiscard]] std::uint32_t Peek16() {
        if (count_ < 16) Fill();
        return static_cast<std::uint32_t>(bits_ >> 48);
    }
    void Skip(int n) {
        bits_ <<= n;
        count_ -= n;
    }
    [[nodiscard]] std::uint32_t Take(int n) {
        // Without this return the shift below would be by 64 bits, which is undefined.
        if (n == 0) return 0;
        if (count_ < n) Fill();
        const auto v = static_cast<std::uint32_t>(bits_ >> (64 - n));
        Skip(n);
        return v;
    }
    // True when less than a byte of the segment is left and nothing was read past its end.
    [[nodiscard]] bool AtEnd() const { return at_ == end_ && count_ >= 8 * pastEnd_ && count_ - 8 * pastEnd_ < 8; }

private:
    void Fill() {
        while (count_ <= 56) {
            std::uint64_t byte = 0;
            if (at_ < end_) {
                byte = *at_++;
                if (byte == 0xFF) {
                    // In entropy-coded data a 0xFF byte is followed by a stuffed zero; anything
                    // else would be a marker, and a strip must not contain one here.
                    if (at_ == end_ || *at_ != 0) Fail("marker inside a strip's data");
                    ++at_;
                }
            } else {
                // Counted so that AtEnd can tell the zeros added here from real bits. With 3 real
                // bits and 7 added bytes in the buffer, count_ is 59, and 59 - 56 leaves 3 bits of
                // padding.
                ++pastEnd_;
            }
            bits_ |= byte << (56 - count_);
            count_ += 8;
        }
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    std::uint64_t bits_ = 0;  // from the most significant bit
    int count_ = 0;
    int pastEnd_ = 0;
};

// Writes an entropy-coded segment, stuffing a zero byte after each 0xFF.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    // `value` must have no bits above the lowest n, or they would alter bits already waiting in
    // the buffer. Fewer than 8 bits wait between calls.
    void Put(std::uint32_t value, int n) {
        bits_ = bits_ << n | value;
        count_ += n;
        while (count_ >= 8) {
            count_ -= 8;
            const auto byte = static_cast<std::uint8_t>(bits_ >> count_);
            out_.push_back(byte);
            if (byte == 0xFF) out_.push_back(0);
        }
    }
    // Pads the last byte with 1-bits.
    void Finish() {
        // With 3 bits waiting, this puts five 1-bits. The padded byte goes through Put, so it gets
        // its stuffed zero if it becomes 0xFF.
        if (count_) Put((1u << (8 - count_)) - 1, 8 - count_);
    }

private:
    Bytes& out_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

// What one MCU of the scan holds: each block's DC and AC table slots, in the order the blocks are coded.
struct BlockTables {
    int dc, ac;
};

// A strip's stream taken apart.
struct Strip {
    std::vector<Segment> header;  // after SOI, up to and including SOS
    std::size_t sof = 0;          // index into header
    // A view into the parsed stream, which must outlive the strip; it lies between the SOS segment
    // and the end marker.
    std::span<const std::uint8_t> data;
    int width = 0, height = 0;
};

Strip Parse(const Bytes& b) {
    Strip s;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) Fail("no start of image");
    std::size_t at = 2;
    bool frame = false;
    for (;;) {
        while (at < b.size() && b[at] == 0xFF && at + 1 < b.size() && b[at + 1] == 0xFF) ++at;
        if (at + 4 > b.size() || b[at] != 0xFF) Fail("header cut short");
        const std::uint8_t marker = b[at + 1];
        const std::size_t end = at + 2 + Be16(b, at + 2);
        if (end > b.size() || Be16(b, at + 2) < 2) Fail("header cut short");
        // Besides the frame, Huffman and scan segments, only quantization tables, comments and
        // application segments may occur. A restart interval is refused because the joined stream
        // sets its own, and other frame types because Walk reads only baseline data.
        const bool known = marker == kSof0 || marker == kDht || marker == kSos || marker == 0xDB || marker == 0xFE ||
                           (marker >= 0xE0 && marker <= 0xEF);
        if (!known) Fail("not a baseline stream without restarts");
        if (marker == kSof0) {
            if (end - at < 10 || b[at + 4] != 8) Fail("not an 8-bit frame");
            s.sof = s.header.size();
            s.height = static_cast<int>(Be16(b, at + 5));
            s.width = static_cast<int>(Be16(b, at + 7));
            frame = true;
        }
        s.header.push_back({marker, at, end});
        // The length field counts itself but not the marker, so `end` is where the next marker
        // begins. After SOS comes the coded data, which has no length and ends with the stream's
        // last two bytes.
        at = end;
        if (marker == kSos) break;
    }
    if (!frame) Fail("no frame header");
    if (b.size() < at + 2 || b[b.size() - 2] != 0xFF || b[b.size() - 1] != kEoi) Fail("no end of image");
    s.data = std::span<const std::uint8_t>(b).subspan(at, b.size() - 2 - at);
    return s;
}

// The scan's layout: which tables each block of an MCU takes, and the MCU's size in pixels.
struct Scan {
    std::vector<BlockTables> blocks;
    int mcuWidth = 8, mcuHeight = 8;
};

Scan ScanOf(const Bytes& b, const Strip& s) {
    const Segment& sof = s.header[s.sof];
    const Segment& sos = s.header.back();
    const unsigned components = b[sof.begin + 9];
    // Ten bytes precede the components, and each takes three: id, sampling factors and
    // quantization table. The exact length makes the reads below stay within the segment.
    if (components == 0 || sof.end - sof.begin != 10 + 3 * components) Fail("bad frame header");
    const unsigned inScan = b[sos.begin + 4];
    if (inScan != components || sos.end - sos.begin != 2 + 6 + 2 * inScan) Fail("not one interleaved scan");
    const std::size_t tail = sos.begin + 5 + 2 * inScan;
    // A sequential scan covers coefficients 0 to 63 in one go, without successive approximation.
    if (b[tail] != 0 || b[tail + 1] != 63 || b[tail + 2] != 0) Fail("not a sequential scan");
    int hMax = 1, vMax = 1;
    for (unsigned c = 0; c < components; ++c) {
        const int hv = b[sof.begin + 11 + 3 * c];
        hMax = std::max(hMax, hv >> 4);
        vMax = std::max(vMax, hv & 15);
    }
    Scan scan;
    // A scan of one component is not interleaved: its MCU is a single 8 x 8 block whatever its
    // sampling factors say.
    if (components > 1) {
        scan.mcuWidth = 8 * hMax;
        scan.mcuHeight = 8 * vMax;
    }
    for (unsigned i = 0; i < inScan; ++i) {
        const std::uint8_t id = b[sos.begin + 5 + 2 * i];
        const std::uint8_t tables = b[sos.begin + 6 + 2 * i];
        if ((tables >> 4) > 3 || (tables & 15) > 3) Fail("bad table number");
        unsigned c = 0;
        while (c < components && b[sof.begin + 10 + 3 * c] != id) ++c;
        if (c == components) Fail("scan names an unknown component");
        const int hv = b[sof.begin + 11 + 3 * c];
        // With factors 2x2, 1x1 and 1x1, the MCU is 16 x 16 pixels and has 4 + 1 + 1 = 6 blocks.
        const int blocks = components > 1 ? (hv >> 4) * (hv & 15) : 1;
        if (blocks == 0) Fail("bad sampling factors");
        for (int k = 0; k < blocks; ++k) scan.blocks.push_back({tables >> 4, 4 + (tables & 15)});
    }
    return scan;
}

// The tables declared by the header's DHT segments, by slot.
std::array<std::optional<HuffmanTable>, kSlots> tablesOf(const Bytes& b, const Strip& s) {
    std::array<std::optional<HuffmanTable>, kSlots> tables;
    for (const Segment& seg : s.header) {
        if (seg.marker != kDht) continue;
        std::size_t at = seg.begin + 4;
        // One segment may declare several tables: a byte for class and number, 16 counts, then as
        // many symbols as the counts add up to.
        while (at < seg.end) {
            if (at + 17 > seg.end || (b[at] >> 4) > 1 || (b[at] & 15) > 3) Fail("bad Huffman table");
            HuffmanTable t;
            std::size_t total = 0;
            for (int i = 1; i <= 16; ++i) total += t.counts[i] = b[at + i];
            if (at + 17 + total > seg.end) Fail("bad Huffman table");
            t.symbols.assign(b.begin() + static_cast<std::ptrdiff_t>(at + 17),
                             b.begin() + static_cast<std::ptrdiff_t>(at + 17 + total));
            tables[(b[at] >> 4) * 4 + (b[at] & 15)] = std::move(t);
            at += 17 + total;
        }
    }
    return tables;
}

// Walks `mcus` MCUs of a segment, calling symbol(slot, symbol) for each Huffman-coded symbol and extra(bits, n)
// for the bits that follow it.
template <class OnSymbol, class OnExtra>
void Walk(BitReader& in, const Scan& scan, const std::array<Decoder, kSlots>& decoders, long long mcus,
          OnSymbol&& symbol, OnExtra&& extra) {
    for (long long m = 0; m < mcus; ++m) {
        for (const BlockTables& block : scan.blocks) {
            int length = 0;
            const std::uint8_t dc = decoders[block.dc].Decode(in.Peek16(), length);
            in.Skip(length);
            // The DC symbol is the number of bits that follow, and this keeps it within what Take
            // is given elsewhere too.
            if (dc > 15) Fail("bad DC symbol");
            symbol(block.dc, dc);
            extra(in.Take(dc), dc);
            // k is the next coefficient to be coded. From k = 1, symbol 0x23 skips 2 zeros, takes
            // 3 bits for coefficient 3 and leaves k at 4.
            for (int k = 1; k < 64;) {
                const std::uint8_t rs = decoders[block.ac].Decode(in.Peek16(), length);
                in.Skip(length);
                symbol(block.ac, rs);
                const int run = rs >> 4, size = rs & 15;
                if (size == 0) {
                    if (run != 15) break;  // end of block
                    // Run 15 with size 0 stands for 16 zeros and has no extra bits.
                    k += 16;
                    continue;
                }
                k += run;
                if (k > 63) Fail("coefficients past the end of a block");
                extra(in.Take(size), size);
                ++k;
            }
        }
    }
    // Catches a strip with more or less data than its height and width call for.
    if (!in.AtEnd()) Fail("strip's data does not end with its last MCU");
}

// Appends a marker segment: the marker, the length and the parameters.
void AppendSegment(Bytes& out, std::uint8_t marker, const Bytes& payload) {
    const std::size_t length = payload.size() + 2;
    const std::uint8_t head[] = {0xFF, marker, static_cast<std::uint8_t>(length >> 8),
                                 static_cast<std::uint8_t>(length)};
    out.insert(out.end(), std::begin(head), std::end(head));
    out.insert(out.end(), payload.begin(), payload.end());
}

}  // namespace

Bytes JoinJpegStrips(const std::vector<Bytes>& strips, int height) {
    if (strips.empty()) Fail("no strips");
    const Bytes& first = strips.front();
    const Strip head = Parse(first);
    const Scan scan = ScanOf(first, head);
    // The first strip's tables serve to decode all strips, which the header comparison below makes
    // valid.
    const auto declared = tablesOf(first, head);
    std::array<Decoder, kSlots> decoders;
    for (const BlockTables& block : scan.blocks) {
        if (!declared[block.dc] || !declared[block.ac]) Fail("scan uses a table that is not declared");
    }
    for (int slot = 0; slot < kSlots; ++slot)
        if (declared[slot]) decoders[slot] = Decoder(*declared[slot]);

    const long long mcusPerRow = (head.width + scan.mcuWidth - 1) / scan.mcuWidth;
    const int stripHeight = head.height;
    if (head.width == 0 || stripHeight == 0) Fail("empty strip");
    // A restart marker can stand only between whole MCUs, so a strip that others follow must fill
    // its last MCU row.
    if (strips.size() > 1 && stripHeight % scan.mcuHeight != 0) Fail("strip not a whole number of MCU rows");
    // The MCUs in a full strip: width 1920 with MCUs of 16 x 16 gives 120 a row, and a height of
    // 64 makes 4 rows, so 480. The restart interval field has 16 bits, hence the limit.
    const long long interval = mcusPerRow * (stripHeight / scan.mcuHeight);
    if (strips.size() > 1 && interval > 0xFFFF) Fail("strips too large for a restart interval");

    // Every strip must have the first one's header, apart from its height.
    std::vector<Strip> parsed(strips.size());
    long long total = 0;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        parsed[i] = i == 0 ? head : Parse(strips[i]);
        const Strip& s = parsed[i];
        if (s.header.size() != head.header.size() || s.width != head.width) Fail("strips of different kinds");
        for (std::size_t k = 0; k < s.header.size(); ++k) {
            const Segment& a = head.header[k];
            const Segment& b = s.header[k];
            Bytes x(first.begin() + static_cast<std::ptrdiff_t>(a.begin),
                    first.begin() + static_cast<std::ptrdiff_t>(a.end));
            Bytes y(strips[i].begin() + static_cast<std::ptrdiff_t>(b.begin),
                    strips[i].begin() + static_cast<std::ptrdiff_t>(b.end));
            // Bytes 5 and 6 of the frame segment are the height, the one difference allowed. All
            // else must match, quantization tables included, since only the first strip's header
            // is kept.
            if (k == head.sof) x[5] = y[5] = x[6] = y[6] = 0;
            if (x != y) Fail("strips of different kinds");
        }
        // Only the last strip may be shorter, because the decoder expects a marker after each full
        // interval.
        if (s.height <= 0 || (i + 1 < strips.size() && s.height != stripHeight) || s.height > stripHeight)
            Fail("strips of different heights");
        total += s.height;
    }
    if (total != height) Fail("strips do not make up the picture's height");

    // Rounds up for a last strip that ends inside an MCU row: 20 lines with MCUs 16 high are 2
    // rows.
    const auto mcusOf = [&](const Strip& s) { return mcusPerRow * ((s.height + scan.mcuHeight - 1) / scan.mcuHeight); };
    const int count = static_cast<int>(strips.size());

    // Symbols of every strip, counted on several threads and added up.
    std::vector<SymbolCounts> counts(strips.size());
    if (!RunParallel(count, [&](int i) {
            SymbolCounts& c = counts[i];
            for (auto& slot : c) slot.fill(0);
            BitReader in(parsed[i].data);
            Walk(
                in, scan, decoders, mcusOf(parsed[i]), [&](int slot, std::uint8_t s) { ++c[slot][s]; },
                [](std::uint32_t, int) {});
        }))
        Fail("a strip's data could not be read");
    std::array<std::optional<HuffmanTable>, kSlots> fitted;
    std::array<Encoder, kSlots> encoders;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!declared[slot]) continue;
        std::array<std::uint64_t, 256> sum{};
        for (const SymbolCounts& c : counts)
            for (int s = 0; s < 256; ++s) sum[s] += c[slot][s];
        // A declared table that no block uses is kept as it is. OptimalTable needs a nonzero
        // count, and the header below writes a table for each one declared.
        fitted[slot] = std::any_of(sum.begin(), sum.end(), [](std::uint64_t n) { return n != 0; }) ? OptimalTable(sum)
                                                                                                   : *declared[slot];
        encoders[slot] = EncoderFor(*fitted[slot]);
    }

    // Every strip recoded with the fitted tables.
    std::vector<Bytes> coded(strips.size());
    if (!RunParallel(count, [&](int i) {
            coded[i].reserve(parsed[i].data.size());
            BitReader in(parsed[i].data);
            BitWriter out(coded[i]);
            Walk(
                in, scan, decoders, mcusOf(parsed[i]),
                [&](int slot, std::uint8_t s) { out.Put(encoders[slot].code[s], encoders[slot].length[s]); },
                [&](std::uint32_t bits, int n) { out.Put(bits, n); });
            out.Finish();
        }))
        Fail("a strip's data could not be recoded");

    // The first strip's header with the whole height, the fitted tables and the restart interval.
    std::size_t size = static_cast<std::size_t>(head.data.data() - first.data()) + 4 + 6;
    for (const Bytes& c : coded) size += c.size() + 2;
    Bytes out;
    out.reserve(size);
    out.push_back(0xFF);
    out.push_back(0xD8);
    for (const Segment& seg : head.header) {
        if (seg.marker == kDht) {
            Bytes payload;
            // Rebuilds the segment with the same tables in the same order. The step to the next
            // one uses the counts in the first strip, as the fitted table may have fewer symbols.
            for (std::size_t at = seg.begin + 4; at < seg.end;) {
                const std::uint8_t classAndId = first[at];
                const HuffmanTable& t = *fitted[(classAndId >> 4) * 4 + (classAndId & 15)];
                payload.push_back(classAndId);
                payload.insert(payload.end(), t.counts.begin() + 1, t.counts.end());
                payload.insert(payload.end(), t.symbols.begin(), t.symbols.end());
                std::size_t n = 0;
                for (int i = 1; i <= 16; ++i) n += first[at + i];
                at += 17 + n;
            }
            AppendSegment(out, kDht, payload);
            continue;
        }
        // The restart interval has to be known before the scan begins. A single strip needs none.
        if (seg.marker == kSos && strips.size() > 1) {
            AppendSegment(out, kDri,
                          {static_cast<std::uint8_t>(interval >> 8), static_cast<std::uint8_t>(interval & 0xFF)});
        }
        const std::size_t at = out.size();
        out.insert(out.end(), first.begin() + static_cast<std::ptrdiff_t>(seg.begin),
                   first.begin() + static_cast<std::ptrdiff_t>(seg.end));
        if (seg.marker == kSof0) {
            out[at + 5] = static_cast<std::uint8_t>(height >> 8);
            out[at + 6] = static_cast<std::uint8_t>(height);
        }
    }
    for (std::size_t i = 0; i < coded.size(); ++i) {
        if (i > 0) {
            out.push_back(0xFF);
            // Restart markers are numbered 0 to 7 in rotation, so the ninth is number 0 again.
            // Each one resets the DC prediction, which every strip, encoded as its own picture,
            // also started from zero; its DC differences therefore stay right.
            out.push_back(static_cast<std::uint8_t>(kRst0 + (i - 1) % 8));
        }
        out.insert(out.end(), coded[i].begin(), coded[i].end());
    }
    out.push_back(0xFF);
    out.push_back(kEoi);
    return out;
}

}  // namespace vistrel::imaging
