/*
 * Turns the command line's model options into model settings, and puts settings and figures into
 * words. In Learn, ChoiceRequestOf tells whether anything is left to choose: if not, the result of
 * GivenSettings stands, else the settings of ChooseModel replace it. VerboseText and
 * TypicalityText return text that the callers write for --verbose, and AddChoiceFigures appends
 * pairs of name and value to its caller's list. Nothing here keeps state between calls.
 */
#include "cli/model_settings.h"

#include "cli/name_rows.h"
#include "model/context_model.h"
#include "model/fixed_log.h"
#include "model/kneser_ney_model.h"

namespace nanakamado::cli {
namespace {

constexpr const char* kProgram = "nanakamado-cli: ";

// A whole number of millionths with four places: 0.5123.
std::string FourPlaces(std::uint64_t millionths) {
    // Adding 50 rounds to the nearest unit, halves up: 512,345 gives 5,123 units, so 0.5123, and
    // 999,950 gives 10,000 units, so 1.0000.
    const std::uint64_t units = (millionths + 50) / 100;
    std::string fraction = std::to_string(units % 10'000);
    fraction.insert(0, 4 - fraction.size(), '0');
    return std::to_string(units / 10'000) + "." + fraction;
}

}  // namespace

ModelSettings GivenSettings(const CliOptions& options) {
    ModelSettings settings;
    // Any other case, Auto and no smoothing option included, keeps the default of ModelSettings;
    // under Auto, Learn later puts the chosen settings in its place.
    if (options.smoothing == SmoothingOption::KneserNey) settings.smoothing = Smoothing::KneserNey;
    settings.order = options.order;
    settings.priorMillionths = settings.smoothing == Smoothing::KneserNey ? 0 : options.priorMillionths;
    return settings;
}

std::optional<ChoiceRequest> ChoiceRequestOf(const CliOptions& options) {
    const bool chooseSmoothing = options.smoothing == SmoothingOption::Auto;
    // Kneser–Ney has no prior: with it, only the order can be left open.
    const bool choosePrior = options.priorAuto && options.smoothing != SmoothingOption::KneserNey;
    // Without a request, Learn counts contexts at the given order as the lines come, and need not
    // hold the words as symbols.
    if (!chooseSmoothing && !options.orderAuto && !choosePrior) return std::nullopt;
    const ModelSettings given = GivenSettings(options);
    ChoiceRequest request;
    // A field is filled only when its value is fixed, and stays empty when it is left to choose:
    // with order 2 given and the rest automatic, only order is set.
    if (!chooseSmoothing) request.smoothing = given.smoothing;
    if (!options.orderAuto) request.order = given.order;
    if (!options.priorAuto) request.priorMillionths = given.priorMillionths;
    return request;
}

std::string MillionthsDecimal(std::uint64_t millionths) {
    std::string fraction = std::to_string(millionths % kPriorScale);
    // The zeros on the left keep each digit in its place: 50,000 millionths become "050000", then
    // "05", so 0.05. A whole number loses its fraction and the point.
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return std::to_string(millionths / kPriorScale) + (fraction.empty() ? "" : "." + fraction);
}

std::string SettingsText(const ModelSettings& settings) {
    if (settings.smoothing == Smoothing::KneserNey) return "--smoothing kn --order " + std::to_string(settings.order);
    return "--smoothing backoff --order " + std::to_string(settings.order) + " --prior " +
           MillionthsDecimal(settings.priorMillionths);
}

std::string VerboseText(const ModelSettings& settings, const ModelChoice* choice, const WalkModel* model) {
    std::string text;
    if (choice != nullptr) {
        text += kProgram + std::string("交差検証（") + std::to_string(kChoiceFolds) + " 分割、" +
                std::to_string(choice->wordsUsed) + " 語）の 1 記号あたりの平均対数確率（高いほど良い）:\n";
        for (const HeldOutFigure& figure : choice->candidates) {
            text += "  " + SettingsText(figure.settings) + ": " + FixedDecimal(figure.MeanLogChance());
            if (figure.impossible != 0) {
                // In hundredths of a percent, in whole numbers.
                const std::uint64_t basisPoints = figure.impossible * 10'000 / figure.symbols;
                // The share is cut down, not rounded, and its last two digits are padded: 3
                // impossible among 4,000 symbols give 7, shown as 0.07%.
                const std::string hundredths = std::to_string(basisPoints % 100);
                text += "（作れない記号 " + std::to_string(basisPoints / 100) + "." +
                        (hundredths.size() < 2 ? "0" : "") + hundredths + "%）";
            }
            text += '\n';
        }
    }
    text += kProgram + std::string("使う設定: ") + SettingsText(settings);
    if (choice != nullptr) text += "（交差検証 " + FixedDecimal(choice->figure.MeanLogChance()) + "）";
    text += '\n';
    // The cast gives null for a null model as well as for another kind of walk model, so the
    // discounts are listed only for Kneser–Ney.
    if (const auto* kneserNey = dynamic_cast<const KneserNeyModel*>(model)) {
        text += kProgram + std::string("割引（回数 1、2、3 以上）:");
        // Length 0 counts as a level too, so a model of order 3 lists four lengths.
        for (int length = 0; length <= kneserNey->Order(); ++length) {
            const Discounts& discounts = kneserNey->LevelDiscounts(length);
            text += (length == 0 ? " " : "、") + std::string("長さ ") + std::to_string(length);
            for (const std::uint64_t discount : discounts.millionths) text += " " + FourPlaces(discount);
        }
        text += '\n';
    }
    return text;
}

std::string TypicalityText(std::int64_t boundLog2) {
    return kProgram + std::string("典型性の下限: 語全体の対数確率 ") + FixedDecimal(FixedNaturalFromLog2(boundLog2)) +
           "（交差検証で学習に使わなかった実在の語の 7 "
           "割がこれ以上）。名前の長さごとに同じ長さの語から同じように決めた下限に届く名前だけを、長さの分布を実在の語"
           "に合わせて出力します\n";
}

void AddChoiceFigures(std::vector<std::pair<std::string, std::string>>& figures, const CliOptions& options,
                      const ModelSettings& settings, const ModelChoice* choice) {
    // Added only when a smoothing option was given, but the value comes from settings, so under
    // Auto it can name the smoothing chosen. As a string it needs JsonString for JSON; the figure
    // below is a number and goes in as it is.
    if (options.smoothing) {
        const std::string name = settings.smoothing == Smoothing::KneserNey ? "kn" : "backoff";
        figures.emplace_back("Smoothing", options.format == OutputFormat::Json ? JsonString(name) : name);
    }
    if (choice != nullptr) figures.emplace_back("HeldOutLogChance", FixedDecimal(choice->figure.MeanLogChance()));
}

}  // namespace nanakamado::cli
