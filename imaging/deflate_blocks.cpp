#include "imaging/deflate_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vistrel::imaging {

namespace {

static_assert(std::endian::native == std::endian::little, "the bit reader loads little-endian words");

constexpr int kMaxCodeLength = 15;

// Reads a stream least significant bit first, through a 64-bit buffer. Past the end it reads zeros and reports the
// overrun.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : data_(data) {}

    // The next 56 bits at least.
    [[nodiscard]] std::uint64_t Peek() {
        if (count_ < 56) Refill();
        return bits_;
    }
    // At most the bits the last Peek() showed.
    void Skip(unsigned bits) {
        bits_ >>= bits;
        count_ -= bits;
    }
    unsigned Read(unsigned bits) {
        const auto value = static_cast<unsigned>(Peek() & ((std::uint64_t{1} << bits) - 1));
        Skip(bits);
        return value;
    }
    void SkipBytes(std::size_t bytes) { MoveTo(Position() + bytes * 8); }
    void AlignToByte() { Skip(count_ & 7); }

    [[nodiscard]] std::size_t Position() const { return next_ * 8 - count_; }
    [[nodiscard]] bool Overrun() const { return Position() > data_.size() * 8; }

private:
    void Refill() {
        if (next_ + 8 <= data_.size()) {
            std::uint64_t word;
            std::memcpy(&word, data_.data() + next_, 8);
            bits_ |= word << count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
        } else {
            for (; count_ <= 56; count_ += 8, ++next_) {
                if (next_ < data_.size()) bits_ |= std::uint64_t{data_[next_]} << count_;
            }
        }
    }
    void MoveTo(std::size_t position) {
        next_ = position / 8;
        bits_ = 0;
        count_ = 0;
        Refill();
        Skip(static_cast<unsigned>(position % 8));
    }

    std::span<const std::uint8_t> data_;
    std::size_t next_ = 0;  // the next byte to load
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;  // bits in the buffer
};

// A canonical Huffman code. Decoding a symbol also passes over the extra bits that follow it in the stream. Codes up
// to `FastBits` long are decoded by one table lookup; the table is built for every block, so it stays small.
template <int FastBits>
class HuffmanCode {
public:
    // `lengths` per symbol (0: unused); `extraBits` per symbol, or empty for none. False for a code zlib refuses: an
    // over-subscribed one, or an incomplete one other than a lone code of length 1 (unless `lone` is false). A code
    // without any symbol is accepted; no bits decode in it.
    bool Build(std::span<const std::uint8_t> lengths, std::span<const std::uint8_t> extraBits, bool lone = true) {
        counts_.fill(0);
        for (const std::uint8_t length : lengths) ++counts_[length];
        counts_[0] = 0;
        int left = 1, used = 0;
        for (int length = 1; length <= kMaxCodeLength; ++length) {
            left = (left << 1) - counts_[length];
            used += counts_[length];
            if (left < 0) return false;
        }
        if (left > 0 && used > 0 && !(lone && used == 1 && counts_[1] == 1)) return false;
        std::array<int, kMaxCodeLength + 2> offsets{};
        for (int length = 1; length <= kMaxCodeLength; ++length)
            offsets[length + 1] = offsets[length] + counts_[length];
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            extra_[symbol] = extraBits.empty() ? 0 : extraBits[symbol];
            if (lengths[symbol] != 0) sorted_[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        }

        fast_.fill(Entry{});  // a zero length sends a lookup to the bit-by-bit path
        unsigned code = 0;
        int index = 0;
        for (int length = 1; length <= kMaxCodeLength; ++length, code <<= 1) {
            for (int n = 0; n < counts_[length]; ++n, ++code, ++index) {
                if (length > kFastBits) continue;
                const std::uint16_t symbol = sorted_[index];
                const Entry entry{symbol, static_cast<std::uint8_t>(length),
                                  static_cast<std::uint8_t>(length + extra_[symbol])};
                for (unsigned slot = Reversed(code, length); slot < kFastSize; slot += 1u << length) {
                    fast_[slot] = entry;
                }
            }
        }
        return true;
    }

