// Searches hrsmooth inputs whose output depends on a last-bit rule: the order of the weighted
// sum, the weights' constants, the sample count from the "Length" and "Interval" lines, and the
// rounding of the written values. For each rule and each plausible alternative it prints rows
// (ready to paste into tests/hrsmooth/hrsmooth_last_bit_test.cpp) whose output differs between
// the two, or says why no input can tell them apart.
//
// Standard library only, with its own copy of the weights. Build with -ffp-contract=off: every
// product and every sum must be rounded on its own, as in the tool.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Weights = std::array<double, 7>;  // w(-3) to w(+3)
using Window = std::array<double, 7>;   // sample(i - 3) to sample(i + 3)

constexpr Weights weight_table[8] = {
    {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0.25, 0.5, 0.25, 0, 0},
    {0, 0, 0.33333, 0.33334, 0.33333, 0, 0},
    {0, 0.1, 0.2, 0.4, 0.2, 0.1, 0},
    {0, 0.2, 0.2, 0.2, 0.2, 0.2, 0},
    {0.05, 0.1, 0.2, 0.3, 0.2, 0.1, 0.05},
    {0.1, 0.1, 0.2, 0.2, 0.2, 0.1, 0.1},
    {0.142, 0.142, 0.142, 0.148, 0.142, 0.142, 0.142},
};

// One step of a summation: the term of index a (0 = w(-3)), or, when b >= 0, the terms a and b
// added together before they join the sum.
struct Step {
    int a;
    int b;
    bool operator==(const Step&) const = default;
};
using Order = std::vector<Step>;

// The tool's order: w(+3) s(i+3) + w(-3) s(i-3), then w(-1), w(+2), w(-2), w(+1), w(0).
Order rule_order() { return {{6, 0}, {2, -1}, {5, -1}, {1, -1}, {4, -1}, {3, -1}}; }

double step_value(Step st, const Weights& w, const Window& s)
{
    double t = w[static_cast<std::size_t>(st.a)] * s[static_cast<std::size_t>(st.a)];
    if (st.b >= 0)
        t = t + w[static_cast<std::size_t>(st.b)] * s[static_cast<std::size_t>(st.b)];
    return t;
}

double evaluate(const Order& order, const Weights& w, const Window& s)
{
    double sum = step_value(order[0], w, s);
    for (std::size_t i = 1; i < order.size(); ++i)
        sum += step_value(order[i], w, s);
    return sum;
}

// What the tool writes for a value: trunc(x + 0.5).
double written(double x) { return std::trunc(x + 0.5); }

// The sum as an expression in which terms of weight zero are left out (adding a zero product is
// exact, and a zero result is written as 0 whatever its sign) and the two operands of each
// addition are sorted (IEEE addition is commutative). Equal texts: equal sums for every input.
std::string canonical(const Order& order, const Weights& w)
{
    auto term = [&w](int k) {
        return w[static_cast<std::size_t>(k)] == 0.0 ? std::string()
                                                     : std::string(1, char('a' + k));
    };
    auto add = [](const std::string& x, const std::string& y) {
        if (x.empty())
            return y;
        if (y.empty())
            return x;
        return x < y ? "(" + x + "+" + y + ")" : "(" + y + "+" + x + ")";
    };
    std::string sum;
    for (const Step& st : order)
        sum = add(sum, st.b >= 0 ? add(term(st.a), term(st.b)) : term(st.a));
    return sum;
}

struct Alternative {
    std::string name;
    Order order;
    Weights w;
};

std::vector<Alternative> sum_alternatives(int mode)
{
    const Weights& w = weight_table[mode];
    std::vector<Alternative> alts;
    const Order rule = rule_order();
    for (std::size_t j = 0; j + 1 < rule.size(); ++j) {
        Order o = rule;
        std::swap(o[j], o[j + 1]);
        alts.push_back(
            {"steps " + std::to_string(j + 1) + "," + std::to_string(j + 2) + " swapped", o, w});
    }
    alts.push_back({"steps 1,2 swapped, w(+3) and w(-3) terms added one at a time",
                    {{2, -1}, {6, -1}, {0, -1}, {5, -1}, {1, -1}, {4, -1}, {3, -1}},
                    w});
    alts.push_back({"summed from w(-3) upward",
                    {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}},
                    w});
    // Nearby constants.
    Weights as_float = w;
    for (double& v : as_float)
        v = static_cast<float>(v);
    alts.push_back({"weights as single-precision constants", rule, as_float});
    Weights centre_rest = w;
    centre_rest[3] = 1.0 - (w[0] + w[1] + w[2] + w[4] + w[5] + w[6]);
    alts.push_back({"w(0) computed as 1 - (the other weights)", rule, centre_rest});
    if (mode == 2) {
        alts.push_back({"0.3333, 0.3334, 0.3333", rule, {0, 0, 0.3333, 0.3334, 0.3333, 0, 0}});
        alts.push_back({"1/3 each", rule, {0, 0, 1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0}});
    }
    if (mode == 7) {
        const double s = 1.0 / 7;
        alts.push_back({"1/7 each", rule, {s, s, s, s, s, s, s}});
        const double t = 0.142857;
        alts.push_back({"0.142857 each", rule, {t, t, t, t, t, t, t}});
    }
    return alts;
}

