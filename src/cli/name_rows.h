// What generate writes for each name: the name, and beside it its romanised form, its score and
// its distance to the --like word when asked; in the order asked, as text, TSV or JSON lines.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "model/walk_model.h"
#include "text/collation.h"

namespace nanakamado::cli {

// The columns beside each name: --romaji, --score, and the distance of --like.
struct NameColumns {
    bool romaji = false;
    bool score = false;
    bool distance = false;
};

NameColumns ColumnsOf(const CliOptions& options);

struct NameRow {
    std::u16string name;
    std::string romaji;        // UTF-8; when asked
    std::int64_t score = 0;    // mean natural-log chance in fixed point; when asked or sorted by
    std::size_t distance = 0;  // to the --like word, in symbols
};

// The rows of the names found, with what the options ask for, in the order they ask for:
// dictionary order, most typical first, or nearest to the --like word first; ties in dictionary
// order, then in the order found. Each name's romaji, score, distance and place are worked out
// as it comes, so that a time limit bounds that work with the walks; taking the rows is then a
// walk along the order. scorer is needed only for --score and --sort score.
class NameTable {
public:
    NameTable(const CliOptions& options, const WalkModel* scorer);
    ~NameTable();
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    void Add(std::u16string name);
    // The rows in order; the table is left empty.
    std::vector<NameRow> TakeRows();

private:
    struct Before {
        const NameTable* table;
        bool operator()(std::size_t a, std::size_t b) const;
    };
    const CliOptions& options_;
    const WalkModel* scorer_;
    bool scored_;
    std::vector<std::uint8_t> likeSymbols_;
    std::unique_ptr<LineCollator> collator_;  // when the rows are sorted
    std::vector<NameRow> rows_;               // in the order found
    std::vector<std::string> keys_;           // each row's collation key, when sorted
    std::multiset<std::size_t, Before> order_;
};

// The output lines of the rows (text: the name and what was asked, separated by spaces; TSV with
// a header line; JSON one object a line).
std::vector<std::u16string> NameLines(const std::vector<NameRow>& rows, const NameColumns& columns,
                                      OutputFormat format);

// The lines of analyse: "Key: value", "Key<TAB>value", or one JSON object.
std::vector<std::u16string> FigureLines(const std::vector<std::pair<std::string, std::string>>& figures,
                                        OutputFormat format);

// A fixed-point value with four places (-1.2345), rounded half away from zero.
std::string FixedDecimal(std::int64_t value);

// text as a JSON string, quotes included.
std::string JsonString(std::string_view utf8);

}  // namespace nanakamado::cli