    // The symbol, or -1 for bits that are no code; `extra` gets the value of the symbol's extra bits.
    int Decode(BitReader& in, unsigned& extra) const {
        const std::uint64_t bits = in.Peek();
        const Entry& entry = fast_[bits & (kFastSize - 1)];
        if (entry.codeLength != 0) {
            extra = ExtraValue(bits, entry.codeLength, entry.totalLength);
            in.Skip(entry.totalLength);
            return entry.symbol;
        }
        return DecodeBitByBit(in, bits, extra);
    }
    int Decode(BitReader& in) const {
        unsigned extra = 0;
        return Decode(in, extra);
    }

private:
    static constexpr int kFastBits = FastBits;
    static constexpr unsigned kFastSize = 1u << kFastBits;

    struct Entry {
        std::uint16_t symbol = 0;
        std::uint8_t codeLength = 0;
        std::uint8_t totalLength = 0;  // with the extra bits
    };

    static unsigned ExtraValue(std::uint64_t bits, unsigned codeLength, unsigned totalLength) {
        return static_cast<unsigned>(bits >> codeLength) & ((1u << (totalLength - codeLength)) - 1);
    }

    static unsigned Reversed(unsigned code, int length) {
        unsigned result = 0;
        for (int i = 0; i < length; ++i, code >>= 1) result = result << 1 | (code & 1);
        return result;
    }

