#include "cli/name_rows.h"

#include <algorithm>
#include <numeric>

#include "model/fixed_log.h"
#include "text/codepage.h"
#include "text/collation.h"
#include "text/edit_distance.h"
#include "text/romaji.h"
#include "text/word_symbols.h"

namespace nanakamado::cli {
namespace {

std::u16string Wide(std::string_view utf8) {
    return DecodeUtf8(utf8);
}

}  // namespace

std::string FixedDecimal(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Ten-thousandths, rounded: magnitude × 10^4 stays far below 2^64 for any score.
    const std::uint64_t units =
        (magnitude * 10'000 + (std::uint64_t{1} << (kFixedFractionBits - 1))) >> kFixedFractionBits;
    std::string fraction = std::to_string(units % 10'000);
    fraction.insert(0, 4 - fraction.size(), '0');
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

std::vector<NameRow> RankNames(std::vector<std::u16string> names, const CliOptions& options, const WalkModel* scorer) {
    const bool scored = options.score || options.nameOrder == NameOrder::Score;
    std::vector<std::uint8_t> likeSymbols;
    if (options.like) likeSymbols = WordSymbols(*options.like);
    std::vector<NameRow> rows;
    rows.reserve(names.size());
    for (std::u16string& name : names) {
        NameRow row;
        if (options.romaji) row.romaji = Romaji(name);
        if (scored || options.like) {
            const std::vector<std::uint8_t> symbols = WordSymbols(name);
            if (scored && scorer != nullptr) row.score = scorer->MeanLogChance(symbols);
            if (options.like) row.distance = EditDistance(symbols, likeSymbols);
        }
        row.name = std::move(name);
        rows.push_back(std::move(row));
    }
    if (options.nameOrder == NameOrder::AsFound) return rows;

    const LineCollator collator;
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const NameRow& row : rows) keys.push_back(collator.SortKey(row.name));
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        switch (options.nameOrder) {
            case NameOrder::Score:
                if (rows[a].score != rows[b].score) return rows[a].score > rows[b].score;
                break;
            case NameOrder::Likeness:
                if (rows[a].distance != rows[b].distance) return rows[a].distance < rows[b].distance;
                break;
            default: break;
        }
        return keys[a] < keys[b];
    });
    std::vector<NameRow> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order) sorted.push_back(std::move(rows[i]));
    return sorted;
}

std::vector<std::u16string> NameLines(const std::vector<NameRow>& rows, const CliOptions& options) {
    const bool distance = options.like.has_value();
    std::vector<std::u16string> lines;
    lines.reserve(rows.size() + 1);
    if (options.format == OutputFormat::Tsv) {
        std::string header = "name";
        if (options.romaji) header += "\tromaji";
        if (options.score) header += "\tscore";
        if (distance) header += "\tdistance";
        lines.push_back(Wide(header));
    }
    for (const NameRow& row : rows) {
        if (options.format == OutputFormat::Json) {
            std::string object = "{\"name\":" + JsonString(EncodeUtf8(row.name));
            if (options.romaji) object += ",\"romaji\":" + JsonString(row.romaji);
            if (options.score) object += ",\"score\":" + FixedDecimal(row.score);
            if (distance) object += ",\"distance\":" + std::to_string(row.distance);
            lines.push_back(Wide(object + "}"));
            continue;
        }
        const char16_t separator = options.format == OutputFormat::Tsv ? u'\t' : u' ';
        std::u16string line = row.name;
        if (options.romaji) line += separator + Wide(row.romaji);
        if (options.score) line += separator + Wide(FixedDecimal(row.score));
        if (distance) line += separator + Wide(std::to_string(row.distance));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::u16string> FigureLines(const std::vector<std::pair<std::string, std::string>>& figures,
                                        OutputFormat format) {
    std::vector<std::u16string> lines;
    if (format == OutputFormat::Json) {
        std::string object;
        for (const auto& [key, value] : figures) object += (object.empty() ? "{" : ",") + JsonString(key) + ":" + value;
        lines.push_back(Wide(object + "}"));
        return lines;
    }
    for (const auto& [key, value] : figures)
        lines.push_back(Wide(key + (format == OutputFormat::Tsv ? "\t" : ": ") + value));
    return lines;
}

}  // namespace nanakamado::cli
