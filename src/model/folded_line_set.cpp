#include "model/folded_line_set.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "text/case_fold.h"

namespace nanakamado {
namespace {

constexpr std::size_t kMinCapacity = 16;
constexpr std::size_t kMaxUnits = std::numeric_limits<std::uint32_t>::max();

// At most three slots in four hold a line, which keeps linear probes short.
std::size_t CapacityFor(std::size_t lines) {
    std::size_t capacity = kMinCapacity;
    while (capacity / 4 * 3 < lines) capacity *= 2;
    return capacity;
}

// Four units at a time through a multiply-xorshift step, which loses nothing of the state, then a
// full 64-bit finish so that the low bits, which pick the slot, depend on every unit.
std::uint32_t HashUnits(std::u16string_view units) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = (static_cast<std::uint64_t>(units.size()) + 1) * kOdd;
    const char16_t* p = units.data();
    std::size_t n = units.size();
    for (; n >= 4; p += 4, n -= 4) {
        std::uint64_t block;
        std::memcpy(&block, p, sizeof block);
        h = (h ^ block) * kOdd;
        h ^= h >> 29;
    }
    if (n != 0) {
        std::uint64_t block = 0;
        std::memcpy(&block, p, n * sizeof(char16_t));
        h = (h ^ block) * kOdd;
        h ^= h >> 29;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB93FE53EC5CDULL;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h) | 0x8000'0000U;
}

}  // namespace

FoldedLineSet::FoldedLineSet(FoldedLineSet&& other) noexcept
    : slots_(std::exchange(other.slots_, {})),
      text_(std::exchange(other.text_, {})),
      used_(std::exchange(other.used_, 0)),
      live_(std::exchange(other.live_, 0)) {}

FoldedLineSet& FoldedLineSet::operator=(FoldedLineSet&& other) noexcept {
    if (this != &other) {
        slots_ = std::exchange(other.slots_, {});
        text_ = std::exchange(other.text_, {});
        used_ = std::exchange(other.used_, 0);
        live_ = std::exchange(other.live_, 0);
    }
    return *this;
}

void FoldedLineSet::Reserve(std::size_t lines, std::size_t units) {
    ReserveText(units + kHeaderUnits * lines);
    const std::size_t capacity = CapacityFor(std::max(lines, used_));
    if (capacity > slots_.size()) Rehash(capacity);
}

void FoldedLineSet::ReserveText(std::size_t units) {
    if (units > text_.capacity()) text_.reserve(std::min(units, kMaxUnits));
}

void FoldedLineSet::Clear() {
    slots_ = {};
    text_ = {};
    scratch_ = {};
    used_ = 0;
    live_ = 0;
}

std::uint32_t FoldedLineSet::Field(std::size_t at) const {
    std::uint32_t value;
    std::memcpy(&value, text_.data() + at, sizeof value);
    return value;
}

void FoldedLineSet::SetField(std::size_t at, std::uint32_t value) {
    std::memcpy(text_.data() + at, &value, sizeof value);
}

// The slot holding folded, or the empty slot that ends its probe. The table is never full.
std::size_t FoldedLineSet::Find(std::u16string_view folded, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.hash == 0) return i;
        if (slot.hash == hash && Field(slot.entry + kLengthField) == folded.size() &&
            (folded.empty() || std::memcmp(text_.data() + slot.entry + kHeaderUnits, folded.data(),
                                           folded.size() * sizeof(char16_t)) == 0)) {
            return i;
        }
    }
}

void FoldedLineSet::Add(std::u16string_view line) {
    const std::u16string_view folded = FoldCaseView(line, scratch_);
    Insert(folded, HashUnits(folded));
}

