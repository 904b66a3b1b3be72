// A multiset of lines compared with letter case ignored: the O(1) "does the pane hold this
// line?" of generation's novelty test.
//
// Built for lists of a few hundred thousand words: each distinct line's folded text lives once in
// one shared buffer, with its count, and an open-addressing table of eight-byte slots (linear
// probing, a stored hash per slot) points into it. Adding or looking up a line allocates nothing
// unless the line has letters that fold, and fresh memory, slow to touch, is kept to a minimum.
// A line removed as often as it was added keeps its slot and text, counted as absent, until the
// table next grows or is cleared; growing drops such lines and repacks the text.
//
// Contains() keeps no state, so a set that is not being changed may be read from several threads.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace nanakamado {

// A list of lines: strings or views of them.
template <typename Lines>
concept LineRange = std::ranges::input_range<const Lines&> &&
    std::convertible_to<std::ranges::range_reference_t<const Lines&>, std::u16string_view>;

class FoldedLineSet {
public:
    FoldedLineSet() = default;
    template <LineRange Lines>
    explicit FoldedLineSet(const Lines& lines) {
        AddAll(lines);
    }

    FoldedLineSet(const FoldedLineSet&) = default;
    FoldedLineSet& operator=(const FoldedLineSet&) = default;
    FoldedLineSet(FoldedLineSet&& other) noexcept;
    FoldedLineSet& operator=(FoldedLineSet&& other) noexcept;

    // Room for `lines` distinct lines of `units` UTF-16 units in all without growing; untouched
    // room costs address space only.
    void Reserve(std::size_t lines, std::size_t units = 0);

    void Add(std::u16string_view line);
    // Add for each line. From a list held in memory, the slots of the next few lines are fetched
    // while one is added, so that building the set of a long word list waits less on memory.
    template <LineRange Lines>
    void AddAll(const Lines& lines) {
        if constexpr (std::ranges::random_access_range<const Lines&> && std::ranges::sized_range<const Lines&>) {
            AddAll(std::ranges::size(lines), &lines, [](const void* from, std::size_t i) {
                return std::u16string_view(std::ranges::begin(*static_cast<const Lines*>(from))[i]);
            });
        } else {
            for (std::u16string_view line : lines) Add(line);
        }
    }
    void Remove(std::u16string_view line);  // one occurrence; nothing when absent
    bool Contains(std::u16string_view line) const;
    void Clear();  // frees the memory too
    std::size_t DistinctSize() const { return live_; }

private:
    // An entry of the text buffer: its count (0: removed as often as added) and its length, each
    // as two units, then the folded line.
    static constexpr std::size_t kCountField = 0;
    static constexpr std::size_t kLengthField = 2;
    static constexpr std::size_t kHeaderUnits = 4;
    struct Slot {
        std::uint32_t hash = 0;  // 0: an empty slot; every stored hash has its top bit set
        std::uint32_t entry = 0;
    };

    using LineAt = std::u16string_view (*)(const void* lines, std::size_t i);
    void AddAll(std::size_t count, const void* lines, LineAt lineAt);
    void Insert(std::u16string_view folded, std::uint32_t hash);
    void AppendEntry(std::uint32_t count, std::u16string_view folded);
    void ReserveText(std::size_t units);
    std::uint32_t Field(std::size_t at) const;
    void SetField(std::size_t at, std::uint32_t value);
    std::size_t Find(std::u16string_view folded, std::uint32_t hash) const;
    void Rehash(std::size_t capacity);

    std::vector<Slot> slots_;  // empty, or a power of two in size
    std::u16string text_;      // the entries of every slot, end to end
    std::size_t used_ = 0;     // slots holding a line, counted or not
    std::size_t live_ = 0;     // slots with a count
    std::u16string scratch_;   // Add's and Remove's folded line
};

}  // namespace nanakamado
