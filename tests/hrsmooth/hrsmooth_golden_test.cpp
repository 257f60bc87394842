// Whole runs on the HRM files of tests/data and examples, against expected files made by the
// Python model in tests/tools (tests/data/README.md lists what each file shows).
#include "hrsmooth_fixture.hpp"

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path data_dir = HRM_TEST_DATA_DIR;
const std::filesystem::path examples_dir = HRM_EXAMPLES_DIR;

TEST_F(HrsmoothRun, GoldenFiles)
{
    const struct Case {
        std::filesystem::path input;
        const char* mode;
        const char* expected;  // in tests/data
    } cases[] = {
        // The two example runs in every mode; no two modes give the same file, so each row
        // tells its filter row apart from the others. Besides, easy_run modes 3 and 5 and
        // intervals modes 5 and 6 hold sums that accumulating in another order turns to the
        // other side of a half; modes 1, 3, 5 and 6 sums on a half that half-to-even rounding
        // writes lower; mode 7 sums that weights of 1/7 would write differently.
        {examples_dir / "easy_run.hrm", "0", "easy_run.mode0.hrm"},
        {examples_dir / "easy_run.hrm", "1", "easy_run.mode1.hrm"},
        {examples_dir / "easy_run.hrm", "2", "easy_run.mode2.hrm"},
        {examples_dir / "easy_run.hrm", "3", "easy_run.mode3.hrm"},
        {examples_dir / "easy_run.hrm", "4", "easy_run.mode4.hrm"},
        {examples_dir / "easy_run.hrm", "5", "easy_run.mode5.hrm"},
        {examples_dir / "easy_run.hrm", "6", "easy_run.mode6.hrm"},
        {examples_dir / "easy_run.hrm", "7", "easy_run.mode7.hrm"},
        {examples_dir / "intervals.hrm", "0", "intervals.mode0.hrm"},
        {examples_dir / "intervals.hrm", "1", "intervals.mode1.hrm"},
        {examples_dir / "intervals.hrm", "2", "intervals.mode2.hrm"},
        {examples_dir / "intervals.hrm", "3", "intervals.mode3.hrm"},
        {examples_dir / "intervals.hrm", "4", "intervals.mode4.hrm"},
        {examples_dir / "intervals.hrm", "5", "intervals.mode5.hrm"},
        {examples_dir / "intervals.hrm", "6", "intervals.mode6.hrm"},
        {examples_dir / "intervals.hrm", "7", "intervals.mode7.hrm"},
        // One ride with CR LF and with bare LF line ends: the same output, all CR LF.
        {data_dir / "ride_crlf.hrm", "3", "ride_crlf.mode3.hrm"},
        {data_dir / "ride_lf.hrm", "3", "ride_lf.mode3.hrm"},
        {data_dir / "ride_lf.hrm", "3", "ride_crlf.mode3.hrm"},
        // Ctrl-Z after the samples: nothing after it is copied.
        {data_dir / "ride_ctrlz.hrm", "5", "ride_ctrlz.mode5.hrm"},
        // Three numbers per row, read as one sequence; the count stops in the middle of a row
        // and the rest of that row and the rows after it are copied as they stand.
        {data_dir / "ride_columns.hrm", "1", "ride_columns.mode1.hrm"},
        {data_dir / "ride_columns.hrm", "7", "ride_columns.mode7.hrm"},
        // A note longer than one read of 254 bytes gets the prefix once and is copied whole.
        {data_dir / "ride_long_note.hrm", "6", "ride_long_note.mode6.hrm"},
        // Samples found by tests/tools/find_order_ties.py: in mode 3 sums that accumulating from
        // w(-3) up, from w(+3) down or from the centre out turns to the other side of a half; in
        // modes 5 and 6 also sums that adding by symmetric pairs, or the exact sum rounded once,
        // writes differently; in modes 1, 3, 5 and 6 halves that half-to-even rounding writes
        // lower.
        {data_dir / "ride_ties.hrm", "1", "ride_ties.mode1.hrm"},
        {data_dir / "ride_ties.hrm", "3", "ride_ties.mode3.hrm"},
        {data_dir / "ride_ties.hrm", "5", "ride_ties.mode5.hrm"},
        {data_dir / "ride_ties.hrm", "6", "ride_ties.mode6.hrm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.filename().string() + " in mode " + c.mode);
        const std::string expected = read_file(data_dir / c.expected);
        ASSERT_FALSE(expected.empty()) << "no expected file " << c.expected;
        const SmoothResult r = smooth(c.mode, read_file(c.input));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, "");
        EXPECT_TRUE(r.output == expected)
            << "the output differs from " << c.expected << "; " << r.output.size()
            << " bytes where " << expected.size() << " are due";
    }
}

}  // namespace