// Lines are folded and hashed a few ahead of the one added, and the slot each starts from is
// fetched meanwhile: the table is larger than the caches, and this hides most of the wait.
void FoldedLineSet::AddAll(std::size_t count, const void* lines, LineAt lineAt) {
    // Room for the text of every line costs address space only. Slots are not reserved: a word
    // list often holds each word many times, and every slot of the table is written when it is
    // made, so a table for every line would cost more than growing.
    std::size_t units = text_.size() + kHeaderUnits * count;
    for (std::size_t i = 0; i < count; ++i) units += lineAt(lines, i).size();
    ReserveText(units);
    if (slots_.empty()) Rehash(CapacityFor(0));

    constexpr std::size_t kAhead = 8;
    struct Prepared {
        std::u16string storage;  // the folded line, when folding changes it
        std::u16string_view folded;
        std::uint32_t hash = 0;
    };
    std::array<Prepared, kAhead> ahead;
    const auto prepare = [&](std::size_t i) {
        Prepared& next = ahead[i % kAhead];
        next.folded = FoldCaseView(lineAt(lines, i), next.storage);
        next.hash = HashUnits(next.folded);
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&slots_[next.hash & (slots_.size() - 1)]);
#endif
    };
    for (std::size_t i = 0; i < std::min(kAhead, count); ++i) prepare(i);
    for (std::size_t i = 0; i < count; ++i) {
        const Prepared& line = ahead[i % kAhead];
        Insert(line.folded, line.hash);
        if (i + kAhead < count) prepare(i + kAhead);  // takes the place just used
    }
}

void FoldedLineSet::Insert(std::u16string_view folded, std::uint32_t hash) {
    if (!slots_.empty()) {
        const Slot& slot = slots_[Find(folded, hash)];
        if (slot.hash != 0) {
            const std::uint32_t count = Field(slot.entry + kCountField);
            SetField(slot.entry + kCountField, count + 1);
            if (count == 0) ++live_;
            return;
        }
    }
    if (kHeaderUnits + folded.size() > kMaxUnits - text_.size()) {
        throw std::length_error("FoldedLineSet: lines too long");
    }
    if ((used_ + 1) > slots_.size() / 4 * 3) {
        // Lines no longer counted go at this rehash; when they were many, the table keeps its size
        // and still has a quarter of it free, so rehashing stays rare either way.
        Rehash((live_ + 1) * 2 > slots_.size() ? std::max(kMinCapacity, slots_.size() * 2) : slots_.size());
    }
    slots_[Find(folded, hash)] = Slot{hash, static_cast<std::uint32_t>(text_.size())};
    AppendEntry(1, folded);
    ++used_;
    ++live_;
}

void FoldedLineSet::AppendEntry(std::uint32_t count, std::u16string_view folded) {
    const std::size_t at = text_.size();
    text_.resize(at + kHeaderUnits);
    SetField(at + kCountField, count);
    SetField(at + kLengthField, static_cast<std::uint32_t>(folded.size()));
    text_.append(folded);
}

void FoldedLineSet::Remove(std::u16string_view line) {
    if (live_ == 0) return;
    const std::u16string_view folded = FoldCaseView(line, scratch_);
    const Slot& slot = slots_[Find(folded, HashUnits(folded))];
    if (slot.hash == 0) return;
    const std::uint32_t count = Field(slot.entry + kCountField);
    if (count == 0) return;  // not counted any more
    SetField(slot.entry + kCountField, count - 1);
    if (count == 1) --live_;
}

bool FoldedLineSet::Contains(std::u16string_view line) const {
    if (live_ == 0) return false;
    std::u16string scratch;  // in use only for lines with letters that fold; short ones fit inside
    const std::u16string_view folded = FoldCaseView(line, scratch);
    const Slot& slot = slots_[Find(folded, HashUnits(folded))];
    return slot.hash != 0 && Field(slot.entry + kCountField) != 0;
}

// Moves the counted lines into a table of `capacity` slots, and their entries into a fresh
// buffer when lines no longer counted are dropped.
void FoldedLineSet::Rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    std::u16string oldText;
    const bool repack = used_ != live_;
    if (repack) {
        oldText.swap(text_);
        text_.reserve(oldText.capacity());
    }
    const std::u16string& from = repack ? oldText : text_;
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.hash == 0) continue;
        std::uint32_t count;
        std::memcpy(&count, from.data() + slot.entry + kCountField, sizeof count);
        if (count == 0) continue;
        std::size_t i = slot.hash & mask;
        while (slots_[i].hash != 0) i = (i + 1) & mask;
        slots_[i] = slot;
        if (repack) {
            std::uint32_t length;
            std::memcpy(&length, from.data() + slot.entry + kLengthField, sizeof length);
            slots_[i].entry = static_cast<std::uint32_t>(text_.size());
            text_.append(from, slot.entry, kHeaderUnits + length);
        }
    }
    used_ = live_;
}

}  // namespace nanakamado