    // Codes arrive most significant bit first; codes of each length are consecutive from `first`.
    int DecodeBitByBit(BitReader& in, const std::uint64_t all, unsigned& extra) const {
        std::uint64_t bits = all;
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= kMaxCodeLength; ++length, bits >>= 1) {
            code |= static_cast<int>(bits & 1);
            const int count = counts_[length];
            if (code - first < count) {
                const std::uint16_t symbol = sorted_[index + code - first];
                const auto total = static_cast<unsigned>(length + extra_[symbol]);
                extra = ExtraValue(all, static_cast<unsigned>(length), total);
                in.Skip(total);
                return symbol;
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

    std::array<Entry, kFastSize> fast_{};
    std::array<int, kMaxCodeLength + 1> counts_{};
    std::array<std::uint16_t, 288> sorted_{};
    std::array<std::uint8_t, 288> extra_{};
};

constexpr int kEndOfBlock = 256;
constexpr int kLengthSymbols = 286;  // literals, end of block and the 29 lengths
constexpr int kDistanceSymbols = 30;

constexpr std::array<std::uint8_t, 288> kLengthExtraBits = [] {
    std::array<std::uint8_t, 288> bits{};
    for (int symbol = 265; symbol < 285; ++symbol) bits[symbol] = static_cast<std::uint8_t>((symbol - 261) / 4);
    return bits;
}();
constexpr std::array<std::uint8_t, 32> kDistanceExtraBits = [] {
    std::array<std::uint8_t, 32> bits{};
    for (int symbol = 4; symbol < kDistanceSymbols; ++symbol) bits[symbol] = static_cast<std::uint8_t>(symbol / 2 - 1);
    return bits;
}();

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint16_t, kDistanceSymbols> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

// Passes over the codes of one compressed block up to its end-of-block code. `produced` counts the bytes the stream
// makes, so that a distance reaching back before the stream's start is refused, as zlib refuses it: joined after
// another piece, it would copy that piece's bytes instead.
using LengthCode = HuffmanCode<10>;
using DistanceCode = HuffmanCode<8>;

bool SkipCodes(BitReader& in, const LengthCode& lengths, const DistanceCode& distances, std::size_t& produced) {
    for (;;) {
        unsigned extra = 0;
        const int symbol = lengths.Decode(in, extra);
        if (symbol < 0 || symbol >= kLengthSymbols || in.Overrun()) return false;
        if (symbol < kEndOfBlock) {
            ++produced;
            continue;
        }
        if (symbol == kEndOfBlock) return true;
        const unsigned length = kLengthBase[static_cast<std::size_t>(symbol - kEndOfBlock - 1)] + extra;
        const int distance = distances.Decode(in, extra);
        if (distance < 0 || distance >= kDistanceSymbols || in.Overrun()) return false;
        if (kDistanceBase[static_cast<std::size_t>(distance)] + extra > produced) return false;
        produced += length;
    }
}

bool SkipFixedBlock(BitReader& in, std::size_t& produced) {
    static const auto codes = [] {
        std::array<std::uint8_t, 288> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, std::uint8_t{8});
        std::fill(lengths.begin() + 144, lengths.begin() + 256, std::uint8_t{9});
        std::fill(lengths.begin() + 256, lengths.begin() + 280, std::uint8_t{7});
        std::fill(lengths.begin() + 280, lengths.end(), std::uint8_t{8});
        std::array<std::uint8_t, 32> distanceLengths{};
        distanceLengths.fill(5);
        struct {
            LengthCode length;
            DistanceCode distance;
            bool built;
        } fixed{};
        fixed.built =
            fixed.length.Build(lengths, kLengthExtraBits) && fixed.distance.Build(distanceLengths, kDistanceExtraBits);
        return fixed;
    }();
    return codes.built && SkipCodes(in, codes.length, codes.distance, produced);
}

bool SkipDynamicBlock(BitReader& in, std::size_t& produced) {
    const int lengthCount = static_cast<int>(in.Read(5)) + 257;
    const int distanceCount = static_cast<int>(in.Read(5)) + 1;
    const int codeLengthCount = static_cast<int>(in.Read(4)) + 4;
    if (lengthCount > kLengthSymbols || distanceCount > kDistanceSymbols) return false;

    static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> codeLengthLengths{};
    for (int i = 0; i < codeLengthCount; ++i) codeLengthLengths[kOrder[i]] = static_cast<std::uint8_t>(in.Read(3));
    HuffmanCode<7> codeLengthCode;
    if (!codeLengthCode.Build(codeLengthLengths, {}, false)) return false;

    std::array<std::uint8_t, kLengthSymbols + kDistanceSymbols> lengths{};
    const int total = lengthCount + distanceCount;
    for (int n = 0; n < total;) {
        const int symbol = codeLengthCode.Decode(in);
        if (symbol < 0 || in.Overrun()) return false;
        if (symbol < 16) {
            lengths[n++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        int repeat = 0;
        if (symbol == 16) {
            if (n == 0) return false;
            value = lengths[n - 1];
            repeat = 3 + static_cast<int>(in.Read(2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(in.Read(3));
        } else {
            repeat = 11 + static_cast<int>(in.Read(7));
        }
        if (n + repeat > total) return false;
        for (; repeat > 0; --repeat) lengths[n++] = value;
    }
    if (lengths[kEndOfBlock] == 0) return false;

    LengthCode lengthCode;
    DistanceCode distanceCode;
    const std::span<const std::uint8_t> all(lengths);
    return lengthCode.Build(all.first(lengthCount), std::span(kLengthExtraBits).first(lengthCount)) &&
           distanceCode.Build(all.subspan(lengthCount, distanceCount),
                              std::span(kDistanceExtraBits).first(distanceCount)) &&
           SkipCodes(in, lengthCode, distanceCode, produced);
}

bool SkipStoredBlock(BitReader& in, std::size_t& produced) {
    in.AlignToByte();
    const unsigned length = in.Read(16);
    const unsigned complement = in.Read(16);
    if ((length ^ 0xFFFFu) != complement) return false;
    in.SkipBytes(length);
    produced += length;
    return true;
}

}  // namespace

std::optional<FinalBlock> FindFinalBlock(std::span<const std::uint8_t> stream) {
    BitReader in(stream);
    std::size_t produced = 0;
    for (;;) {
        const std::size_t header = in.Position();
        const bool final = in.Read(1) != 0;
        bool valid = false;
        switch (in.Read(2)) {
            case 0: valid = SkipStoredBlock(in, produced); break;
            case 1: valid = SkipFixedBlock(in, produced); break;
            case 2: valid = SkipDynamicBlock(in, produced); break;
            default: break;
        }
        if (!valid || in.Overrun()) return std::nullopt;
        if (final) {
            if ((in.Position() + 7) / 8 != stream.size()) return std::nullopt;
            return FinalBlock{header, in.Position()};
        }
    }
}

bool AppendOpened(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& out) {
    const std::optional<FinalBlock> block = FindFinalBlock(stream);
    if (!block) return false;
    const std::size_t start = out.size();
    out.insert(out.end(), stream.begin(), stream.end());
    std::uint8_t* const opened = out.data() + start;
    opened[block->headerBit / 8] &= static_cast<std::uint8_t>(~(1u << (block->headerBit % 8)));
    // The empty stored block: a clear final flag and type 00, zero bits up to the byte boundary, then LEN 0, NLEN.
    const std::size_t end = block->endBit;
    if (end % 8 != 0) opened[end / 8] &= static_cast<std::uint8_t>((1u << (end % 8)) - 1);
    out.resize(start + (end + 3 + 7) / 8, 0);
    out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}

}  // namespace vistrel::imaging