// True when an impulse of 1,000,000 at some position is written differently.
bool impulse_shows(const Alternative& alt, const Weights& w)
{
    for (std::size_t k = 0; k < 7; ++k) {
        Window s{};
        s[k] = 1e6;
        if (written(evaluate(rule_order(), w, s)) != written(evaluate(alt.order, alt.w, s)))
            return true;
    }
    return false;
}

// Small deterministic generator (xorshift64*), the same on every platform.
std::uint64_t next_random(std::uint64_t& state)
{
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ULL;
}

int random_in(std::uint64_t& state, int low, int high)
{
    return low + static_cast<int>(next_random(state) % static_cast<std::uint64_t>(high - low + 1));
}

struct SumRow {
    Window s;
    std::vector<std::string> text;  // the samples as written in the input
    unsigned mask;                  // the alternatives it tells apart
};

std::string format_value(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Picks rows that between them tell apart every alternative in `wanted`, most at once first.
std::vector<SumRow> greedy_cover(const std::map<unsigned, SumRow>& by_mask, unsigned wanted)
{
    std::vector<SumRow> chosen;
    unsigned left = wanted;
    while (left != 0) {
        const SumRow* best = nullptr;
        int best_bits = 0;
        for (const auto& [mask, row] : by_mask) {
            const int bits = std::popcount(mask & left);
            if (bits > best_bits) {
                best_bits = bits;
                best = &row;
            }
        }
        if (best == nullptr)
            break;
        chosen.push_back(*best);
        left &= ~best->mask;
    }
    return chosen;
}

void search_sums(int mode)
{
    const Weights& w = weight_table[mode];
    const std::vector<Alternative> alts = sum_alternatives(mode);
    const std::string rule_text = canonical(rule_order(), w);
    std::printf("\n// ---- mode %d ----\n", mode);
    unsigned wanted = 0;
    for (std::size_t i = 0; i < alts.size(); ++i) {
        const Alternative& alt = alts[i];
        if (alt.w == w && alt.order == rule_order())
            std::printf("// %s: the same doubles as the table: no row\n", alt.name.c_str());
        else if (alt.w == w && canonical(alt.order, w) == rule_text)
            std::printf("// %s: same sum for every input (the steps that move add only terms of "
                        "weight zero, or two operands trade places): no row\n",
                        alt.name.c_str());
        else if (alt.w != w && impulse_shows(alt, w))
            std::printf("// %s: the impulse test shows it: no row\n", alt.name.c_str());
        else
            wanted |= 1u << i;
    }
    std::map<unsigned, SumRow> by_mask;
    std::vector<long> rows_per_alt(alts.size(), 0);
    auto try_window = [&](const Window& s, const std::vector<std::string>& text) {
        const double rule = written(evaluate(rule_order(), w, s));
        unsigned mask = 0;
        for (std::size_t i = 0; i < alts.size(); ++i)
            if ((wanted >> i & 1u) && written(evaluate(alts[i].order, alts[i].w, s)) != rule) {
                mask |= 1u << i;
                ++rows_per_alt[i];
            }
        if (mask != 0 && by_mask.find(mask) == by_mask.end())
            by_mask[mask] = SumRow{s, text, mask};
    };
    std::uint64_t state = 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(mode);
    constexpr long random_trials = 1000000;
    std::vector<std::size_t> used;  // positions of non-zero weight
    for (std::size_t k = 0; k < 7; ++k)
        if (w[k] != 0.0)
            used.push_back(k);
    auto found_so_far = [&by_mask] {
        unsigned found = 0;
        for (const auto& [mask, row] : by_mask)
            found |= mask;
        return found;
    };
    // Whole rates first: every combination where at most three samples count, else at random.
    if (used.size() <= 3) {
        std::printf("// whole rates: every combination of the %zu samples that count\n",
                    used.size());
        std::vector<int> v(used.size(), 40);
        for (;;) {
            Window s{};
            s.fill(100);
            for (std::size_t j = 0; j < used.size(); ++j)
                s[used[j]] = v[j];
            std::vector<std::string> text;
            for (double x : s)
                text.push_back(format_value("%.0f", x));
            try_window(s, text);
            std::size_t j = 0;
            while (j < v.size() && ++v[j] > 220)
                v[j++] = 40;
            if (j == v.size())
                break;
        }
    } else {
        std::printf("// whole rates: %ld random rows\n", random_trials);
        for (long t = 0; t < random_trials; ++t) {
            Window s;
            std::vector<std::string> text;
            for (double& x : s) {
                x = random_in(state, 40, 220);
                text.push_back(format_value("%.0f", x));
            }
            try_window(s, text);
        }
    }
    const unsigned whole_found = found_so_far();
    // Then one decimal: in the smoothed sample only, at random.
    auto decimal_text = [](int tenths) { return format_value("%.1f", tenths / 10.0); };
    if ((wanted & ~found_so_far()) != 0) {
        std::printf("// no whole-rate row for some: the smoothed sample with one decimal, %ld "
                    "random rows\n",
                    random_trials);
        for (long t = 0; t < random_trials; ++t) {
            Window s;
            std::vector<std::string> text;
            for (std::size_t k = 0; k < 7; ++k) {
                if (k == 3)
                    text.push_back(decimal_text(random_in(state, 400, 2200)));
                else
                    text.push_back(format_value("%.0f", random_in(state, 40, 220)));
                s[k] = std::strtod(text.back().c_str(), nullptr);
            }
            try_window(s, text);
        }
    }
    // Last, one decimal in every sample that counts. With three samples and w(-1) = w(+1) the
    // exact sum depends on s(i-1) + s(i+1) and s(i) only: take the pairs whose sum lies near a
    // half, then every split of s(i-1) + s(i+1).
    if ((wanted & ~found_so_far()) != 0 && used.size() == 3 && w[2] == w[4]) {
        std::printf("// still none for some: s(i-1), s(i), s(i+1) with one decimal, every sum "
                    "near a half, until each has a row\n");
        for (int x = 400; x <= 2200 && (wanted & ~found_so_far()) != 0; ++x)
            for (int pair = 800; pair <= 4400; ++pair) {
                const double near =
                    evaluate(rule_order(), w, {0, 0, pair / 20.0, x / 10.0, pair / 20.0, 0, 0});
                if (std::fabs(near - std::floor(near) - 0.5) > 1e-6)
                    continue;
                for (int a = std::max(400, pair - 2200); a <= std::min(2200, pair - 400); ++a) {
                    Window s{};
                    s.fill(100);
                    std::vector<std::string> text(7, "100");
                    const int tenths[3] = {a, x, pair - a};
                    for (std::size_t j = 0; j < 3; ++j) {
                        text[2 + j] = decimal_text(tenths[j]);
                        s[2 + j] = std::strtod(text[2 + j].c_str(), nullptr);
                    }
                    try_window(s, text);
                }
            }
    } else if ((wanted & ~found_so_far()) != 0) {
        std::printf("// still none for some: every sample that counts with one decimal, %ld "
                    "random rows\n",
                    random_trials);
        for (long t = 0; t < random_trials; ++t) {
            Window s;
            std::vector<std::string> text;
            for (std::size_t k = 0; k < 7; ++k) {
                if (w[k] != 0.0)
                    text.push_back(decimal_text(random_in(state, 400, 2200)));
                else
                    text.push_back(format_value("%.0f", random_in(state, 40, 220)));
                s[k] = std::strtod(text.back().c_str(), nullptr);
            }
            try_window(s, text);
        }
    }
    const unsigned found = found_so_far();
    for (std::size_t i = 0; i < alts.size(); ++i)
        if (wanted >> i & 1u)
            std::printf("// %s: %ld rows found%s\n", alts[i].name.c_str(), rows_per_alt[i],
                        (whole_found >> i & 1u) ? ""
                        : (found >> i & 1u)     ? " (one decimal)"
                                                : "");
    for (const SumRow& row : greedy_cover(by_mask, wanted)) {
        const double rule = evaluate(rule_order(), w, row.s);
        bool whole_ends = true;
        for (std::size_t k = 0; k < 7; ++k)
            whole_ends = whole_ends && (k == 3 || row.s[k] == std::trunc(row.s[k]));
        std::printf("{%d, {", mode);
        for (std::size_t k = 0; k < 7; ++k)
            std::printf("%s\"%s\"", k ? ", " : "", row.text[k].c_str());
        if (whole_ends) {
            std::printf("}, \"%.0f\"},", written(rule));
        } else {
            std::printf("}, {");
            for (std::size_t k = 0; k < 7; ++k)
                std::printf("%s\"%.0f\"", k ? ", " : "", written(k == 3 ? rule : row.s[k]));
            std::printf("}},");
        }
        std::printf("  // sum %.17g; tells apart:", rule);
        for (std::size_t i = 0; i < alts.size(); ++i)
            if (row.mask >> i & 1u)
                std::printf(" [%s: %.17g]", alts[i].name.c_str(),
                            evaluate(alts[i].order, alts[i].w, row.s));
        std::printf("\n");
    }
}

// ---- sample count from the "Length" and "Interval" lines ----

// The number at the start of characters [from, from + size) of `line`, or 0. The lines searched
// hold only digits, '.' and ':', for which strtod reads as the tool does.
double field(const std::string& line, std::size_t from, std::size_t size)
{
    if (from >= line.size())
        return 0.0;
    return std::strtod(line.substr(from, size).c_str(), nullptr);
}

double length_rule(const std::string& l)
{
    return (field(l, 7, 1) * 60 + field(l, 9, 2)) * 60 + field(l, 12, 4);
}
double length_by_3600(const std::string& l)
{
    return field(l, 7, 1) * 3600 + field(l, 9, 2) * 60 + field(l, 12, 4);
}
double length_seconds_5(const std::string& l)
{
    return (field(l, 7, 1) * 60 + field(l, 9, 2)) * 60 + field(l, 12, 5);
}
double length_seconds_3(const std::string& l)
{
    return (field(l, 7, 1) * 60 + field(l, 9, 2)) * 60 + field(l, 12, 3);
}
double length_minutes_3(const std::string& l)
{
    return (field(l, 7, 1) * 60 + field(l, 9, 3)) * 60 + field(l, 12, 4);
}

constexpr double huge_count = 1e9;  // no test holds this many samples

double capped(double c) { return std::isnan(c) || c > huge_count ? huge_count : c; }
double count_rule(double l, double i) { return capped(std::trunc(l / i) + 1); }
double count_round(double l, double i) { return capped(std::round(l / i) + 1); }
double count_ceil(double l, double i) { return capped(std::ceil(l / i) + 1); }
double count_reciprocal(double l, double i) { return capped(std::trunc(l * (1 / i)) + 1); }
double count_no_plus_one(double l, double i) { return capped(std::trunc(l / i)); }

struct CountRule {
    const char* name;
    double (*length)(const std::string&);
    double (*count)(double, double);
    double least;  // the fewest samples accepted
};

constexpr CountRule count_rules[] = {
    {"the rule", length_rule, count_rule, 7},
    {"rounding the quotient", length_rule, count_round, 7},
    {"ceil of the quotient", length_rule, count_ceil, 7},
    {"length * (1 / interval)", length_rule, count_reciprocal, 7},
    {"no + 1", length_rule, count_no_plus_one, 7},
    {"6 samples accepted", length_rule, count_rule, 6},
    {"7 samples refused", length_rule, count_rule, 8},
    {"hours * 3600 + minutes * 60 + seconds", length_by_3600, count_rule, 7},
    {"seconds from 5 characters", length_seconds_5, count_rule, 7},
    {"seconds from 3 characters", length_seconds_3, count_rule, 7},
    {"minutes from 3 characters", length_minutes_3, count_rule, 7},
};
constexpr std::size_t count_rule_total = sizeof count_rules / sizeof count_rules[0];

// Status and number of samples smoothed (0 unless the status is 0). The test gives two samples
// more than the rule counts, so any other count changes the output.
struct Outcome {
    int status;
    double count;
    bool operator==(const Outcome&) const = default;
};

Outcome outcome(const CountRule& r, const std::string& line, double interval)
{
    const double length = r.length(line);
    if (length == 0.0)
        return {5, 0};  // the length stays open and "[HRData]" is never reached
    if (interval == 0.0)
        return {6, 0};
    const double c = r.count(length, interval);
    return c < r.least ? Outcome{7, 0} : Outcome{0, c};
}

struct CountRow {
    std::string line;
    std::string interval;
    Outcome rule;
    unsigned mask;
    double score;
};

struct CountSearch {
    std::map<unsigned, CountRow> by_mask;
    std::array<long, count_rule_total> rows_per_rule{};
    std::array<CountRow, count_rule_total> best_written{};  // on lines as written, per rule
};

void try_count(CountSearch& search, const std::string& line, const std::string& interval_text,
               bool standard)
{
    const double interval = std::strtod(interval_text.c_str(), nullptr);
    const Outcome rule = outcome(count_rules[0], line, interval);
    if (rule.status != 0 && rule.status != 7)
        return;
    if (rule.count > 12)
        return;  // keep the test input small
    unsigned mask = 0;
    for (std::size_t r = 1; r < count_rule_total; ++r)
        if (!(outcome(count_rules[r], line, interval) == rule)) {
            mask |= 1u << r;
            ++search.rows_per_rule[r];
        }
    if (mask == 0)
        return;
    const double score =
        std::max(rule.count, 7.0) + static_cast<double>(interval_text.size()) + (standard ? 0 : 4);
    for (std::size_t r = 1; r < count_rule_total; ++r)
        if (standard && (mask >> r & 1u) &&
            (search.best_written[r].line.empty() || score < search.best_written[r].score))
            search.best_written[r] = CountRow{line, interval_text, rule, mask, score};
    auto it = search.by_mask.find(mask);
    if (it == search.by_mask.end() || score < it->second.score)
        search.by_mask[mask] = CountRow{line, interval_text, rule, mask, score};
}

void search_counts()
{
    std::printf("\n// ===== sample count: Length and Interval lines =====\n");
    std::vector<std::string> intervals;
    for (int i = 1; i <= 60; ++i)
        intervals.push_back(std::to_string(i));
    for (int i = 1; i <= 99; ++i)
        if (i % 10 != 0)
            intervals.push_back(format_value("%.1f", i / 10.0));
    CountSearch search;
    char line[64];
    // Lines as written: one-digit hours, two-digit minutes, seconds with one decimal.
    for (int h = 0; h <= 1; ++h)
        for (int m = 0; m < 60; ++m)
            for (int tenths = 0; tenths < 600; ++tenths) {
                std::snprintf(line, sizeof line, "Length=%d:%02d:%04.1f", h, m, tenths / 10.0);
                for (const std::string& i : intervals)
                    try_count(search, line, i, true);
            }
    std::printf("// lines as written (0..1:59:59.9) x %zu intervals:", intervals.size());
    for (std::size_t r = 1; r < count_rule_total; ++r)
        std::printf(" [%s: %ld]", count_rules[r].name, search.rows_per_rule[r]);
    std::printf("\n");
    // Seconds with two decimals: a digit at position 16.
    for (int hundredths = 0; hundredths < 6000; ++hundredths) {
        std::snprintf(line, sizeof line, "Length=0:00:%05.2f", hundredths / 100.0);
        for (const std::string& i : intervals)
            try_count(search, line, i, false);
    }
    // A minutes field followed by a digit at position 11 instead of ':'.
    for (const char* minutes : {"00", "01", "0.", ".5"})
        for (char c = '0'; c <= '9'; ++c)
            for (int tenths = 0; tenths < 600; ++tenths) {
                std::snprintf(line, sizeof line, "Length=0:%s%c%04.1f", minutes, c, tenths / 10.0);
                for (const std::string& i : intervals)
                    try_count(search, line, i, false);
            }
    // Minutes with a fraction, whose product with 60 is not exact: the intervals that make the
    // quotient a whole number with either length.
    for (int h = 1; h <= 9; ++h)
        for (int digit = 1; digit <= 9; ++digit)
            for (int tenths = 0; tenths < 600; ++tenths) {
                std::snprintf(line, sizeof line, "Length=%d:.%d:%04.1f", h, digit, tenths / 10.0);
                const double a = length_rule(line);
                const double b = length_by_3600(line);
                if (a == b)
                    continue;
                for (int n = 6; n <= 12; ++n)
                    for (double base : {a, b})
                        for (int digits = 1; digits <= 17; ++digits) {
                            char interval[40];
                            std::snprintf(interval, sizeof interval, "%.*g", digits, base / n);
                            try_count(search, line, interval, false);
                        }
            }
    std::printf("// all lines searched:");
    for (std::size_t r = 1; r < count_rule_total; ++r)
        std::printf(" [%s: %ld]", count_rules[r].name, search.rows_per_rule[r]);
    std::printf("\n");
    auto print_row = [](const CountRow& row) {
        std::printf("{\"%s\", \"Interval=%s\", %d, %.0f},  // tells apart:", row.line.c_str(),
                    row.interval.c_str(), row.rule.status, row.rule.count);
        const double interval = std::strtod(row.interval.c_str(), nullptr);
        for (std::size_t r = 1; r < count_rule_total; ++r)
            if (row.mask >> r & 1u) {
                const Outcome o = outcome(count_rules[r], row.line, interval);
                std::printf(" [%s: status %d, %.0f]", count_rules[r].name, o.status, o.count);
            }
        std::printf("\n");
    };
    std::printf("// fewest rows that tell every alternative apart:\n");
    unsigned left = 0;
    for (std::size_t r = 1; r < count_rule_total; ++r)
        left |= 1u << r;
    while (left != 0) {
        const CountRow* best = nullptr;
        int best_bits = 0;
        for (const auto& [mask, row] : search.by_mask) {
            const int bits = std::popcount(mask & left);
            if (bits > best_bits || (bits == best_bits && bits > 0 && row.score < best->score)) {
                best_bits = bits;
                best = &row;
            }
        }
        if (best == nullptr) {
            std::printf("// no row found for the rest\n");
            break;
        }
        left &= ~best->mask;
        print_row(*best);
    }
    std::printf("// the best row on a line as written, per alternative:\n");
    for (std::size_t r = 1; r < count_rule_total; ++r) {
        if (search.best_written[r].line.empty())
            std::printf("// %s: none on lines as written\n", count_rules[r].name);
        else
            print_row(search.best_written[r]);
    }
}

// ---- writing a value: trunc(x + 0.5) ----

double round_nearbyint(double x) { return std::nearbyint(x); }
double round_away(double x) { return std::round(x); }
double round_floor(double x) { return std::floor(x + 0.5); }
double round_exact_half_up(double x)
{
    const double whole = std::floor(x);
    return x - whole >= 0.5 ? whole + 1 : whole;  // x - whole is exact
}
double round_truncate(double x) { return std::trunc(x); }
double round_float_first(double x) { return written(static_cast<float>(x)); }

struct RoundRule {
    const char* name;
    double (*round)(double);
};

constexpr RoundRule round_rules[] = {
    {"nearbyint (half to even)", round_nearbyint},
    {"std::round (half away from zero)", round_away},
    {"floor(x + 0.5)", round_floor},
    {"half up decided on x exactly, x + 0.5 not rounded", round_exact_half_up},
    {"trunc(x), no half added", round_truncate},
    {"x rounded to single precision first", round_float_first},
};

void search_rounding()
{
    std::printf("\n// ===== writing: trunc(x + 0.5), mode 0 passes samples through =====\n");
    std::array<long, std::size(round_rules)> differ{};
    long tried = 0;
    for (int tenths = -3000; tenths <= 3000; ++tenths) {
        const double x = std::strtod(format_value("%.1f", tenths / 10.0).c_str(), nullptr);
        ++tried;
        for (std::size_t r = 0; r < std::size(round_rules); ++r)
            if (round_rules[r].round(x) != written(x))
                ++differ[r];
    }
    std::printf("// of %ld values -300.0..300.0 with one decimal, rows per alternative:", tried);
    for (std::size_t r = 0; r < std::size(round_rules); ++r)
        std::printf(" [%s: %ld]", round_rules[r].name, differ[r]);
    std::printf("\n");
    for (const char* text : {"0.49999999999999994", "0.5", "1.5", "2.5", "70.5", "71.5", "71.49",
                             "-0.2", "-0.5", "-0.7", "-1.5", "-1.7", "-2.5", "4503599627370497"}) {
        const double x = std::strtod(text, nullptr);
        std::string apart;
        for (const RoundRule& r : round_rules)
            if (r.round(x) != written(x))
                apart += std::string(" [") + r.name + ": " + format_value("%.0f]", r.round(x));
        if (apart.empty()) {
            std::printf("// %s: every alternative writes %.0f too: no row\n", text, written(x));
            continue;
        }
        // Written as an integer: a negative zero is "0".
        std::printf("{\"%s\", \"%lld\"},  // x + 0.5 = %.17g; tells apart:%s\n", text,
                    static_cast<long long>(written(x)), x + 0.5, apart.c_str());
    }
}

}  // namespace

int main()
{
    std::printf("// ===== weighted sum: order of the terms and constants =====\n");
    for (int mode = 1; mode <= 7; ++mode)
        search_sums(mode);
    search_counts();
    search_rounding();
    return 0;
}
