/*
 * Builds the rows that stand for found names and turns rows and figures into output lines. Add
 * works out a name's columns at once and, when an order is asked for, its collation key and its
 * place in a sorted set of row indices. TakeRows then moves the rows out along that set, and
 * NameLines writes them with the columns that ColumnsOf picked. The table keeps a reference to the
 * options and the scorer's pointer, so both must outlive its last Add and TakeRows.
 */
#include "cli/name_rows.h"

#include <algorithm>

#include "model/fixed_log.h"
#include "text/codepage.h"
#include "text/collation.h"
#include "text/edit_distance.h"
#include "text/romaji.h"
#include "text/word_symbols.h"

namespace nanakamado::cli {
namespace {

// Without opening a converter for each piece: the rows' output comes after the time limit.
std::u16string Wide(std::string_view utf8) {
    std::u16string wide;
    DecodeUtf8Into(utf8, wide);
    return wide;
}

}  // namespace

std::string FixedDecimal(std::int64_t value) {
    const bool negative = value < 0;
    // Negating as unsigned gives the right magnitude even for the lowest 64-bit value, whose
    // signed negation would overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Ten-thousandths, rounded: magnitude × 10^4 stays far below 2^64 for any score.
    const std::uint64_t units =
        (magnitude * 10'000 + (std::uint64_t{1} << (kFixedFractionBits - 1))) >> kFixedFractionBits;
    std::string fraction = std::to_string(units % 10'000);
    // Restores the zeros that to_string drops: 10005 units split into 1 and "5", which becomes
    // "0005", so the result is 1.0005.
    fraction.insert(0, 4 - fraction.size(), '0');
    // A negative value that rounds to no units is written 0.0000, without a minus sign.
    return (negative && units != 0 ? "-" : "") + std::to_string(units / 10'000) + "." + fraction;
}

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

NameTable::NameTable(const CliOptions& options, const WalkModel* scorer)
    : options_(options),
      scorer_(scorer),
      scored_(options.score || options.nameOrder == NameOrder::Score),
      order_(Before{this}) {
    if (options.like) likeSymbols_ = WordSymbols(*options.like);
    // The collator doubles as the sign that rows are sorted: Add and TakeRows test it instead of
    // the order option.
    if (options.nameOrder != NameOrder::AsFound) collator_ = std::make_unique<LineCollator>();
}

NameTable::~NameTable() = default;

void NameTable::Add(std::u16string name) {
    NameRow row;
    if (options_.romaji) row.romaji = Romaji(name);
    if (scored_ || options_.like) {
        const std::vector<std::uint8_t> symbols = WordSymbols(name);
        // Without a scorer the score stays 0.
        if (scored_ && scorer_ != nullptr) row.score = scorer_->MeanLogChance(symbols);
        if (options_.like) row.distance = EditDistance(symbols, likeSymbols_);
    }
    // The key and the row must both be stored before the index enters order_, because Before looks
    // them up by that index during the insertion.
    if (collator_) keys_.push_back(collator_->SortKey(name));
    row.name = std::move(name);
    rows_.push_back(std::move(row));
    // A row goes after those it ties with: the order found breaks ties.
    if (collator_) order_.insert(rows_.size() - 1);
}

bool NameTable::Before::operator()(std::size_t a, std::size_t b) const {
    const std::vector<NameRow>& rows = table->rows_;
    switch (table->options_.nameOrder) {
        case NameOrder::Score:
            if (rows[a].score != rows[b].score) return rows[a].score > rows[b].score;
            break;
        case NameOrder::Likeness:
            if (rows[a].distance != rows[b].distance) return rows[a].distance < rows[b].distance;
            break;
        default: break;
    }
    // Reached on equal scores or distances, and directly for dictionary order.
    return table->keys_[a] < table->keys_[b];
}

std::vector<NameRow> NameTable::TakeRows() {
    if (!collator_) return std::move(rows_);
    std::vector<NameRow> sorted;
    sorted.reserve(rows_.size());
    for (const std::size_t i : order_) sorted.push_back(std::move(rows_[i]));
    return sorted;
}

NameColumns ColumnsOf(const CliOptions& options) {
    return {options.romaji, options.score, options.like.has_value()};
}

std::vector<std::u16string> NameLines(const std::vector<NameRow>& rows, const NameColumns& columns,
                                      OutputFormat format) {
    std::vector<std::u16string> lines;
    lines.reserve(rows.size() + 1);
    if (format == OutputFormat::Tsv) {
        std::string header = "name";
        // The header's columns must keep the order in which the rows below append theirs.
        if (columns.romaji) header += "\tromaji";
        if (columns.score) header += "\tscore";
        if (columns.distance) header += "\tdistance";
        lines.push_back(Wide(header));
    }
    for (const NameRow& row : rows) {
        if (format == OutputFormat::Json) {
            std::string object = "{\"name\":" + JsonString(EncodeUtf8(row.name));
            if (columns.romaji) object += ",\"romaji\":" + JsonString(row.romaji);
            if (columns.score) object += ",\"score\":" + FixedDecimal(row.score);
            if (columns.distance) object += ",\"distance\":" + std::to_string(row.distance);
            lines.push_back(Wide(object + "}"));
            continue;
        }
        const char16_t separator = format == OutputFormat::Tsv ? u'\t' : u' ';
        std::u16string line = row.name;
        if (columns.romaji) line += separator + Wide(row.romaji);
        if (columns.score) line += separator + Wide(FixedDecimal(row.score));
        if (columns.distance) line += separator + Wide(std::to_string(row.distance));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::u16string> FigureLines(const std::vector<std::pair<std::string, std::string>>& figures,
                                        OutputFormat format) {
    std::vector<std::u16string> lines;
    if (format == OutputFormat::Json) {
        std::string object;
        // The first pair opens the object and later ones add a comma. Values go in as they stand,
        // so the caller must pass valid JSON, with text already quoted.
        for (const auto& [key, value] : figures) object += (object.empty() ? "{" : ",") + JsonString(key) + ":" + value;
        lines.push_back(Wide(object + "}"));
        return lines;
    }
    for (const auto& [key, value] : figures)
        lines.push_back(Wide(key + (format == OutputFormat::Tsv ? "\t" : ": ") + value));
    return lines;
}

}  // namespace nanakamado::cli
